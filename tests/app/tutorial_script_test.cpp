/*
 * Plays fixture scripts on a fresh save inside the test process and checks the snapshots they
 * print against the rules of the game. runPrinting() turns the printed text back into JSON, split
 * into states and dumps, and the tests compare neighbouring states to see what a tap cost or
 * gained. The second test first plays the whole tutorial, since its own script carries on in the
 * same session. The expected figures come from the price labels on screen and from the loaded
 * configuration, not from numbers written here.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/SessionScriptHost.h"
#include "config/Config.h"
#include "config/PropId.h"
#include "data/Data.h"
#include "engine/platform/Log.h"
#include "framework/StrHelper.h"

namespace {

/// Runs a script of tests/fixtures/app on the shipped game with a fresh save; the `state` lines it
/// printed, in order.
class PlayerScript : public ::testing::Test {
  protected:
    // Resetting an empty pointer does nothing, so this also works when start() failed before the
    // host was made.
    void TearDown() override {
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }

    // Called by each test instead of from SetUp, so that a test picks its own step rate. Unlike a
    // session that skips the tutorial, this one begins at its first step.
    void start(int stepsPerSecond) {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        host = std::make_unique<SessionScriptHost>(*session, stepsPerSecond);
    }

    /// What a script printed: its `state` lines and its dumps, in order.
    struct Printed {
        // A value with a `user` key is taken for a state and anything else for a dump. Splitting
        // them loses the order between the two lists but keeps it within each.
        std::vector<nlohmann::json> states;
        std::vector<nlohmann::json> dumps;
    };

    // A script that fails is reported without stopping the test, and what it printed up to then is
    // still returned.
    Printed runPrinting(const std::string& name) {
        std::string error;
        const std::string file = std::string(ORCHARD_TEST_DATA_DIR) + "/app/" + name;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        auto script = AutomationScript::parse(text.str(), file, error);
        EXPECT_TRUE(script) << error;
        Printed printed;
        // The empty lists fail the size assertions the tests make before they index into them.
        if (!script) return printed;
        std::FILE* out = std::tmpfile();
        auto result = ScriptRunner(*host, file).run(*script, out);
        EXPECT_TRUE(result.ok) << result.message;
        std::rewind(out);
        std::string all;
        char chunk[1 << 16];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) all.append(chunk, n);
        std::fclose(out);
        // One JSON value after another: states on one line, dumps over several.
        std::istringstream values(all);
        // White space is skipped before looking for the end; otherwise the line break after the
        // last value would look like the start of another one.
        while (values >> std::ws && values.peek() != EOF) {
            nlohmann::json value;
            try {
                values >> value;
            } catch (const nlohmann::json::exception&) {
                // Text that is not JSON ends the reading. The values found before it are kept, and
                // the counts the tests assert come out short.
                break;
            }
            (value.contains("user") ? printed.states : printed.dumps).push_back(std::move(value));
        }
        return printed;
    }
    std::vector<nlohmann::json> run(const std::string& name) { return runPrinting(name).states; }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionScriptHost> host;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-player-script-" + std::to_string(::getpid()));
};

TEST_F(PlayerScript, TheTutorialCompletesByTappingOnlyWhereTheHandPoints) {
    start(30);
    const auto states = run("tutorial_by_hand.txt");
    // Only the main tutorial's four states are required here, so its checks still run and report
    // when the hero part fell short. The exact count is asserted further down.
    ASSERT_GE(states.size(), 4u);
    const auto& start = states[0];
    const auto& unlocked = states[1];
    const auto& delivered = states[2];
    const auto& mainDone = states[3];
    EXPECT_EQ(start["user"]["guide"], 1);
    EXPECT_TRUE(start["game"]["islandList"].empty());
    EXPECT_EQ(unlocked["game"]["islandList"].size(), 1u) << "the hand's tap opened the first island";
    EXPECT_LT(unlocked["game"]["coin"].get<double>(), start["game"]["coin"].get<double>())
        << "and paid for it";
    EXPECT_GE(mainDone["user"]["guide"].get<int>(), 99) << "the main tutorial ended";
    EXPECT_GT(delivered["game"]["coin"].get<double>(), unlocked["game"]["coin"].get<double>())
        << "the first boat paid for the first basket";
    EXPECT_EQ(mainDone["game"]["islandList"][0]["fruitPriceLv"], 2) << "the hand bought a fruit price level";
    EXPECT_LT(mainDone["game"]["coin"].get<double>(), delivered["game"]["coin"].get<double>())
        << "and paid for it";

    // Playing on through the hero tutorial: the worker button was tapped whenever it popped up.
    ASSERT_EQ(states.size(), 7u);
    const auto& heroSpeaks = states[4];
    const auto& heroLent = states[5];
    const auto& allDone = states[6];
    EXPECT_EQ(heroSpeaks["user"]["guide"], 102) << "the hero tutorial spoke";
    EXPECT_EQ(heroLent["user"]["guide"], 103) << "and lent its hero";
    EXPECT_EQ(allDone["user"]["guide"], 999) << "and ended on the touch";
    EXPECT_TRUE(allDone["game"]["heroList"].empty()) << "the lent hero was never the player's";
    // The live data must agree with the last printed state.
    EXPECT_EQ(Data::userData.guide, 999);
}

/// The first text a dumped node shows (itself or below).
std::string shownText(const nlohmann::json& node) {
    // A node's own components come before its children, and the first one with a text ends the
    // search in that node even if the text is empty. The parent then goes on to the next child,
    // because it passes over empty results.
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.contains("text")) return c["text"].get<std::string>();
    for (const auto& child : node.value("children", nlohmann::json::array()))
        if (std::string t = shownText(child); !t.empty()) return t;
    return {};
}

// The result refers into `state`, which therefore has to outlive it. An island that is not in the
// list gives an empty object, for which field() reads 0.
const nlohmann::json& islandOf(const nlohmann::json& state, int id) {
    // Static because a reference to it is returned.
    static const nlohmann::json none = nlohmann::json::object();
    for (const auto& island : state["game"]["islandList"])
        if (island["id"] == id) return island;
    return none;
}

// A missing entry counts as level 0, so a record that first appears with level 1 still shows a
// gain of one.
int field(const nlohmann::json& record, const char* name) {
    return record.contains(name) ? record[name].get<int>() : 0;
}

/// What a claim between two states paid out, by the configuration: the level-up rewards of the
/// level reached, or the rewards of the tasks newly marked done.
std::pair<double, int> configuredPayout(const nlohmann::json& before, const nlohmann::json& after) {
    std::vector<Config::IdNum_Double> rewards;
    const int level = after["game"]["level"].get<int>();
    // Only the level reached is looked up, which fits states that are at most one level apart.
    if (level > before["game"]["level"].get<int>()) rewards = Config::UserLevel::get(level)->levelUpReward;
    for (const char* list : {"mainDoneTaskList", "dayDoneTaskList"})
        for (const auto& id : after["task"][list]) {
            const auto& was = before["task"][list];
            // A task that was already done has been paid before. With 7 in the earlier list and 7
            // and 9 in the later one, only the rewards of 9 count.
            if (std::find(was.begin(), was.end(), id) != was.end()) continue;
            const auto& more = Config::Task::get(id.get<int>())->rewards;
            rewards.insert(rewards.end(), more.begin(), more.end());
        }
    double coin = 0;
    int diamonds = 0;
    // Rewards of other kinds are passed over, because the caller compares only coin and diamonds.
    for (const auto& r : rewards) {
        if (r.id == PropId::kCoin) coin += r.num;
        if (r.id == PropId::kDiamond) diamonds += static_cast<int>(r.num);
    }
    return {coin, diamonds};
}

TEST_F(PlayerScript, PlayingOnThroughWhatThePlayerSeesPaysThePricesShownAndGainsTheLevels) {
    start(30);
    // The next script starts from where this one leaves the game, so it makes no sense to go on
    // unless the tutorial ran to its last state.
    ASSERT_EQ(run("tutorial_by_hand.txt").size(), 7u);
    const Printed printed = runPrinting("play_on.txt");

    // Each step is a pair of states around one tap; `gained` reads the level it must raise by one.
    enum class Pays { PriceShown, Rewards, Nothing };
    struct Step {
        const char* what;
        Pays pays;
        std::function<int(const nlohmann::json&)> gained;
    };
    // The inner function captures the pointer by value, so it stays valid after the outer call has
    // returned; the names are string literals.
    auto island1 = [](const char* name) {
        return [name](const nlohmann::json& s) { return field(islandOf(s, 1), name); };
    };
    auto game = [](const char* name) {
        return [name](const nlohmann::json& s) { return field(s["game"], name); };
    };
    auto islands = [](const nlohmann::json& s) { return static_cast<int>(s["game"]["islandList"].size()); };
    auto tasksDone = [](const nlohmann::json& s) {
        return static_cast<int>(s["task"]["mainDoneTaskList"].size() + s["task"]["dayDoneTaskList"].size());
    };
    auto heroesPlaced = [](const nlohmann::json& s) {
        int placed = 0;
        for (const auto& h : s["game"]["heroList"]) placed += h["islandId"].get<int>() == 1;
        return placed;
    };
    // The order has to match play_on.txt: step i is checked against states 2i and 2i + 1, and the
    // dumps are used up in the order of the PriceShown steps. A step added to the script needs its
    // entry at the same place here.
    const Step steps[] = {
        {"a tree level", Pays::PriceShown, island1("treeNumLv")},
        {"a worker level", Pays::PriceShown, island1("workerNumLv")},
        {"a fruit price level", Pays::PriceShown, island1("fruitPriceLv")},
        {"the stall", Pays::PriceShown, island1("stallLv")},
        {"a boat speed level", Pays::PriceShown, game("boatSpeedLv")},
        {"level 2 from the home screen", Pays::Rewards, game("level")},
        {"level 3 from the home screen", Pays::Rewards, game("level")},
        {"the second island, from the overview", Pays::PriceShown, islands},
        {"a main task's reward", Pays::Rewards, tasksDone},
        {"level 4 from the home screen", Pays::Rewards, game("level")},
        {"level 5 and its hero", Pays::Rewards, game("level")},
        {"the hero placed on the first island", Pays::Nothing, heroesPlaced},
    };
    const auto& states = printed.states;
    // Twelve steps need 24 states; one missing or extra would shift all the pairs after it.
    ASSERT_EQ(states.size(), 2 * std::size(steps));
    // Moves on only at a step that shows a price, so it falls behind the step index after the
    // first reward.
    std::size_t priceLabel = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.what);
        const nlohmann::json& before = states[2 * i];
        const nlohmann::json& after = states[2 * i + 1];
        EXPECT_EQ(step.gained(after), step.gained(before) + 1) << "the level gained";
        const double coinBefore = before["game"]["coin"].get<double>();
        const double coinAfter = after["game"]["coin"].get<double>();
        const int diamondsGained = after["game"]["diamond"].get<int>() - before["game"]["diamond"].get<int>();
        // A box delivered during the two frames of a tap pays coin and experience; without one
        // the coin changed by the tap alone. (A level-up sets the experience back to 0.)
        const bool levelledUp = after["game"]["level"] != before["game"]["level"];
        // Experience going from 12 to 12 without a level-up is quiet, and so is any value going to
        // 0 with one. Anything else means a delivery took part in the change of coin, and the
        // exact comparisons are left out.
        const bool quiet =
            after["game"]["exp"].get<int>() == (levelledUp ? 0 : before["game"]["exp"].get<int>());
        switch (step.pays) {
            case Pays::PriceShown: {
                ASSERT_LT(priceLabel, printed.dumps.size());
                const std::string shown = shownText(printed.dumps[priceLabel++]);
                const double paid = coinBefore - coinAfter;
                // Checked even when a box was delivered, so the price has to outweigh what that
                // box paid.
                EXPECT_GT(paid, 0);
                // The label holds a formatted amount, so the coin paid goes through the game's own
                // formatting and the two are compared as text.
                if (quiet) {
                    EXPECT_EQ("x" + StrHelper::num2str_5(paid), shown) << "the price shown is the price paid";
                }
                EXPECT_EQ(diamondsGained, 0);
                break;
            }
            case Pays::Rewards: {
                const auto [coin, diamonds] = configuredPayout(before, after);
                // Without this, a reward missing from the configuration would match a tap that
                // paid nothing.
                EXPECT_GT(coin + diamonds, 0);
                if (quiet) {
                    EXPECT_DOUBLE_EQ(coinAfter - coinBefore, coin) << "the coin the rewards name";
                } else {
                    // A delivery can only add coin, so the rewards are the least that must have
                    // arrived.
                    EXPECT_GE(coinAfter - coinBefore, coin);
                }
                EXPECT_EQ(diamondsGained, diamonds);
                break;
            }
            case Pays::Nothing:
                if (quiet) {
                    EXPECT_DOUBLE_EQ(coinAfter, coinBefore);
                }
                break;
        }
    }
    // The assertion inside the loop catches too few dumps; this one catches dumps left over.
    EXPECT_EQ(priceLabel, printed.dumps.size()) << "every price label belongs to a purchase";
    EXPECT_EQ(Data::userData.guide, 999);
}

}  // namespace
