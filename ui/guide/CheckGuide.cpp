/*
 * Compares the saved guide step with two upper bounds, the main one first, creates at most one
 * guide and completes the step at once without waiting for that guide to end.
 */
#include "ui/guide/CheckGuide.h"

#include "config/Config.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/GuideStep.h"
#include "framework/GameServices.h"
#include "ui/guide/GuideFind.h"
#include "ui/guide/Pre_GuideHero.h"
#include "ui/guide/Pre_GuideMain.h"
#include "world/WorldRegistry.h"

void CheckGuide::onStart() {
    if (Data::userData.guide <= GuideStep::kMainRunningMax) {
        Data::userData.activeTm = GameServices::get().clock().nowMs();
        // A skip still creates the guide, because finish() is called on it.
        if (Pre_GuideMain* guide = Pre_GuideMain::create(); guide && skipMainGuide) guide->finish();
    } else if (Data::userData.guide <= GuideStep::kHeroRunningMax) {
        if (engine::Node* layer = guide_find::guideLayer()) Pre_GuideHero::create(*layer);
    }
    Complete();
}
