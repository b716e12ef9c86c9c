/*
 * Plays two scripts from the same save, seed and starting time, one taking a boost and one leaving
 * it, and compares the coin each earns over an equally long stretch. coinEarned does one whole
 * run: it writes the save, starts a session, runs the script and reads the coin from the two state
 * lines in the script's output. As the rest is the same, a clear difference in coin comes from the
 * boost.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

/// Plays the script on a fresh copy of the mid-game save; the coin the player earned in its last stretch
/// (between its two `state` steps).
double coinEarned(const std::string& text, const std::string& tag) {
    // The tag keeps the two runs of this test apart, the process id other test processes.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-boost-script-" + tag + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    writeMidGameSave(dir, kStartMs);
    GameSession::Options options;
    options.dataDir = dir;
    options.seed = 7;
    // The save was last seen at this same moment, so the session does not begin with time to catch
    // up on.
    options.clockStartMs = kStartMs;
    // Stays -1 if the script does not parse or does not print two states, a value no earning
    // island would give.
    double earned = -1;
    {
        // The session lives in an inner scope so that it is gone before its data folder is
        // removed.
        GameSession session(options);
        std::string error;
        EXPECT_TRUE(session.start(error)) << error;
        SessionScriptHost host(session, kStepsPerSecond);
        auto script = AutomationScript::parse(text, tag + ".txt", error);
        EXPECT_TRUE(script) << error;
        if (script) {
            char* out = nullptr;
            std::size_t size = 0;
            std::FILE* sink = open_memstream(&out, &size);
            auto result = ScriptRunner(host, tag + ".txt").run(*script, sink);
            // Closing the stream is what makes `out` and `size` final, so it comes before they are
            // read. The buffer belongs to the caller and is freed once it has been copied.
            std::fclose(sink);
            EXPECT_TRUE(result.ok) << result.message;
            std::vector<double> coins;
            std::string lines(out ? out : "", size);
            std::free(out);
            for (std::size_t at = 0; at < lines.size();) {
                // A last line without a newline makes find return npos; the minimum turns that
                // into the end of the text, and the loop then stops.
                const std::size_t end = std::min(lines.find('\n', at), lines.size());
                const std::string line = lines.substr(at, end - at);
                // State steps print one JSON object to a line; other output of the runner is
                // skipped.
                if (!line.empty() && line.front() == '{')
                    coins.push_back(nlohmann::json::parse(line)["game"]["coin"]);
                at = end + 1;
            }
            EXPECT_EQ(coins.size(), 2u);
            if (coins.size() == 2) earned = coins[1] - coins[0];
        }
    }
    std::filesystem::remove_all(dir);
    return earned;
}

// The grow-up boost's offer shows once two minutes are played; taking it makes the trees grow
// twice as fast, so the same stretch of play earns more.
TEST(BoostScript, TakingTheGrowUpBoostMakesTheSameMinutesEarnMore) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    // Two seconds past the two minutes after which the offer shows.
    const std::string before = "wait 122\nexpect **/adIcon_2 exists\n";
    const std::string after = "state\nwait 150\nstate\n";
    const double taken = coinEarned(before +
                                        "tap **/adIcon_2\n"
                                        "wait 1\n"
                                        "expect **/Panel_Ad_Buff_GrowupSpeed exists\n"
                                        "tap **/Panel_Ad_Buff_GrowupSpeed/root/btnGet\n"
                                        "wait 1\n"
                                        "expect **/buff_2 exists\n" +
                                        after,
                                    "taken");
    // The two seconds stand in for the two one-second waits around the taps, so both runs start
    // measuring at about the same point of play.
    const double left = coinEarned(before + "wait 2\n" + after, "left");
    engine::Log::setMinimumLevel(engine::LogLevel::Info);
    EXPECT_GT(left, 0) << "the island earns without the boost too";
    // The margin of a tenth keeps a small chance difference from passing as the boost. It is far
    // below double, since faster trees need not double the coin.
    EXPECT_GT(taken, left * 1.1) << "with the boost " << taken << ", without " << left;
}

}  // namespace
