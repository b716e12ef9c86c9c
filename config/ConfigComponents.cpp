/*
 * Makes the two language components known to whichever component registry the caller passes in.
 */
#include "config/ConfigComponents.h"

#include "config/LanguageImage.h"
#include "config/LanguageText.h"
#include "engine/scene/ComponentRegistry.h"

void registerConfigComponents(engine::ComponentRegistry& registry) {
    registry.add<LanguageText>();
    registry.add<LanguageImage>();
}
