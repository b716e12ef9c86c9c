#include "app/GameStatics.h"

#include "cloud/CloudEndpoint.h"
#include "cloud/CloudHooks.h"
#include "cloud/Count.h"
#include "config/ConfigState.h"
#include "data/DataState.h"
#include "framework/FrameworkState.h"
#include "minigame/YangRegistration.h"
#include "ui/FlowRegistration.h"
#include "ui/UiRegistration.h"
#include "world/WorldRegistration.h"

void resetGameStatics() {
    // From the top layer down, so nothing reset above is refilled from a layer not yet reset.
    resetMinigameState();
    resetUiState();
    resetFlowState();
    Count::reset();
    CloudHooks::clear();
    CloudEndpoint::clear();
    resetWorldState();
    resetDataState();
    resetConfigState();
    resetFrameworkState();
}
