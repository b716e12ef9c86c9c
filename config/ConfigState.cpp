/*
 * Clears the resources and the user language source in ResLoad.
 */
#include "config/ConfigState.h"

#include "config/ResLoad.h"

void resetConfigState() {
    ResLoad::useResources(nullptr);
    ResLoad::setUserLangSource({});
}
