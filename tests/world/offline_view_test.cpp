/*
 * Covers three separate parts of the world view: the reward for time away, the drawing order of
 * figures, and the view's focus on one island. The offline tests set the saved active time, run
 * the CheckOffline boot step and look for the panel it adds to the panel layer; that panel then
 * pays into Data::gameData, directly or after an advert. The focus tests start a move and, where
 * they check its end point, step the world until it has settled.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/SceneGameObjs.h"
#include "framework/StrHelper.h"
#include "world/Com_SortLayer.h"
#include "world/FocusView.h"
#include "world/Pre_Offline.h"
#include "world/WorldBootSteps.h"
#include "world/WorldHarness.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

namespace {

std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(ORCHARD_TEST_DATA_DIR) + "/world/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class OfflineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(w.loadSceneText(readFixture("offline_scene.json"), "offline_scene.json"));
        w.step();
        WorldHooks::instance().showRewardedAd = [this](const std::string&, std::function<void()> done) {
            finishAd = std::move(done);
        };
    }
    /// Runs the boot step after `awaySeconds` away; the panel it opened, if any.
    Pre_Offline* checkAfter(std::int64_t awaySeconds) {
        std::int64_t now = w.services.clock.nowMs();
        // activeTm is in milliseconds. A negative absence puts it in the future, as when the clock
        // was set back.
        Data::userData.activeTm = now - awaySeconds * 1000;
        CheckOffline step;
        step.Start({});
        EXPECT_TRUE(step.completed());
        EXPECT_EQ(Data::userData.activeTm, now) << "the active time is stamped whatever happened";
        auto* layer = WorldRegistry::panelLayer();
        // A panel that is closing can still be a child of the layer, so nodes being destroyed are
        // passed over.
        for (std::size_t i = 0; i < layer->childCount(); ++i)
            if (auto* p = layer->child(i)->getComponent<Pre_Offline>(); p && !layer->child(i)->isDestroying())
                return p;
        return nullptr;
    }

    WorldHarness w;
    std::function<void()> finishAd;
};

TEST_F(OfflineTest, NoOfferForShortOrNegativeAbsences) {
    EXPECT_EQ(checkAfter(120), nullptr) << "exactly the minimum is not enough";
    EXPECT_EQ(checkAfter(-5000), nullptr) << "a clock set back";
    EXPECT_TRUE(w.services.settings.has("CacheKeys_UserData")) << "the user record is saved locally";
}

// The reward is rounded down before it is doubled: 150.5 becomes 150 and then 300, where doubling
// first would give 301.
TEST_F(OfflineTest, TheOfferPaysCoinPerSecondRoundedDownAndDoublesThroughAnAdvert) {
    Pre_Offline* panel = checkAfter(301);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->coin, 150) << "0.5 coin/s x 301 s = 150.5, rounded down";
    panel->onClickGetDouble();
    ASSERT_TRUE(finishAd);
    EXPECT_EQ(Data::gameData.coin, 0) << "nothing before the advert ends";
    finishAd();
    EXPECT_EQ(Data::gameData.coin, 300);
    panel->onClickGet();  // the panel is closing: no second reward
    EXPECT_EQ(Data::gameData.coin, 300);
    EXPECT_GT(Data::userData.offlineTm, 0);
}

// 7200 s away counts as 3600 s, both in the coin and in the time shown on the panel.
TEST_F(OfflineTest, TimeAwayIsCappedAtTheMaximum) {
    Pre_Offline* panel = checkAfter(2 * 3600);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->coin, 1800) << "0.5 x 3600";
    auto* text = panel->txtTime->getComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), StrHelper::sec2hm(std::int64_t{3600}));
    panel->onClickGet();
    EXPECT_EQ(Data::gameData.coin, 1800);
}

TEST(SortLayer, FiguresHigherUpAreDrawnBehindAndEqualHeightsSortByX) {
    WorldHarness w;
    auto& layer = w.scene->root().createChild("layer");
    auto& sort = layer.addComponent<Com_SortLayer>();
    struct Figure {
        const char* name;
        engine::Vec2 pos;
    };
    // The figures are created out of order, so the result comes from the sort. Child order is
    // drawing order: y = 100 comes before 0 and -100, and of the two at 100 the one with x = -50
    // comes first.
    for (Figure f : {Figure{"low", {0, -100}}, Figure{"highRight", {50, 100}}, Figure{"highLeft", {-50, 100}},
                     Figure{"mid", {0, 0}}})
        layer.createChild(f.name).setLocalPosition(f.pos);
    sort.sortNow();
    std::string order;
    for (std::size_t i = 0; i < layer.childCount(); ++i) order += layer.child(i)->name() + " ";
    EXPECT_EQ(order, "highLeft highRight mid low ");
}

class FocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        IslandData d;
        d.id = 1;
        Data::gameData.islandList = {d};
        ASSERT_TRUE(w.loadScene("scenes/main"));
        w.step();
        focus = FocusView::instance();
        ASSERT_NE(focus, nullptr);
    }
    WorldHarness w;
    FocusView* focus = nullptr;
};

TEST_F(FocusTest, FocusMovesTheViewOntoTheIslandAndCancelGivesScrollingBack) {
    focus->focusIsland(1);
    EXPECT_EQ(FocusView::islandIdx(), 1);
    // Twenty steps give the move time to finish. The target holds the position in x and y and the
    // scale in z.
    w.step(20);
    engine::Vec3 target = focus->islandPosList[1];
    auto* content = focus->content.get();
    EXPECT_NEAR(content->anchoredPosition().x, target.x, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().y, target.y, 0.01f);
    EXPECT_NEAR(content->rect().localScale.x, target.z, 1e-4);
    EXPECT_FALSE(focus->node().getComponent<engine::ScrollRect>()->enabled());
    focus->cancelFoucs();
    EXPECT_EQ(FocusView::islandIdx(), -1);
    w.step(20);
    EXPECT_EQ(content->anchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(focus->node().getComponent<engine::ScrollRect>()->enabled());
    focus->cancelFoucs();  // nothing focused: nothing happens
    EXPECT_EQ(FocusView::islandIdx(), -1);
}

TEST_F(FocusTest, DuringTheEarlyTutorialTheTargetSitsLower) {
    Data::userData.guide = 5;
    focus->focusIsland(1);
    w.step(20);
    engine::Vec3 target = focus->islandPosList[1];
    // The 300 units are multiplied by the target scale, so the drop stays the same in the
    // content's own units: at a scale of 2 it would be 600.
    EXPECT_NEAR(focus->content->anchoredPosition().y, target.y - 300 * target.z, 0.01f);
}

TEST_F(FocusTest, FocusingWhileScrolledKeepsThePictureInPlace) {
    auto* scroll = focus->node().getComponent<engine::ScrollRect>();
    // Without room to scroll, the 0.5 below would move nothing and the test would prove nothing.
    ASSERT_GT(scroll->scrollRange(), 0.f);
    scroll->setNormalizedPosition(0.5f);
    w.step();
    engine::Vec2 before = WorldRegistry::world()->worldPosition();
    focus->focusIsland(1);
    // Read with no step in between, so it shows any jump made by focusIsland itself, before the
    // move gets under way.
    engine::Vec2 after = WorldRegistry::world()->worldPosition();
    EXPECT_NEAR(after.y, before.y, 0.5f);
}

}  // namespace
