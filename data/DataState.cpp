/*
 * Records are reset before the hooks and the sink go.
 */
#include "data/DataState.h"

#include "data/CloudSaveSink.h"
#include "data/Data.h"
#include "data/DataHooks.h"

void resetDataState() {
    Data::reset();
    DataHooks::clear();
    Data::installCloudSaveSink(nullptr);
}
