/*
 * Drives the task panel through the headless UI with taps and frame steps, comparing what it shows
 * with the rules in task_panel and the rows of Config::Task. Each test starts from the same
 * record: level 2, fresh task data and a refreshed offer. It then changes the record and only
 * afterwards opens the panel, so the rows and boxes are built from the changed values. A redraw
 * replaces nodes, so rows and boxes are collected again by the helpers after a claim.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "config/Config.h"
#include "data/Data.h"
#include "data/TaskDataCtrl.h"
#include "data/TaskDataExt.h"
#include "engine/ui/Text.h"
#include "ui/task/Pre_GiftBox.h"
#include "ui/task/Pre_Task.h"
#include "ui/task/Pre_TaskItem.h"
#include "ui/task/TaskPanelRules.h"

namespace {

/// The shipped task table over the shipped main scene: main chains from id 1, activity boxes 601-604.
class TaskPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
        Data::gameData.level = 2;
        // The game data and the seen marks are global, so they are reset before refreshTask builds
        // the offer; otherwise claims from an earlier test would decide which tasks are offered
        // here.
        Data::taskData = {};
        TaskDataExt::clearSeen();
        TaskDataCtrl::refreshTask();
    }
    // Lets the panel finish what it does over several frames, such as a redraw after a claim,
    // before its nodes are looked at.
    void settle() { ui.step(20); }
    Pre_Task* openPanel() {
        auto* panel = Panels::openAs<Pre_Task>("Pre_Task");
        settle();
        return panel;
    }
    // Reads the rows in child order, which is the order the tests take as top to bottom. Nodes
    // already marked for destruction are skipped, because a redraw can leave them in the list next
    // to their replacements. A missing list gives an empty result.
    std::vector<Pre_TaskItem*> rows(Pre_Task& panel, bool day) {
        std::vector<Pre_TaskItem*> out;
        engine::Node* list = (day ? panel.dayList : panel.mainList).get();
        for (std::size_t i = 0; list && i < list->childCount(); ++i)
            if (!list->child(i)->isDestroying())
                if (auto* row = list->child(i)->getComponent<Pre_TaskItem>()) out.push_back(row);
        return out;
    }
    // Works like rows, but on the bar of activity boxes. The pointers belong to the panel's nodes,
    // so they should be fetched anew after a claim.
    std::vector<Pre_GiftBox*> boxes(Pre_Task& panel) {
        std::vector<Pre_GiftBox*> out;
        engine::Node* row = panel.boxRow.get();
        for (std::size_t i = 0; row && i < row->childCount(); ++i)
            if (!row->child(i)->isDestroying())
                if (auto* box = row->child(i)->getComponent<Pre_GiftBox>()) out.push_back(box);
        return out;
    }

    UiHarness ui;
};

TEST_F(TaskPanel, RowsShowTheOfferedTasksCompletableFirstAndEveryThresholdHasABox) {
    Data::gameData.level = 3;  // task 1 (reach level 3) is completable
    Pre_Task* panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Pre_Task::instance.get(), panel);
    const auto main = rows(*panel, false);
    ASSERT_EQ(main.size(), task_panel::mainRows().size());
    ASSERT_FALSE(main.empty());
    EXPECT_TRUE(TaskDataExt::isTaskCanDone(main.front()->taskId)) << "completable rows come first";
    for (std::size_t i = 1; i < main.size(); ++i) {
        // Comparing neighbours is enough: if each completable row has a completable one before it,
        // all of them form one block at the top.
        if (TaskDataExt::isTaskCanDone(main[i]->taskId)) {
            EXPECT_TRUE(TaskDataExt::isTaskCanDone(main[i - 1]->taskId));
        }
    }
    for (auto* row : rows(*panel, true)) EXPECT_LT(row->taskId, 601) << "activity thresholds are never rows";
    const auto gifts = boxes(*panel);
    ASSERT_EQ(gifts.size(), task_panel::activityTasks().size());
    for (std::size_t i = 1; i < gifts.size(); ++i)
        EXPECT_GT(gifts[i]->node().anchoredPosition().x, gifts[i - 1]->node().anchoredPosition().x)
            << "boxes sit along the bar by their threshold";
    // The box with the highest threshold sits at half the bar's width, so the bar ends at the last
    // box.
    EXPECT_FLOAT_EQ(gifts.back()->node().anchoredPosition().x, panel->boxRow.get()->size().x / 2);
}

TEST_F(TaskPanel, ARowClaimPaysOnceAndAMainTaskWithAFollowUpPaysAfterItsDelay) {
    Data::gameData.level = 3;
    Data::gameData.coin = 0;
    Data::gameData.diamond = 0;
    Pre_Task* panel = openPanel();
    ASSERT_TRUE(panel);
    // The panel opens on the day page. Without this tap the main page stays inactive, and the
    // check below that the claim button is active in the hierarchy would fail.
    ui.tap(*panel->tabMain.get()->find("btn"));
    Pre_TaskItem* row = nullptr;
    for (auto* r : rows(*panel, false))
        if (r->taskId == 1) row = r;
    ASSERT_TRUE(row);
    engine::Node* get = row->btnGet.get();
    ASSERT_TRUE(get && get->activeInHierarchy());
    ui.tap(*get);
    // The second tap falls inside the delay of the first claim, when nothing has been paid yet, so
    // it must not start a second payment.
    ui.tap(*get);
    EXPECT_EQ(Data::gameData.diamond, 0) << "task 1 leads a chain: its claim waits 0.3 s";
    ui.step(15);
    const auto& rewards = Config::Task::get(1)->rewards;
    EXPECT_EQ(Data::gameData.diamond, static_cast<int>(rewards[0].num)) << "paid once for two taps";
    EXPECT_TRUE(TaskDataExt::isTaskFinished(1));
    // The list is a reference into the live task data, read after the claim: finishing task 1 must
    // have put task 2 on offer.
    const auto& offered = Data::taskData.mainTaskList;
    EXPECT_NE(std::find(offered.begin(), offered.end(), 2), offered.end()) << "the follow-up is offered";
    settle();
    for (auto* r : rows(*panel, false)) EXPECT_NE(r->taskId, 1) << "the panel redrew";
}

TEST_F(TaskPanel, AReadyGiftBoxPaysItsCoinAtTheLevelsOfflineRateOnce) {
    Data::gameData.coin = 0;
    Data::gameData.diamond = 0;
    Data::taskData.dayActive = 25;  // past the first threshold (20), short of the second
    Pre_Task* panel = openPanel();
    ASSERT_TRUE(panel);
    auto gifts = boxes(*panel);
    ASSERT_GE(gifts.size(), 2u);
    EXPECT_EQ(task_panel::boxState(601), task_panel::BoxState::Ready);
    EXPECT_EQ(task_panel::boxState(602), task_panel::BoxState::Closed);
    EXPECT_TRUE(gifts[0]->light.get()->activeSelf());
    ui.tap(gifts[0]->node());
    // By now the first tap has claimed the box, so this one must add nothing to the coin and
    // diamonds checked below.
    ui.tap(gifts[0]->node());
    settle();
    const double coinOffline = Config::UserLevel::get(2)->coinOffline;
    const auto& rewards = Config::Task::get(601)->rewards;
    // The order of the sum matters: the product is rounded first and the level's rate applied
    // after. With a coinOffline of 2.5, a reward of 3 and a rate of 1.5, 7.5 rounds to 8 and pays
    // 12, not 11.25.
    EXPECT_EQ(Data::gameData.coin,
              std::nearbyint(coinOffline * rewards[0].num) * Config::UserLevel::get(2)->coinOfflineRate);
    EXPECT_EQ(Data::gameData.diamond, static_cast<int>(rewards[1].num));
    EXPECT_EQ(task_panel::boxState(601), task_panel::BoxState::Finished);
    EXPECT_EQ(Config::Task::get(601)->rewards[0].num, rewards[0].num) << "the table is never changed";

    // The claim may have rebuilt the bar, so the earlier pointers are replaced before the second
    // box is used.
    gifts = boxes(*panel);
    ui.tap(gifts[1]->node());
    EXPECT_TRUE(gifts[1]->tip.get()->activeSelf()) << "a closed box shows what it holds";
    EXPECT_TRUE(panel->closeArea.get()->activeSelf());
    // While a tip is open, the close area is active and takes the next tap, which hides the tip
    // again.
    ui.tap(*panel->closeArea.get());
    EXPECT_FALSE(gifts[1]->tip.get()->activeSelf());
}

TEST_F(TaskPanel, TabsShowOnePageAndClosingClearsTheInstance) {
    Pre_Task* panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->dayPage.get()->activeSelf());
    EXPECT_FALSE(panel->mainPage.get()->activeSelf());
    ui.tap(*panel->tabMain.get()->find("btn"));
    EXPECT_FALSE(panel->dayPage.get()->activeSelf());
    EXPECT_TRUE(panel->mainPage.get()->activeSelf());
    EXPECT_FALSE(panel->tabMain.get()->find("btn")->activeSelf());
    // Hiding the panel through SetActive keeps it alive and it can be shown again; only the close
    // button destroys it and clears both the instance and the entry in Panels.
    panel->SetActive(false);
    EXPECT_FALSE(panel->node().activeSelf());
    panel->SetActive(true);
    EXPECT_TRUE(panel->node().activeSelf());
    ui.tap(*panel->btnClose.get());
    settle();
    EXPECT_EQ(Pre_Task::instance.get(), nullptr);
    EXPECT_EQ(Panels::find("Pre_Task"), nullptr);
}

}  // namespace
