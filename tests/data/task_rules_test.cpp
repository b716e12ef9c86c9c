/*
 * Checks when tasks are offered, completed, reset at a new day and marked with a dot, using a
 * small table in place of the one in economy.json. refreshTask fills the main and day lists from
 * the table; completeTask moves an id to the done list of its kind and refreshes again.
 * TaskDataExt answers questions about single tasks from those lists and from the game and user
 * records. Progress is read at the moment of asking, so the tests simply set fields such as level
 * or dayAdNum. Data, the published Config and the record of seen tasks are global, and the fixture
 * prepares them for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestFixture.h"
#include "data/DataBootSteps.h"
#include "data/GameDataCtrl.h"
#include "data/RecordJson.h"
#include "data/TaskDataCtrl.h"
#include "data/TaskDataExt.h"
#include "framework/Events.h"
#include "framework/ProcedureCtr.h"

namespace {

using Ids = std::vector<std::int32_t>;
// In milliseconds, the unit in which the test clock is advanced.
constexpr std::int64_t kHour = 3600 * 1000;

// Builds one row of the task table. The defaults describe a task open from level 1, with
// predecessor 0 meaning that it waits for no other.
Config::Task task(int id, const char* type, const char* need, int needNum, int level = 1, int pre = 0,
                  std::vector<Config::IdNum_Double> rewards = {{1, 50}}) {
    Config::Task t;
    t.id = id;
    t.taskType = type;
    t.needType = need;
    t.needNum = needNum;
    t.limit_userLevel = level;
    t.limit_preTask = pre;
    t.desc = "Task_desc";
    t.rewards = std::move(rewards);
    t.goWay = "None";
    return t;
}

/// The economy fixture with a small task table: two main chains (one with a follow-up that needs a
/// higher level), single main tasks, a day line, a plain day task and two activity thresholds.
class TaskRules : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        // The other tables of the economy file stay as loaded; only Task is replaced before
        // publishing.
        auto loaded = Config::loadFile(ORCHARD_TEST_DATA_DIR "/data/economy.json",
                                       Config::Completeness::PlaceholderTexts);
        ASSERT_TRUE(loaded.ok());
        // Task 2 follows 1, 6 follows 5 and 11 follows 10, each with the same need as its
        // predecessor; 6 also waits for level 3. The day tasks 20 and 21 are thresholds on the
        // activity points, which reward id 401 adds to.
        loaded.root->Task = {
            task(1, "Main", "UserLv", 2),
            task(2, "Main", "UserLv", 3, 1, 1),
            task(3, "Main", "islandOpen", 1),
            task(4, "Main", "getSkin", 2),
            task(5, "Main", "treeNum", 5),
            task(6, "Main", "treeNum", 8, 3, 5),
            task(10, "Day", "dayAdNum", 1, 1, 0, {{401, 10}}),
            task(11, "Day", "dayAdNum", 3, 1, 10),
            task(12, "Day", "dayLevelUpNum", 2),
            task(20, "Day", "dayActiveValue", 20),
            task(21, "Day", "dayActiveValue", 50),
        };
        // The root is moved away here, so the table must be complete before this call.
        Config::publish(std::move(loaded.root));
        TaskDataExt::clearSeen();
        // With island 1 open, task 3 can be completed from the start.
        Data::gameData.islandList = {{1}};
    }
    void TearDown() override {
        TaskDataExt::clearSeen();
        DataTest::TearDown();
    }
};

// One row per need type, each turned into a task and asked for its current value, its needed value
// and whether the first reaches the second.
TEST_F(TaskRules, CurrentAndNeedValuesFollowTheNeedType) {
    Data::gameData.level = 4;
    Data::gameData.islandList = {{1, 3, 2, 1, 0, 2}, {2, 1, 1}};  // island 1: tree lv 3, worker lv 2, stall 2
    Data::gameData.skinList = {1, 3};
    Data::gameData.boatNum = 2;
    Data::gameData.heroList = {{11, 4}, {12, 2}};
    Data::gameData.boatmanNumLv = 1;
    Data::userData.dayAdNum = 3;
    Data::userData.dayUseDiamond = 15;
    Data::userData.dayLevelUpCount = 6;
    Data::taskData.dayActive = 35;

    struct Case {
        const char* need;
        int needNum;
        float current, needValue;
    };
    // For islandOpen and getSkin the number is an id, so the need becomes 1 and the current value
    // 0 or 1: skin 3 is owned, skin 2 is not. treeNum and workerNum add up both islands, and
    // heroLv gives 4, the level of hero 11, rather than the sum 6. An unknown need reads 0 of 1
    // and so can never be completed.
    const Case cases[] = {
        {"UserLv", 9, 4, 9},        {"islandNum", 3, 2, 3},         {"islandOpen", 2, 1, 1},
        {"islandOpen", 7, 0, 1},    {"stallLv", 1, 2, 1},           {"treeNum", 6, 4 + 1, 6},
        {"workerNum", 2, 2 + 1, 2}, {"boatNum", 2, 2, 2},           {"skinNum", 3, 2, 3},
        {"getSkin", 3, 1, 1},       {"getSkin", 2, 0, 1},           {"heroNum", 1, 2, 1},
        {"heroLv", 5, 4, 5},        {"dayUseDiamond", 10, 15, 10},  {"dayAdNum", 5, 3, 5},
        {"dayLevelUpNum", 6, 6, 6}, {"dayActiveValue", 50, 35, 50}, {"noSuchNeed", 1, 0, 1},
    };
    auto loaded =
        Config::loadFile(ORCHARD_TEST_DATA_DIR "/data/economy.json", Config::Completeness::PlaceholderTexts);
    ASSERT_TRUE(loaded.ok());
    int id = 100;
    // Ids count up from 100 in case order, and the loop below walks the cases the same way to find
    // each task again.
    for (const Case& c : cases) loaded.root->Task.push_back(task(id++, "Main", c.need, c.needNum));
    Config::publish(std::move(loaded.root));

    id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.need << " " << c.needNum);
        EXPECT_EQ(TaskDataExt::getTaskCurrentValue(id), c.current);
        EXPECT_EQ(TaskDataExt::getTaskNeedValue(id), c.needValue);
        // Reaching the need exactly is enough: 6 of 6 passes, as does 15 of 10, while 3 of 5 does
        // not.
        EXPECT_EQ(TaskDataExt::isTaskCanDone(id), c.needValue <= c.current);
        ++id;
    }
    EXPECT_FALSE(TaskDataExt::isTaskCanDone(999)) << "a task the table lacks is never completable";
}

TEST_F(TaskRules, BoatmanAndEmployeeCountsReadTheBoatmanLevelValue) {
    Data::gameData.boatmanNumLv = 1;
    // The row belongs to the Config published now, which the publish below replaces, so its value
    // is copied out first. The cast through int drops any fraction.
    const auto* row = Config::BoatLevel::getGroupItem("boatmanNum", 1);
    ASSERT_NE(row, nullptr);
    const float boatmen = static_cast<float>(static_cast<int>(row->propertyValue));  // before republishing
    auto loaded =
        Config::loadFile(ORCHARD_TEST_DATA_DIR "/data/economy.json", Config::Completeness::PlaceholderTexts);
    ASSERT_TRUE(loaded.ok());
    loaded.root->Task = {task(1, "Main", "boatmanNum", 1), task(2, "Main", "employeeNum", 1)};
    Config::publish(std::move(loaded.root));
    EXPECT_EQ(TaskDataExt::getTaskCurrentValue(1), boatmen);
    EXPECT_EQ(TaskDataExt::getTaskCurrentValue(2), boatmen + 1) << "plus island 1's one worker";
}

TEST_F(TaskRules, RefreshOffersInTableOrderWithinLevelAndPredecessorLimits) {
    TaskDataCtrl::refreshTask();
    // Task 2 waits for 1, task 6 for 5 and for level 3, and day task 11 for 10, so those three are
    // held back.
    EXPECT_EQ(Data::taskData.mainTaskList, (Ids{1, 3, 4, 5}));
    EXPECT_EQ(Data::taskData.dayTaskList, (Ids{10, 12, 20, 21}));
    EXPECT_EQ(Data::taskData.dayStr, "2024-01-01");
    TaskDataCtrl::refreshTask();
    EXPECT_EQ(Data::taskData.mainTaskList, (Ids{1, 3, 4, 5})) << "a task on offer is not offered twice";
    EXPECT_EQ(uploadCount("task"), 1u) << "saved with upload, and only when it changed";
}

TEST_F(TaskRules, CompletingMovesTheTaskOnceAndOffersItsFollowUpWhenTheLevelAllows) {
    TaskDataCtrl::refreshTask();
    int changes = 0;
    // The handler refers to the local counter, and the connection is held in a local as well, so
    // both end with the test.
    auto connection = Events::Changed_task.connect([&] { ++changes; });

    TaskDataCtrl::completeTask(1);
    EXPECT_EQ(Data::taskData.mainDoneTaskList, (Ids{1}));
    // A follow-up is appended at the end, so 2 comes after 5 although the table lists it before 3.
    EXPECT_EQ(Data::taskData.mainTaskList, (Ids{3, 4, 5, 2}));
    TaskDataCtrl::completeTask(1);
    EXPECT_EQ(Data::taskData.mainDoneTaskList, (Ids{1})) << "completing twice does not duplicate";

    TaskDataCtrl::completeTask(5);
    EXPECT_EQ(Data::taskData.mainTaskList, (Ids{3, 4, 2})) << "task 6 needs level 3";
    Data::gameData.level = 3;
    EXPECT_EQ(Data::taskData.mainTaskList, (Ids{3, 4, 2})) << "nothing is offered until the next refresh";
    // Completing any task runs a refresh over the whole table. Task 6 therefore appears now, with
    // 5 done earlier and level 3 reached since.
    TaskDataCtrl::completeTask(3);
    EXPECT_EQ(Data::taskData.mainTaskList, (Ids{4, 2, 6}));
    // Four completeTask calls up to here, counting the repeated one for task 1, and four events.
    EXPECT_EQ(changes, 4);

    TaskDataCtrl::completeTask(10);
    EXPECT_EQ(Data::taskData.dayDoneTaskList, (Ids{10}));
    EXPECT_EQ(Data::taskData.dayTaskList, (Ids{12, 20, 21, 11}));
    EXPECT_EQ(Data::taskData.mainDoneTaskList, (Ids{1, 5, 3})) << "a day task uses the day lists only";
}

TEST_F(TaskRules, OfferAndFinishChecksUseTheTasksOwnKind) {
    TaskDataCtrl::refreshTask();
    EXPECT_FALSE(TaskDataExt::isTaskCanAddToDo(1)) << "already on offer";
    EXPECT_FALSE(TaskDataExt::isTaskCanAddToDo(2)) << "its predecessor is not done";
    // Task 2 has task 1 as its predecessor, so this would release it if the two done lists were
    // searched together.
    Data::taskData.dayDoneTaskList.push_back(1);  // a main id in the day list does not count
    EXPECT_FALSE(TaskDataExt::isTaskCanAddToDo(2));
    EXPECT_FALSE(TaskDataExt::isTaskFinished(1));
    TaskDataCtrl::completeTask(1);
    EXPECT_TRUE(TaskDataExt::isTaskFinished(1));
    EXPECT_FALSE(TaskDataExt::isTaskCanAddToDo(1)) << "a done main task never comes back";
}

TEST_F(TaskRules, TheDayRollsOverOnlyAtTheNextRefreshAndLeavesMainTasksAlone) {
    TaskDataCtrl::refreshTask();
    // Values other than zero, so that the zeros after the rollover prove a reset.
    Data::userData.dayAdNum = 2;
    Data::userData.dayUseDiamond = 30;
    Data::userData.dayLevelUpCount = 4;
    TaskDataCtrl::completeTask(10);
    TaskDataCtrl::completeTask(1);
    Data::taskData.dayActive = 40;

    services.clock.advance(17 * kHour);  // past midnight
    EXPECT_EQ(Data::taskData.dayDoneTaskList, (Ids{10})) << "nothing changes while no refresh runs";
    EXPECT_EQ(Data::taskData.dayActive, 40);

    // Completing a main task is what triggers the refresh here. Its own result must survive the
    // rollover that happens in the same call, and it does: 3 joins 1 in the main done list.
    TaskDataCtrl::completeTask(3);
    EXPECT_EQ(Data::taskData.dayStr, "2024-01-02");
    EXPECT_TRUE(Data::taskData.dayDoneTaskList.empty());
    // Task 11, offered after 10 was completed, is gone again, because 10 no longer counts as done
    // on the new day.
    EXPECT_EQ(Data::taskData.dayTaskList, (Ids{10, 12, 20, 21})) << "day tasks are offered anew";
    EXPECT_EQ(Data::taskData.dayActive, 0);
    EXPECT_EQ(Data::userData.dayAdNum, 0);
    EXPECT_EQ(Data::userData.dayUseDiamond, 0);
    EXPECT_EQ(Data::userData.dayLevelUpCount, 0);
    EXPECT_EQ(Data::taskData.mainDoneTaskList, (Ids{1, 3}));
    EXPECT_EQ(Data::taskData.mainTaskList, (Ids{4, 5, 2}));
}

TEST_F(TaskRules, TheTaskDotShowsForCompletableTasksNotYetSeen) {
    TaskDataCtrl::refreshTask();
    EXPECT_TRUE(TaskDataExt::hasDoingTaskCanDone()) << "island 1 is open: task 3 is completable";
    // Marks as seen only what can be completed at this moment. Task 1 is on offer too but not yet
    // completable, so it can still light the dot later, as the next step shows.
    TaskDataExt::addTask();
    EXPECT_FALSE(TaskDataExt::hasDoingTaskCanDone()) << "seen when the panel was opened";
    EXPECT_TRUE(TaskDataExt::hasMainTaskPanpleCanDone()) << "the tab dot ignores what was seen";
    EXPECT_FALSE(TaskDataExt::hasDayTaskPanpleCanDone());

    Data::gameData.level = 2;  // task 1 becomes completable
    EXPECT_TRUE(TaskDataExt::hasDoingTaskCanDone());
    TaskDataExt::addTask();
    EXPECT_FALSE(TaskDataExt::hasDoingTaskCanDone());

    // One ad is what task 10 needs. Seen main tasks do not keep a new day task from lighting the
    // dot.
    Data::userData.dayAdNum = 1;  // a day task this time
    EXPECT_TRUE(TaskDataExt::hasDoingTaskCanDone());
    EXPECT_TRUE(TaskDataExt::hasDayTaskPanpleCanDone());
    TaskDataExt::addTask();
    EXPECT_FALSE(TaskDataExt::hasDoingTaskCanDone());
}

TEST_F(TaskRules, ActivityPointsCountForTheThresholdsAndSaveLocally) {
    TaskDataCtrl::refreshTask();
    // Drops the upload made by the first refresh, so that the count below covers the activity
    // points alone.
    uploads.clear();
    int changes = 0;
    auto connection = Events::Changed_dayActive.connect([&] { ++changes; });
    // 25 points pass the threshold of 20 but not that of 50; the second 25 makes exactly 50, which
    // is enough.
    GameDataCtrl::addReward(Config::IdNum_Double{401, 25}, 1, false);
    EXPECT_EQ(Data::taskData.dayActive, 25);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(uploadCount("task"), 0u);
    EXPECT_TRUE(TaskDataExt::isTaskCanDone(20));
    EXPECT_FALSE(TaskDataExt::isTaskCanDone(21));
    TaskDataCtrl::addDayActive(25);
    EXPECT_TRUE(TaskDataExt::isTaskCanDone(21));
}

TEST_F(TaskRules, ALineEndsWhereNoTaskOfTheSameNeedFollows) {
    struct Case {
        int id;
        bool last;
    };
    // Tasks 1, 5 and 10 are followed by 2, 6 and 11 with the same need, so they do not end their
    // lines. Task 12 has no follow-up and is a line of one.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{5, false}, Case{6, true}, Case{10, false},
                         Case{11, true}, Case{12, true}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TaskDataExt::isLineLastTask(c.id), c.last);
    }
    EXPECT_TRUE(TaskDataExt::hasFollowUp(1));
    EXPECT_FALSE(TaskDataExt::hasFollowUp(3));
}

// Runs the boot step against three states of the saved record and checks the lists, the day, the
// dot update and the forgotten seen tasks after each.
TEST_F(TaskRules, TheBootStepLoadsOrCreatesTheRecordRefreshesAndUpdatesTheDot) {
    struct Case {
        const char* name;
        std::string stored;
        Ids mainDone, mainOffered;
    };
    TaskData saved;
    saved.dayStr = "2024-01-01";
    saved.mainDoneTaskList = {1};
    saved.mainTaskList = {2};
    saved.dayActive = 12;
    // The order matters: the third case relies on the last good copy left by the second. Task 1 is
    // done in the saved record and is not offered again, while 3, 4 and 5 are added behind the
    // saved 2.
    const Case cases[] = {
        {"nothing stored", "", {}, {1, 3, 4, 5}},
        {"a saved record", toJson(saved), {1}, {2, 3, 4, 5}},
        {"an unreadable text after the saved one: its last good copy", "{not json", {1}, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the memory by hand stands in for a restart. Only the main key is removed from
        // the settings, so the last good copy stays available.
        Data::taskData = {};
        Data::preSaveData_TaskData.clear();
        services.settings.remove("CacheKeys_TaskData");
        if (!c.stored.empty()) services.settings.setString("CacheKeys_TaskData", c.stored);
        // A leftover entry, so that the check for an empty list shows the step cleared it.
        TaskDataExt::mainTaskRefresh = {3};
        int dots = 0;
        DataHooks::updateTaskRed = [&] { ++dots; };
        // The checks follow at once, so the step has to finish its work within Start.
        ProcedureCtr::runList()->add<InitTaskData>().Start();
        EXPECT_EQ(Data::taskData.mainDoneTaskList, c.mainDone);
        EXPECT_EQ(Data::taskData.mainTaskList, c.mainOffered);
        EXPECT_EQ(Data::taskData.dayStr, "2024-01-01");
        EXPECT_EQ(dots, 1);
        EXPECT_TRUE(TaskDataExt::mainTaskRefresh.empty()) << "what was seen is forgotten at start";
    }
    EXPECT_EQ(Data::taskData.dayActive, 12) << "the same day's activity came back with the copy";
}

}  // namespace
