/*
 * Checks that a save which can be read but holds impossible values is brought within the
 * configuration when it is loaded. The tests write the text into the store, start again and call
 * Data::loadRecord, which returns a corrected record and logs one line for each change. A save
 * within the bounds must come through unchanged and without a line. Saved times are judged against
 * the clock, and the last test covers the subtraction of times at the ends of the 64-bit range.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "SqliteSaveFixture.h"
#include "data/RecordJson.h"
#include "data/SaveBounds.h"
#include "data/SavedTime.h"
#include "framework/LogCapture.h"

namespace {

class SaveBoundsTest : public SqliteSaveFixture {
  protected:
    /// Stores `game`, starts again and loads it the way the boot does.
    GameData loadStored(const GameData& game) {
        // The text goes straight into the store, so the bad values reach the load exactly as the
        // test set them.
        store->setString(CacheKeys::CacheKeys_GameData, toJson(game));
        start();
        GameData loaded;
        // Values out of bounds do not make a load fail: it returns true and hands over the
        // corrected record.
        EXPECT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_GameData, loaded));
        return loaded;
    }
};

// A game with one island at its default levels. With island 1 it is within the bounds and causes
// no log line, so a line in the test below comes from the case's own damage.
GameData withIsland(int id) {
    GameData game;
    IslandData island;
    island.id = id;
    game.islandList.push_back(island);
    return game;
}

}  // namespace

// The economy fixture allows: player levels 1..3; islands 1 (tree 3, fruit 3, worker 2, stall 2
// levels) and 2 (one level each); 2 stall stars; heroes 11 (3 levels) and 12 (2); skins 1..3;
// fragment props 101 and 102; one boat; boat speed 3, boatman number 2 and boatman speed 2 levels.
TEST_F(SaveBoundsTest, AReadableSaveIsClampedToTheConfigurationOneLinePerChange) {
    // spoil damages one thing in a good game and check looks at that same thing after the load.
    // line is compared only as the beginning of the log line.
    struct Case {
        const char* name;
        std::function<void(GameData&)> spoil;
        std::function<void(const GameData&)> check;
        const char* line;  // the start of the one line the change logs
    };
    // There are three kinds of correction. A number moves to the nearest allowed value, as level
    // 77 becomes 3 and -5 diamonds become 0. An entry that means nothing, such as island 99 or a
    // second island 1, is dropped. A reference to something not available falls back: a hero's
    // island to -1 and the skin to 1. The configuration allows one boat, so 10000 and -3 both end
    // at 1.
    const Case cases[] = {
        {"ten thousand boats", [](GameData& g) { g.boatNum = 10000; },
         [](const GameData& g) { EXPECT_EQ(g.boatNum, 1); },
         "Saved record CacheKeys_GameData: $.boatNum 10000"},
        {"no boat at all", [](GameData& g) { g.boatNum = -3; },
         [](const GameData& g) { EXPECT_EQ(g.boatNum, 1); }, "Saved record CacheKeys_GameData: $.boatNum -3"},
        {"a level past the table", [](GameData& g) { g.level = 77; },
         [](const GameData& g) { EXPECT_EQ(g.level, 3); }, "Saved record CacheKeys_GameData: $.level 77"},
        {"negative diamonds", [](GameData& g) { g.diamond = -5; },
         [](const GameData& g) { EXPECT_EQ(g.diamond, 0); }, "Saved record CacheKeys_GameData: $.diamond -5"},
        {"negative coin", [](GameData& g) { g.coin = -1e9; }, [](const GameData& g) { EXPECT_EQ(g.coin, 0); },
         "Saved record CacheKeys_GameData: $.coin"},
        {"tree level past the island's table", [](GameData& g) { g.islandList[0].treeNumLv = 50; },
         [](const GameData& g) { EXPECT_EQ(g.islandList[0].treeNumLv, 3); },
         "Saved record CacheKeys_GameData: $.islandList[0].treeNumLv 50"},
        {"stall stars past the most", [](GameData& g) { g.islandList[0].stallStar = 9; },
         [](const GameData& g) { EXPECT_EQ(g.islandList[0].stallStar, 2); },
         "Saved record CacheKeys_GameData: $.islandList[0].stallStar 9"},
        {"an island the configuration lacks",
         [](GameData& g) { g.islandList.push_back(withIsland(99).islandList[0]); },
         [](const GameData& g) { EXPECT_EQ(g.islandList.size(), 1u); },
         "Saved record CacheKeys_GameData: $.islandList[1] island 99 is not in the configuration"},
        {"the same island twice", [](GameData& g) { g.islandList.push_back(g.islandList[0]); },
         [](const GameData& g) { EXPECT_EQ(g.islandList.size(), 1u); },
         "Saved record CacheKeys_GameData: $.islandList[1] island 1 is opened twice"},
        {"a hero past its levels",
         [](GameData& g) {
             // The numbers are hero id, level and island. The bound is the hero's own: hero 12 has
             // 2 levels, while hero 11 could reach 3.
             g.heroList.push_back({12, 40, -1});
         },
         [](const GameData& g) { EXPECT_EQ(g.heroList.at(0).level, 2); },
         "Saved record CacheKeys_GameData: $.heroList[0].level 40"},
        {"a hero on an island not opened",
         [](GameData& g) {
             // Island 2 is in the configuration but this game has not opened it. The hero is kept
             // and only loses its place.
             g.heroList.push_back({11, 1, 2});
         },
         [](const GameData& g) { EXPECT_EQ(g.heroList.at(0).islandId, -1); },
         "Saved record CacheKeys_GameData: $.heroList[0].islandId island 2 is not opened"},
        {"two heroes on one island",
         [](GameData& g) {
             // The order of the list decides: the first hero keeps the island, and the second
             // stays owned but without a place.
             g.heroList.push_back({11, 1, 1});
             g.heroList.push_back({12, 1, 1});
         },
         [](const GameData& g) {
             EXPECT_EQ(g.heroList.at(0).islandId, 1);
             EXPECT_EQ(g.heroList.at(1).islandId, -1);
         },
         "Saved record CacheKeys_GameData: $.heroList[1].islandId the place 1 has a hero already"},
        {"an unknown hero",
         [](GameData& g) {
             // There are no levels to clamp against for an unknown hero, so the whole entry goes.
             g.heroList.push_back({5000, 1, -1});
         },
         [](const GameData& g) { EXPECT_TRUE(g.heroList.empty()); },
         "Saved record CacheKeys_GameData: $.heroList[0] hero 5000 is not in the configuration"},
        {"fragments of a prop that is none",
         [](GameData& g) {
             g.heroFragmentList.push_back({401, 3});
         },
         [](const GameData& g) { EXPECT_TRUE(g.heroFragmentList.empty()); },
         "Saved record CacheKeys_GameData: $.heroFragmentList[0] prop 401 is no hero fragment"},
        {"a negative fragment stack",
         [](GameData& g) {
             // The prop is a real fragment, so the entry stays in the list with 0 pieces instead
             // of being dropped.
             g.heroFragmentList.push_back({101, -8});
         },
         [](const GameData& g) { EXPECT_EQ(g.heroFragmentList.at(0).num, 0); },
         "Saved record CacheKeys_GameData: $.heroFragmentList[0].num -8"},
        {"a skin in use but not owned",
         [](GameData& g) {
             // Skin 3 exists in the configuration, so it is refused only because it is not in the
             // list of owned skins.
             g.skinList = {1, 2};
             g.currentSkin = 3;
         },
         [](const GameData& g) { EXPECT_EQ(g.currentSkin, 1); },
         "Saved record CacheKeys_GameData: $.currentSkin skin 3 is not owned; now 1"},
        {"boat speed past its levels", [](GameData& g) { g.boatSpeedLv = 1 << 30; },
         [](const GameData& g) { EXPECT_EQ(g.boatSpeedLv, 3); },
         "Saved record CacheKeys_GameData: $.boatSpeedLv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData game = withIsland(1);
        c.spoil(game);
        // Opened just before the load, so it catches only what that load logs.
        LogCapture log;
        const GameData loaded = loadStored(game);
        c.check(loaded);
        const auto lines = log.lines();
        // This has to stop the test when it fails, because the next line reads the first element.
        ASSERT_EQ(lines.size(), 1u) << "one line per change";
        // A search that may match only at position 0 is a test for the beginning of the line.
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
    }
}

TEST_F(SaveBoundsTest, ASaveWithinTheConfigurationLoadsUnchangedAndSilently) {
    // Levels and stars stand at their highest values here, which shows that the bounds themselves
    // are allowed. A fragment stack of 0 and a hero whose island is 0 must be left alone too, and
    // 1e12 coin is not cut.
    GameData game = withIsland(1);
    game.islandList[0] = {1, 3, 2, 3, 0, 2, 2};
    game.islandList.push_back({2, 1, 1, 1, 0, 0, 0});
    game.heroList = {{11, 3, 0}, {12, 2, 2}};
    game.heroFragmentList = {{101, 4}, {102, 0}};
    game.skinList = {1, 3};
    game.currentSkin = 3;
    game.boatSpeedLv = 3;
    game.boatmanNumLv = 2;
    game.boatmanSpeedLv = 2;
    game.level = 3;
    game.coin = 1e12;
    game.diamond = 40;
    LogCapture log;
    // The whole record is compared, so a silent correction of any compared field would fail here
    // even though nothing was logged.
    EXPECT_EQ(loadStored(game), game);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveBoundsTest, ImpossibleTimesCountAsAbsent) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t now = clock.nowMs();
    struct Case {
        std::int64_t activeTm;
        std::int64_t expected;  // after the load
    };
    // Negative times and times too far ahead cannot be real. The fourth case lies one millisecond
    // past the span that is allowed ahead of the clock. An impossible activeTm becomes the present
    // time, so no absence is counted from it.
    const Case cases[] = {
        {kMin, now},
        {kMax, now},
        {-1, now},
        {now + SavedTime::kSaneSpanMs + 1, now},
        {now - 3600'000, now - 3600'000},  // an hour ago is a time like any other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activeTm);
        UserData user;
        // This time is plausible and must survive, which shows that one bad time does not spoil
        // the others.
        user.regTm = now - 1000;
        user.activeTm = c.activeTm;
        user.offlineTm = c.activeTm;
        store->setString(CacheKeys::CacheKeys_UserData, toJson(user));
        start();
        UserData loaded;
        ASSERT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_UserData, loaded));
        EXPECT_EQ(loaded.activeTm, c.expected);
        EXPECT_EQ(loaded.regTm, now - 1000);
    }
}

TEST(SavedTimeTest, DifferencesSaturateInsteadOfOverflowing) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t from, to, expected;
    };
    // The result is the second time minus the first. From kMin to 0 is 2^63, one more than kMax,
    // so it stops at kMax. From kMax to -1 is exactly kMin and needs no clamping. A plain
    // subtraction would overflow in the first of these, which is undefined for signed numbers.
    const Case cases[] = {
        {1000, 5000, 4000}, {5000, 1000, -4000}, {kMin, 0, kMax}, {kMin, 1704096000000, kMax},
        {kMax, -1, kMin},   {0, kMin, kMin},     {kMax, kMax, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavedTime::elapsedMs(c.from, c.to), c.expected) << c.from << " → " << c.to;
}
