#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CloudTestSupport.h"
#include "cloud/Database.h"
#include "framework/LogCapture.h"

namespace {

class DatabaseTest : public CloudTest {
  protected:
    struct Upload {
        double at;  // seconds since the start of the run
        std::string text;
    };

    /// Saves the user record at the given seconds (text "s<index>") and runs until `until`; returns
    /// when each upload of the node went out and what it carried.
    std::vector<Upload> runTimeline(const std::vector<double>& saveAt, double until) {
        std::vector<Upload> uploads;
        std::size_t next = 0;
        std::size_t seen = 0;
        const double dt = 0.1;
        for (int f = 0; f * dt <= until + 1e-9; ++f) {
            const double t = f * dt;
            while (next < saveAt.size() && saveAt[next] <= t + 1e-9) {
                database->saveUserData("s" + std::to_string(next));
                ++next;
            }
            frame(static_cast<float>(dt));
            for (; seen < db.writes.size(); ++seen)
                if (db.writes[seen].path == "UserData/uid-1") uploads.push_back({t, db.writes[seen].value});
        }
        return uploads;
    }

    RecordingDatabase db;
    std::unique_ptr<Database> database = std::make_unique<Database>(db);
};

}  // namespace

TEST_F(DatabaseTest, ThrottleTimelines) {
    struct Case {
        const char* name;
        std::vector<double> saveAt;
        double until;
        std::vector<Upload> expected;
    };
    const std::vector<Case> cases = {
        {"the first save uploads at once", {0}, 5, {{0, "s0"}}},
        {"a burst collapses into one upload 3 s after its last save", {0, 1, 2}, 8, {{0, "s0"}, {5, "s2"}}},
        {"each save in the window pushes the delayed upload out",
         {0, 1, 2, 3, 4, 5},
         12,
         {{0, "s0"}, {8, "s5"}}},
        // The save at 11 s is more than 10 s after the upload at 0 s: at once. The delayed upload armed
        // by the save at 10 s still fires and carries the newest text.
        {"saves every second for twelve seconds",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         16,
         {{0, "s0"}, {11, "s11"}, {13, "s11"}}},
        {"a save more than 10 s after the last upload goes at once",
         {0, 10.5},
         14,
         {{0, "s0"}, {10.5, "s1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainLoop::reset();
        db.writes.clear();
        database = std::make_unique<Database>(db);
        database->init("uid-1");
        const auto uploads = runTimeline(c.saveAt, c.until);
        ASSERT_EQ(uploads.size(), c.expected.size());
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(uploads[i].text, c.expected[i].text);
            // A delayed upload lands a frame or two after its three seconds, and a todo a frame later.
            EXPECT_NEAR(uploads[i].at, c.expected[i].at, 0.35);
        }
    }
}

TEST_F(DatabaseTest, RecordsNeverDelayEachOther) {
    database->init("uid-1");
    database->saveUserData("{\"u\":1}");
    database->saveGameData("{\"g\":1}");
    database->saveTaskData("{\"t\":1}");
    database->saveSignData("{\"s\":1}");
    database->saveAdData("{\"a\":1}");
    // The todo queue runs one action per frame: five frames, five uploads at once.
    frames(5);
    ASSERT_EQ(db.writes.size(), 5u);
    const std::vector<std::string> paths = {"UserData/uid-1", "GameData/uid-1", "TaskData/uid-1",
                                            "SignData/uid-1", "AdData/uid-1"};
    for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(db.writes[i].path, paths[i]);
    EXPECT_EQ(db.writes[0].value, "{\"u\":1}");
}

TEST_F(DatabaseTest, ClosedDatabaseDropsEverything) {
    database->saveUserData("{}");
    database->saveGameData("{}");
    database->bindAccount("player-1", "ptoken");
    database->saveCountData("2026-12-24", "{}");
    frames(50);
    EXPECT_TRUE(db.writes.empty());
    EXPECT_EQ(MainLoop::delayActionCount(), 0u);
    EXPECT_EQ(database->uid(), "");
    // Opening later does not bring dropped texts back; the next save carries the whole record.
    database->init("uid-1");
    frames(5);
    EXPECT_TRUE(db.writes.empty());
}

TEST_F(DatabaseTest, BindAndCounterWritesGoOutAtOnceWithTheirValues) {
    LogCapture log;
    database->init("uid-1");
    database->init("uid-2");  // a second init changes nothing
    database->bindAccount("player-1", "ptoken-1");
    database->saveCountData("2026-12-24", R"({"regNow":5})");
    database->saveCountData("2026-12-24", R"({"regNow":6})");
    frames(3);
    ASSERT_EQ(db.writes.size(), 3u);
    EXPECT_EQ(db.writes[0].path, "AccountData/uid2pid/uid-1");
    EXPECT_EQ(db.writes[0].value, "\"player-1\"");
    EXPECT_EQ(db.writes[0].extra, (RealtimeDatabase::Headers{{"X-Player-Token", "ptoken-1"}}));
    EXPECT_EQ(db.writes[1].path, "CountData/2026-12-24/uid-1");
    EXPECT_EQ(db.writes[2].value, R"({"regNow":6})");
    EXPECT_TRUE(log.contains("Database inited"));
    EXPECT_TRUE(log.contains("bindAccount succeeded."));
    EXPECT_TRUE(log.contains("saveCountData succeeded."));
}

TEST_F(DatabaseTest, AFailedWriteIsLoggedNotRetriedAndStillOpensAWindow) {
    LogCapture log;
    db.failWrites = true;
    database->init("uid-1");
    database->saveUserData("a");
    frames(2);
    ASSERT_EQ(db.writes.size(), 1u);
    EXPECT_TRUE(log.contains("saveUserData error: offline"));
    frames(30);
    EXPECT_EQ(db.writes.size(), 1u);  // never retried
    database->saveUserData("b");      // inside the window the failed upload opened
    frames(2);
    EXPECT_EQ(db.writes.size(), 1u);
    EXPECT_EQ(MainLoop::delayActionCount(), 1u);
}

TEST_F(DatabaseTest, AClockSetBackTakesTheDelayedPathUntilTheWindowHasPassed) {
    database->init("uid-1");
    database->saveUserData("a");
    frames(2);
    ASSERT_EQ(db.writes.size(), 1u);
    services.clock.advance(-3600 * 1000);
    database->saveUserData("b");
    frames(2);
    EXPECT_EQ(db.writes.size(), 1u) << "now - last is negative: no upload at once";
    EXPECT_EQ(MainLoop::delayActionCount(), 1u);
    frames(35);
    ASSERT_EQ(db.writes.size(), 2u);
    EXPECT_EQ(db.writes[1].value, "b");
}
