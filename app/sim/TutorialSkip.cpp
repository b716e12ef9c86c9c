#include "app/sim/TutorialSkip.h"

#include "config/Config.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/GuideStep.h"
#include "ui/guide/Pre_GuideMain.h"

bool finishMainTutorialAsSkipped() {
    if (!GuideStep::mainRunning(Data::userData.guide)) return false;
    if (Pre_GuideMain* guide = Pre_GuideMain::current()) {
        guide->finish();  // exactly the skip button
        return true;
    }
    // Finishing the main guide starts the hero guide's wait, which moves the guide on at once;
    // from there on the islands pop up their worker buttons.
    Data::userData.guide = GuideStep::kHeroWaitPop;
    if (Data::gameData.islandList.empty() && Config::data && !Config::data->Island.empty()) {
        const Config::Island& first = Config::data->Island.front();
        GameDataCtrl::payCost(first.unlockCosts, 1);
        IslandData island;
        island.id = first.id;
        GameDataCtrl::openIsland(island);
    }
    Data::saveUserData(false);
    Data::saveGameData(false);
    return true;
}
