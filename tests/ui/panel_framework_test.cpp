/*
 * Exercises the panel framework, mostly with one panel: opening, closing, counting, blocking the
 * pointer, and the panel's advert offer. Panels are opened by name into a shared layer, and the
 * static BasePanel::OpenCount and the events report what happened. A close is ignored while a
 * panel is still animating, so tests settle before closing unless that refusal is what they check.
 * Advert grants run against a daily count, which the last test fills and then lets expire.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "boost/AdDataCtrl.h"
#include "data/Data.h"
#include "engine/core/DrawnAsOne.h"
#include "engine/ui/Button.h"
#include "framework/Events.h"
#include "ui/Panel_Ad_SpeedUpAddPow.h"

namespace {

constexpr const char* kPanel = "Panel_Ad_SpeedUpAddPow";

class PanelFramework : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
    }
    /// Steps past every open and close animation.
    void settle() { ui.step(15); }

    UiHarness ui;
};

// No step runs between the two calls, so the second has to find the panel while it is still
// opening and return it instead of counting another.
TEST_F(PanelFramework, ADoubleTapOpensOnePanelNamedAfterItsTemplate) {
    BasePanel* first = Panels::open(kPanel);
    BasePanel* second = Panels::open(kPanel);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(BasePanel::OpenCount, 1);
    EXPECT_EQ(first->node().name(), kPanel);
    EXPECT_EQ(first->node().parent(), Panels::layer());
    EXPECT_FALSE(Panels::open("Pre_NoSuchPanel")) << "a panel not shipped yet opens nothing";
}

TEST_F(PanelFramework, NothingClosesUntilEveryOpenAnimationEnded) {
    BasePanel* first = Panels::open(kPanel);
    ui.step(3);  // the first panel is half way open
    // Another panel opens while the first animates (the world's offer stands in for it).
    BasePanel* second = Panels::open("Pre_TestPanel");
    if (!second) {
        // Only one panel template of the framework is shipped: open a copy by hand.
        engine::Node* made =
            ui.services.services().instantiate(Panels::templatePath(kPanel), *Panels::layer());
        ASSERT_TRUE(made);
        second = made->getComponent<BasePanel>();
        // Panels::open would hand back the first panel for this name, so the copy is made from the
        // template and opened directly.
        second->open();
    }
    ui.step(6);  // the first animation is over, the second is not
    // The guard spans all panels: the first has ended its own animation after nine steps, yet its
    // close is refused because the second is only six steps in.
    first->close();
    second->close();
    EXPECT_FALSE(first->isLeaving());
    EXPECT_FALSE(second->isLeaving());
    settle();
    first->close();
    EXPECT_TRUE(first->isLeaving());
    second->close();
    EXPECT_FALSE(second->isLeaving()) << "ignored while the first one's close animation runs";
    settle();
    // Two panels were open. The first has closed, and the second stands because its close was
    // ignored.
    EXPECT_EQ(BasePanel::OpenCount, 1);
}

TEST_F(PanelFramework, APanelIsDrawnAsOnePictureOnlyWhileItGrowsOrShrinks) {
    BasePanel* panel = Panels::open(kPanel);
    ASSERT_TRUE(panel);
    // A panel without an animation would never grow or shrink, which leaves nothing for the checks
    // below to see.
    ASSERT_NE(panel->ani, BasePanel::Ani::None) << "the framework's panel animates";
    // The part that animates is the panel's root if one is set, otherwise the panel's own node.
    engine::Node& body = panel->root ? *panel->root.get() : panel->node();
    auto* whole = body.getComponent<engine::DrawnAsOne>();
    ASSERT_TRUE(whole) << "opening";
    EXPECT_TRUE(whole->enabled());
    EXPECT_FLOAT_EQ(whole->restScale.x, 1.0f) << "pictured as it will stand open";
    const auto opening = whole->take();
    settle();
    // The component stays on the node and is merely switched off, so the same pointer serves for
    // the close below.
    EXPECT_FALSE(whole->enabled()) << "open: drawn piece by piece, so it stays live";
    panel->close();
    EXPECT_TRUE(whole->enabled()) << "closing";
    EXPECT_NE(whole->take(), opening) << "pictured anew as it looked when the close began";
}

TEST_F(PanelFramework, TheLastPanelClosingTellsEveryoneOnceAndRunsItsCallback) {
    int allClosed = 0;
    int callbacks = 0;
    auto connection = Events::PanelAllClosed.connect([&] { ++allClosed; });
    BasePanel* panel = Panels::open(kPanel);
    panel->addCallBackOnClose([&] { ++callbacks; });
    settle();
    panel->close();
    // Meets a panel that is already leaving. If it were accepted, the event or the callback would
    // be counted twice.
    panel->close();
    settle();
    // The panel has been destroyed by now, so its pointer must not be used from here on.
    EXPECT_EQ(BasePanel::OpenCount, 0);
    EXPECT_EQ(allClosed, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(ui.find("PanelLayer/" + std::string(kPanel))) << "destroyed after its close animation";
}

TEST_F(PanelFramework, TheWorldTakesNoPointerUnderAnOpenPanel) {
    engine::Node* scroll = ui.find("Scroll");
    ASSERT_TRUE(scroll);
    const engine::Vec2 worldPoint{0, 300};
    // Taken before the panel opens, to show that this point does reach the world; otherwise the
    // second raycast would prove nothing.
    engine::Node* before = ui.input->raycast(worldPoint);
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->isDescendantOf(*scroll) || before == scroll) << before->path();
    Panels::open(kPanel);
    ui.step();
    engine::Node* hit = ui.input->raycast(worldPoint);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->isDescendantOf(*Panels::layer())) << hit->path();
    // Outside the panel's own shade too: the layer's catcher covers the whole screen.
    engine::Node* corner = ui.input->raycast({-530, -700});
    ASSERT_TRUE(corner);
    EXPECT_TRUE(corner->isDescendantOf(*Panels::layer())) << corner->path();
}

TEST_F(PanelFramework, ATapOnTheShadeClosesAndALeavingPanelsButtonsDoNothing) {
    auto* panel = dynamic_cast<Panel_Ad_SpeedUpAddPow*>(Panels::open(kPanel));
    ASSERT_TRUE(panel);
    settle();
    int completed = 0;
    auto connection = Events::AdAddPowCompleted.connect([&] { ++completed; });
    // The panel counts as leaving at once, before any step runs. Its button still exists at that
    // moment, so the tap below reaches it and must be turned down by that state. The settle above
    // is needed, as a close during the opening would be ignored.
    panel->close();
    EXPECT_TRUE(panel->isLeaving());
    ui.tap(*panel->btnGet.get());
    ui.step();
    EXPECT_EQ(completed, 0) << "a closing panel grants nothing";
}

TEST_F(PanelFramework, ThePowerOfferGrantsOnceHoweverOftenItIsTapped) {
    auto* panel = dynamic_cast<Panel_Ad_SpeedUpAddPow*>(Panels::open(kPanel));
    ASSERT_TRUE(panel);
    settle();
    int completed = 0;
    auto connection = Events::AdAddPowCompleted.connect([&] { ++completed; });
    engine::Node& get = *panel->btnGet.get();
    // Two taps handled in one frame, as after a stutter.
    ui.input->tap(get);
    ui.input->tap(get);
    ui.step(2);
    EXPECT_EQ(completed, 1);
    // The daily count must agree with the event: one advert used, not one per tap.
    EXPECT_EQ(Data::userData.dayAdNum, 1);
}

TEST_F(PanelFramework, ThePowerOfferObeysTheDailyLimitOfItsBoostRow) {
    const auto* row = Config::AD::get(Panel_Ad_SpeedUpAddPow::kAdId);
    ASSERT_TRUE(row);
    // Fills the day through the counter that the offer obeys, up to the row's own limit, so the
    // test follows the config.
    for (int i = 0; i < row->limit_dayCount; ++i) AdDataCtrl::addAdCount(row->id);
    auto* panel = dynamic_cast<Panel_Ad_SpeedUpAddPow*>(Panels::open(kPanel));
    ASSERT_TRUE(panel);
    settle();
    int completed = 0;
    auto connection = Events::AdAddPowCompleted.connect([&] { ++completed; });
    ui.tap(*panel->btnGet.get());
    EXPECT_EQ(completed, 0) << "today's limit is reached";
    EXPECT_FALSE(panel->isLeaving()) << "the offer stays, greyed, with a tip";
    // The next day the offer grants again.
    ui.services.clock.advance(24LL * 3600 * 1000);
    ui.tap(*panel->btnGet.get());
    EXPECT_EQ(completed, 1);
    // 1 and not the limit plus 1, because the count starts over with the new day.
    EXPECT_EQ(AdDataCtrl::getDayAdCount(row->id), 1);
}

}  // namespace
