/*
 * Plays one long tap script on a prepared save and judges the game by the JSON state lines the
 * script prints. Each line becomes one entry in a list, and the check functions compare entries by
 * their fixed positions, mostly as differences between two stages. The number of entries is
 * therefore checked before anything is indexed. Adding or removing a state line in the script
 * shifts every later stage, so the index constants have to change with it.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MidGameSave.h"
#include "app/GameSession.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/SessionScriptHost.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kStepsPerSecond = 60;
constexpr std::int64_t kStartMs = 1735718400000;  // 2025-01-01 08:00 local
constexpr int kSavedDiamonds = 760;

/// Plays tests/fixtures/app/`name` on a fresh mid-game save; the `state` lines it printed, in order.
std::vector<nlohmann::json> playScript(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-meta-days-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The save is written before the session is built, with the same start time the session's
    // clock gets, so the first state line belongs to the first sign-in day.
    writeMidGameSave(dir, kStartMs, kSavedDiamonds);
    std::ifstream in(std::string(ORCHARD_TEST_DATA_DIR) + "/app/" + name);
    std::stringstream text;
    text << in.rdbuf();
    // Declared outside the block below, so the states survive the session, which is closed before
    // its folder is removed.
    std::vector<nlohmann::json> states;
    {
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 7;
        options.clockStartMs = kStartMs;
        GameSession session(options);
        std::string error;
        // EXPECT rather than ASSERT, as in the rest of this function: ASSERT returns without a
        // value and would not compile here. That is why the script is tested again before it is
        // run.
        EXPECT_TRUE(session.start(error)) << error;
        SessionScriptHost host(session, kStepsPerSecond);
        auto script = AutomationScript::parse(text.str(), name, error);
        EXPECT_TRUE(script) << error;
        if (script) {
            char* out = nullptr;
            std::size_t size = 0;
            std::FILE* sink = open_memstream(&out, &size);
            const auto result = ScriptRunner(host, name).run(*script, sink);
            // Closing the stream is what makes the buffer and its size final; they are read only
            // after this. The buffer belongs to the caller and is freed once it has been copied.
            std::fclose(sink);
            EXPECT_TRUE(result.ok) << result.message;
            std::istringstream lines(std::string(out ? out : "", size));
            std::free(out);
            for (std::string line; std::getline(lines, line);) {
                // With exceptions turned off, a line that is not JSON comes back as discarded. The
                // script's other output is skipped that way, and the "sign" key picks the state
                // records out of what did parse.
                auto parsed = nlohmann::json::parse(line, nullptr, false);
                if (!parsed.is_discarded() && parsed.contains("sign")) states.push_back(parsed);
            }
        }
    }
    std::filesystem::remove_all(dir);
    return states;
}

int adCount(const nlohmann::json& state, int adId) {
    for (const auto& item : state["ad"]["adCountList"])
        if (item["id"] == adId) return item["count"];
    // An ad without an entry in the list counts as used zero times, so callers need not tell a
    // missing entry from a zero.
    return 0;
}
/// `after` holds more heroes or more hero fragments than `before`, and fewer of neither.
bool gainedHeroOrFragments(const nlohmann::json& before, const nlohmann::json& after) {
    const auto fragments = [](const nlohmann::json& state) {
        int total = 0;
        for (const auto& f : state["game"]["heroFragmentList"]) total += f["num"].get<int>();
        return total;
    };
    const auto heroes = [](const nlohmann::json& state) { return state["game"]["heroList"].size(); };
    // A draw can give either kind, so one has to rise while neither falls: from 3 heroes and 12
    // fragments, 3 and 15 passes, 4 and 10 does not.
    return heroes(after) >= heroes(before) && fragments(after) >= fragments(before) &&
           (heroes(after) > heroes(before) || fragments(after) > fragments(before));
}
int diamonds(const nlohmann::json& state) {
    return state["game"]["diamond"];
}
double coin(const nlohmann::json& state) {
    return state["game"]["coin"];
}

// The script's stages, by the index of the `state` line that closes them (0 is the start, 1 to 7
// the sign-in days).
constexpr std::size_t kDay8 = 8, kFirstBoxes = 9, kSecondDiamond = 10, kDiamondLimit = 11, kHeroLimit = 12,
                      kTenDraw = 13, kPlainSpanStart = 14, kPlainSpanEnd = 15, kBoostSpanStart = 16,
                      kBoostSpanEnd = 17, kChinese = 18, kEnglish = 19, kStages = 20;

using States = std::vector<nlohmann::json>;

// The list of days restarts after the seventh, while the count of claims runs on across cycles.
void checkSignIn(const States& states) {
    EXPECT_EQ(states[0]["sign"]["days"].size(), 1u) << "the first start adds today";
    for (std::size_t day = 1; day <= 7; ++day) {
        const auto& sign = states[day]["sign"];
        // A wrong size returns from this function before the entries are read; the test's other
        // checks still run.
        ASSERT_EQ(sign["days"].size(), day) << "day " << day;
        for (const auto& entry : sign["days"])
            EXPECT_TRUE(entry["geted"] && entry["getedAd"]) << "day " << day;
        // Both claims of a day add one each, so day 3 stands at 6 and day 7 at 14.
        EXPECT_EQ(sign["count"], 2 * day);
    }
    EXPECT_EQ(states[1]["sign"]["days"][0]["dayStr"], "2025-01-01");
    EXPECT_EQ(states[7]["sign"]["days"][6]["dayStr"], "2025-01-07");
    const auto& eighth = states[kDay8]["sign"];
    ASSERT_EQ(eighth["days"].size(), 1u) << "the eighth day starts a new cycle";
    EXPECT_EQ(eighth["days"][0]["dayStr"], "2025-01-08");
    EXPECT_FALSE(eighth["days"][0]["geted"]);
    EXPECT_FALSE(eighth["days"][0]["getedAd"]);
    // Still the 14 of the finished week: the eighth day has been added but nothing on it claimed.
    EXPECT_EQ(eighth["count"], 14);
    EXPECT_EQ(diamonds(states[0]), kSavedDiamonds);
    // Day 2 pays 20 diamonds, day 5 pays 50; each twice.
    EXPECT_EQ(diamonds(states[kDay8]) - diamonds(states[0]), 2 * 20 + 2 * 50);
}

void checkFreeBoxes(const States& states) {
    struct Stage {
        std::size_t state;
        int heroBoxes, diamondBoxes, diamondsGained;  // since day 8
    };
    // The rows are running totals, not steps. From the third row to the fourth only the hero boxes
    // move, from 1 to 2, and the diamonds stay at 50, so a hero box pays none.
    const Stage stages[] = {
        {kFirstBoxes, 1, 1, 10},  // an 11-minute clock move in between took nothing more
        {kSecondDiamond, 1, 2, 10 + 15},
        {kDiamondLimit, 1, 3, 10 + 15 + 25},  // the grey button's tap took nothing
        {kHeroLimit, 2, 3, 10 + 15 + 25},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE("state line " + std::to_string(s.state));
        // In the ad counts, id 10 stands for the hero box and id 9 for the diamond box.
        EXPECT_EQ(adCount(states[s.state], 10), s.heroBoxes);
        EXPECT_EQ(adCount(states[s.state], 9), s.diamondBoxes);
        EXPECT_EQ(diamonds(states[s.state]) - diamonds(states[kDay8]), s.diamondsGained);
    }
    EXPECT_TRUE(gainedHeroOrFragments(states[kDay8], states[kFirstBoxes])) << "the first hero box";
    EXPECT_TRUE(gainedHeroOrFragments(states[kDiamondLimit], states[kHeroLimit])) << "the second hero box";
}

void checkTenDraw(const States& states) {
    EXPECT_LT(kSavedDiamonds, 900) << "the saved diamonds alone could not pay it";
    // The purse by then is 760 saved, 140 from the sign-in and 50 from the boxes, 950 in all, so
    // 50 are left after paying 900.
    EXPECT_EQ(diamonds(states[kTenDraw]), diamonds(states[kHeroLimit]) - 900);
    EXPECT_GE(diamonds(states[kTenDraw]), 0);
    EXPECT_TRUE(gainedHeroOrFragments(states[kHeroLimit], states[kTenDraw]));
}

void checkBoost(const States& states) {
    // Ad id 2 is the boost. It must be unused until the plain span has closed, or that span would
    // be no baseline.
    EXPECT_EQ(adCount(states[kPlainSpanEnd], 2), 0);
    EXPECT_EQ(adCount(states[kBoostSpanStart], 2), 1) << "the boost was granted once";
    // Each gain is the purse at the end of a span less the purse at its start, so earlier income
    // drops out. Comparing the two means something only while the script keeps both spans equally
    // long.
    const double plain = coin(states[kPlainSpanEnd]) - coin(states[kPlainSpanStart]);
    const double boosted = coin(states[kBoostSpanEnd]) - coin(states[kBoostSpanStart]);
    ::testing::Test::RecordProperty("coinWithoutBoost", std::to_string(plain));
    ::testing::Test::RecordProperty("coinWithBoost", std::to_string(boosted));
    EXPECT_GT(plain, 0) << "the island earns without the boost too";
    // The margin of a tenth keeps a small chance difference from passing as a boost: a plain gain
    // of 1000 needs more than 1100.
    EXPECT_GT(boosted, plain * 1.1) << "with the boost " << boosted << ", without " << plain;
}

// A player's week and a day, by taps only: seven sign-in days claimed twice each and the eighth
// day's new cycle, the shop's free boxes until their daily limit refuses, a ten-draw paid with
// the week's diamonds, a boost that speeds the world up, and the language switched and back
// (the script itself checks every shown text).
TEST(MetaDaysScript, AWeekOfSignInShopBoostsAndLanguagePlayedByTaps) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    const States states = playScript("meta_days.txt");
    engine::Log::setMinimumLevel(engine::LogLevel::Info);
    // Guards all the indexing below: the stages run from 0 to 19, and a script that stopped early
    // would leave the list too short.
    ASSERT_EQ(states.size(), kStages) << "the script ran to its end";
    {
        SCOPED_TRACE("sign-in");
        checkSignIn(states);
    }
    {
        SCOPED_TRACE("free boxes");
        checkFreeBoxes(states);
    }
    {
        SCOPED_TRACE("ten-draw");
        checkTenDraw(states);
    }
    {
        SCOPED_TRACE("boost");
        checkBoost(states);
    }
    EXPECT_EQ(states[kChinese]["user"]["lang"], "zh") << "the choice is kept in the user record";
    EXPECT_EQ(states[kEnglish]["user"]["lang"], "en");
}

}  // namespace
