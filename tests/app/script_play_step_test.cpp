/*
 * Tests the play and drag script steps, first as parsed text and then as executed by ScriptRunner
 * against a small host with its own clock. The runner moves that clock through advance, asks which
 * nodes are active and sends taps back, and those taps decide when the next button appears. The
 * tests then compare the host's clock, tap count and drag log with what a player could have done
 * in that time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "app/automation/AutomationScript.h"
#include "app/automation/ScriptRunner.h"

// `play SECONDS [tapping PATH...] [until PATH]`: the player plays on, tapping what pops up; and
// `drag NODE_PATH DX DY`: the player scrolls.
namespace {

/// A pretend game whose worker button shows every `popEvery` seconds until tapped, and whose
/// "levelUp" button shows once `levelAfterTaps` taps were made.
class PoppingHost : public ScriptHost {
  public:
    double popEvery = 3;
    // High enough never to be reached here: at one tap every 3 seconds, 1000 taps would need 3000
    // seconds of play.
    int levelAfterTaps = 1000;
    // lastPop holds the clock time of the latest tap that hit the button, and the wait for the
    // next one counts from there. Starting at 0, the first button shows at 3 seconds.
    double clock = 0, lastPop = 0;
    bool buttonShown = false;
    int taps = 0;

    void advance(double seconds) override {
        clock += seconds;
        // Visibility is decided once, at the end of each advance. A single jump of 10 seconds
        // therefore yields one button, not three, and a button can show later than its due time by
        // up to one step.
        if (!buttonShown && clock - lastPop >= popEvery) buttonShown = true;
    }
    // A node exists even while hidden, which lets the tests tell a missing node from one that is
    // merely not active.
    bool exists(const std::string& p) const override { return p == "worker" || p == "levelUp"; }
    // Only a hit on the visible worker button counts and restarts the wait. The return value says
    // whether the node exists, so a tap on a hidden button still returns true.
    bool tap(const std::string& p) override {
        if (p == "worker" && buttonShown) {
            buttonShown = false;
            lastPop = clock;
            ++taps;
        }
        return exists(p);
    }
    bool press(const std::string& p) override { return exists(p); }
    bool release(const std::string& p) override { return exists(p); }
    bool drag(const std::string& p, double dx, double dy) override {
        // The distances are cut toward zero for the log, so -800.5 would be recorded as -800.
        drags.push_back(p + " " + std::to_string(static_cast<int>(dx)) + " " +
                        std::to_string(static_cast<int>(dy)));
        return exists(p);
    }
    std::vector<std::string> drags;
    std::optional<std::string> textOf(const std::string&) const override { return std::nullopt; }
    bool activeInHierarchy(const std::string& p) const override {
        // Any path other than these two is inactive, and levelUp stays visible once enough taps
        // were made because taps never falls.
        return p == "worker" ? buttonShown : p == "levelUp" && taps >= levelAfterTaps;
    }
    nlohmann::json dump(const std::string&) const override { return {}; }
    bool screenshot(const std::string&, std::string&) override { return false; }
};

ScriptRunner::Result run(ScriptHost& host, const std::string& text) {
    std::string error;
    auto script = AutomationScript::parse(text, "p.txt", error);
    EXPECT_TRUE(script) << error;
    // EXPECT does not stop the function, so this return keeps an unparsed script from being
    // dereferenced and passes the parse error on as the message.
    if (!script) return {false, error};
    std::FILE* sink = std::tmpfile();
    auto result = ScriptRunner(host, "p.txt").run(*script, sink);
    std::fclose(sink);
    return result;
}

TEST(ScriptPlayStep, ParsesSecondsTapsAndTheNodeToWaitFor) {
    struct Case {
        const char* text;
        double seconds;
        std::vector<std::string> tapping;
        std::string until;
    };
    // An empty until means that the step waits for no node. The last two cases show that tapping
    // and until may come in either order, and that tapping takes paths up to the next keyword.
    const Case cases[] = {
        {"play 30", 30, {}, ""},
        {"play 2.5 tapping **/btn_dispatchWorker", 2.5, {"**/btn_dispatchWorker"}, ""},
        {"play 600 tapping a/b c until **/Pre_UserLevelUp", 600, {"a/b", "c"}, "**/Pre_UserLevelUp"},
        {"play 10 until x tapping y", 10, {"y"}, "x"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = AutomationScript::parse(c.text, "p.txt", error);
        ASSERT_TRUE(script) << c.text << ": " << error;
        ASSERT_EQ(script->steps.size(), 1u);
        const ScriptStep& step = script->steps[0];
        EXPECT_EQ(step.kind, ScriptStep::Kind::Play) << c.text;
        EXPECT_DOUBLE_EQ(step.seconds, c.seconds) << c.text;
        EXPECT_EQ(step.tapping, c.tapping) << c.text;
        EXPECT_EQ(step.until, c.until) << c.text;
    }
}

TEST(ScriptPlayStep, RefusesAMalformedLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Unlike tapping, until takes a single path, so in "play 5 until a b" the b is reported as a
    // stray word. The 1 in each message is the script's line number.
    const Case cases[] = {
        {"play", "p.txt:1: play needs a number of seconds, got ''"},
        {"play -3", "p.txt:1: play needs a number of seconds, got '-3'"},
        {"play 5 x", "p.txt:1: play SECONDS [tapping NODE_PATH...] [until NODE_PATH], not 'x'"},
        {"play 5 tapping", "p.txt:1: play tapping needs a node path"},
        {"play 5 until", "p.txt:1: play until needs a node path"},
        {"play 5 until a b", "p.txt:1: play SECONDS [tapping NODE_PATH...] [until NODE_PATH], not 'b'"},
        {"play 5 until a until b", "p.txt:1: play takes one 'until'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AutomationScript::parse(c.text, "p.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptPlayStep, TapsWhatPopsUpForTheWholeTime) {
    PoppingHost host;
    const auto result = run(host, "play 30 tapping worker");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_NEAR(host.clock, 30, 1e-9) << "played exactly the time asked";
    // Shown 3 s after each tap, seen within half a second: one tap every 3 to 3.5 s.
    EXPECT_GE(host.taps, 8);
    // With a tap every 3 seconds at best, 30 seconds hold at most 10; at 3.5 seconds each, 8 still
    // fit, since the eighth comes at 28.
    EXPECT_LE(host.taps, 10);
}

TEST(ScriptPlayStep, StopsOnceTheAwaitedNodeShowsAndFailsWhenItNeverDoes) {
    PoppingHost soon;
    soon.levelAfterTaps = 4;
    auto result = run(soon, "play 300 tapping worker until levelUp\nstate");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(soon.taps, 4);
    // Four taps at no more than 3.5 seconds each are done by second 14, so 20 leaves room and is
    // still far from the 300 allowed.
    EXPECT_LT(soon.clock, 20) << "stopped as soon as it showed";

    PoppingHost never;
    result = run(never, "play 12 tapping worker until levelUp\nwait 1");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "p.txt:1: played 12 s waiting for levelUp, it never showed");
    // A clock of 12 and not 13 shows that the wait on the script's second line was not run after
    // the failure.
    EXPECT_NEAR(never.clock, 12, 1e-9) << "and did not run on";
}

TEST(ScriptDragStep, DragsFromAShownNodeByTheGivenDistance) {
    std::string error;
    auto script = AutomationScript::parse("drag worker 0 -800.5", "p.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps[0].kind, ScriptStep::Kind::Drag);
    // The parsed step keeps the fraction; it is only the host's log that drops it.
    EXPECT_DOUBLE_EQ(script->steps[0].dy, -800.5);
    for (const char* bad : {"drag", "drag worker", "drag worker 1", "drag worker 1 x", "drag worker 1 2 3"}) {
        EXPECT_FALSE(AutomationScript::parse(bad, "p.txt", error)) << bad;
        EXPECT_EQ(error, "p.txt:1: drag needs NODE_PATH DX DY") << bad;
    }

    PoppingHost host;
    // With 0 taps made and 0 needed, levelUp is active from the start.
    host.levelAfterTaps = 0;  // "levelUp" shown, "worker" hidden until its first pop
    EXPECT_TRUE(run(host, "drag levelUp 10 600").ok);
    EXPECT_EQ(host.drags, std::vector<std::string>{"levelUp 10 600"});
    const auto hidden = run(host, "drag worker 0 100");
    EXPECT_FALSE(hidden.ok);
    EXPECT_EQ(hidden.message, "p.txt:1: the node at 'worker' is not active: a player could not touch it");
    EXPECT_EQ(run(host, "drag nowhere 0 1").message, "p.txt:1: no node at 'nowhere'");
}

}  // namespace
