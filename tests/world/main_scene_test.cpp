/*
 * Checks the main scene's own content against what the world code looks up by name or index:
 * registry fields, route markers, trees, boat stops and the templates made at run time. Each test
 * loads the scene into a fresh WorldHarness, and the checks start from the nodes that the
 * SceneGameObjs and ObjectTemplates instances name. A marker renamed or removed in the scene data
 * is caught here, before it can break a route in play.
 */
#include <string>

#include <gtest/gtest.h>

#include "framework/ObjectTemplates.h"
#include "framework/SceneGameObjs.h"
#include "framework/SceneSetting.h"
#include "world/FocusView.h"
#include "world/Pre_Island.h"
#include "world/Pre_PosBoatman.h"
#include "world/Pre_PosWorker.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Wharf.h"
#include "world/WorldHarness.h"

namespace {

TEST(MainScene, LoadsWithoutErrorsAndHasEveryRegistryField) {
    WorldHarness w;
    ASSERT_TRUE(w.loadScene("scenes/main"));
    // front() is evaluated only when the check fails, so an empty error list is never read.
    EXPECT_TRUE(w.loadErrors.empty()) << w.loadErrors.front();
    auto* objs = SceneGameObjs::instance();
    ASSERT_NE(objs, nullptr);
    EXPECT_TRUE(objs->BoatRoad && objs->BoatLayer && objs->Canvas && objs->Scroll && objs->world &&
                objs->IslandBoatmanPos && objs->PanelLayer && objs->Pre_Wharf_src && objs->Scroll_FocusView);
    ASSERT_EQ(objs->islandList.size(), 6u);
    w.step();  // the height table registers itself when it starts
    ASSERT_NE(SceneSetting::instance(), nullptr);
    // Six islands allow seven counts of open ones, 0 to 6, hence seven heights.
    EXPECT_EQ(SceneSetting::instance()->unlockIslandNum2SceneHeight.size(), 7u);
    EXPECT_NE(objs->Pre_Wharf_src->getComponent<Pre_Wharf>(), nullptr);
    EXPECT_NE(objs->Scroll_FocusView->getComponent<FocusView>(), nullptr);
}

TEST(MainScene, EveryTemplateTheWorldMakesLoads) {
    WorldHarness w;
    ASSERT_TRUE(w.loadScene("scenes/main"));
    auto* t = ObjectTemplates::instance();
    ASSERT_NE(t, nullptr);
    for (const std::string& path :
         {t->Pre_Worker, t->Pre_Boat, t->Pre_Boatman, t->Pre_Footprint, t->Pre_Offline,
          t->Pre_AniTxt_WorkerPut, t->Pre_AniTxt_BoatmanPut, t->Pre_AniTxt_HeroBuff, t->Pre_AniPopDialog,
          t->Pre_heropq, t->Pre_bootup, t->Pre_AniStallChange, t->Pre_AniBoatChange}) {
        auto result = w.loader.instantiate(path, w.scene->root());
        EXPECT_TRUE(result.ok()) << path << (result.errors.empty() ? "" : ": " + result.errors.front());
    }
}

TEST(MainScene, EveryIslandHasTheMarkersItsRoutesNeed) {
    WorldHarness w;
    ASSERT_TRUE(w.loadScene("scenes/main"));
    auto* objs = SceneGameObjs::instance();
    for (auto& ref : objs->islandList) {
        auto* island = ref->getComponent<Pre_Island>();
        ASSERT_NE(island, nullptr) << ref->path();
        SCOPED_TRACE(ref->path());
        EXPECT_TRUE(island->Pre_Lock && island->Box && island->Home && island->btn_dispatchWorker &&
                    island->btnBoard);
        ASSERT_TRUE(island->RoadPre && island->RoadLast);
        EXPECT_GE(island->RoadPre->childCount(), 1u);
        ASSERT_GE(island->RoadLast->childCount(), 2u);
        bool hasPut = false;
        for (std::size_t i = 0; i < island->RoadLast->childCount(); ++i) {
            auto* marker = island->RoadLast->child(i)->getComponent<Pre_PosWorker>();
            ASSERT_NE(marker, nullptr);
            EXPECT_TRUE(marker->layer) << "route markers name their layer";
            // One marker with "_put" in its name is enough; |= keeps the result from earlier
            // markers.
            hasPut |= island->RoadLast->child(i)->name().find("_put") != std::string::npos;
        }
        EXPECT_TRUE(hasPut);
        ASSERT_EQ(island->treeList.size(), 10u) << "as many trees as the top tree level";
        for (auto& tree : island->treeList) {
            ASSERT_TRUE(tree && tree->road);
            // The hit group may stand anywhere but last: at index 3 the road needs at least five
            // children. With several matches the last one is kept for the checks below.
            engine::Node* hit = nullptr;
            for (std::size_t i = 0; i < tree->road->childCount(); ++i)
                if (tree->road->child(i)->name().find("_hit") != std::string::npos) {
                    hit = tree->road->child(i);
                    EXPECT_LT(i + 1, tree->road->childCount()) << "a marker follows the hit group";
                }
            ASSERT_NE(hit, nullptr);
            EXPECT_GE(hit->childCount(), 1u);
        }
        // The boatman route of this island: a take point, a put point, and the end.
        auto* group = objs->IslandBoatmanPos->find("island_" + std::to_string(island->id));
        // Groups are found by a name built from the island's id, so id 1 needs a child called
        // "island_1".
        ASSERT_NE(group, nullptr);
        bool take = false, put = false;
        for (std::size_t i = 0; i < group->childCount(); ++i) {
            auto* m = group->child(i)->getComponent<Pre_PosBoatman>();
            ASSERT_NE(m, nullptr);
            // Taking to the back or to the right both count as a take point, and one of either on
            // the route is enough.
            take |= m->action == BoatmanAction::TakeBack || m->action == BoatmanAction::TakeRight;
            put |= group->child(i)->name().find("_put") != std::string::npos;
        }
        EXPECT_TRUE(take && put);
    }
}

TEST(MainScene, BoatRoadHasAStopWithSixBerthsForTheWharfAndEachIsland) {
    WorldHarness w;
    ASSERT_TRUE(w.loadScene("scenes/main"));
    auto* road = SceneGameObjs::instance()->BoatRoad.get();
    int stops = 0;
    for (std::size_t i = 0; i < road->childCount(); ++i) {
        auto* p = road->child(i);
        if (p->name().find("_stop") == std::string::npos) continue;
        ++stops;
        // Berths are looked up as b1 to b6, so the numbering must have no gap.
        for (int b = 1; b <= 6; ++b) EXPECT_NE(p->find("b" + std::to_string(b)), nullptr) << p->name();
    }
    // One stop for the wharf and one for each of the six islands.
    EXPECT_EQ(stops, 7);
    EXPECT_EQ(road->child(road->childCount() - 1)->name().find("_stop"), std::string::npos)
        << "the last route point is not a stop";
}

}  // namespace
