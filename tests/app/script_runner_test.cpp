/*
 * Runs short scripts against an in-memory game and checks both the result and what reached the
 * host. The host keeps texts and activity in maps and logs the actions it receives, so a test can
 * see whether the runner went on after a failure. Messages are compared in full, including the
 * script line, and the sink is a temporary file that one test reads back.
 */
#include "app/automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/// A pretend game: a few named nodes with texts and activity, and a log of what was done.
class FakeHost : public ScriptHost {
  public:
    std::map<std::string, std::string> texts{{"coin", "100"}, {"title", "Orchard"}};
    // These keys decide which nodes exist. btn, panel and list have no entry in texts, which gives
    // the cases for a node that shows no text, and panel is there but inactive.
    std::map<std::string, bool> active{
        {"coin", true}, {"title", true}, {"panel", false}, {"btn", true}, {"list", true}};
    std::vector<std::string> log;
    double played = 0;

    void advance(double seconds) override { played += seconds; }
    bool exists(const std::string& p) const override { return active.count(p) > 0; }
    bool tap(const std::string& p) override { return act("tap " + p, p); }
    bool press(const std::string& p) override { return act("press " + p, p); }
    bool release(const std::string& p) override { return act("release " + p, p); }
    std::optional<std::string> textOf(const std::string& p) const override {
        auto it = texts.find(p);
        return it == texts.end() ? std::nullopt : std::optional(it->second);
    }
    // at() throws for an unknown name, so the runner has to ask exists before it asks for
    // activity.
    bool activeInHierarchy(const std::string& p) const override { return active.at(p); }
    // Only list can be counted. The empty result for other nodes is what leads to the "cannot
    // count the children" message, as opposed to a count of 0.
    std::optional<int> activeChildCount(const std::string& p) const override {
        if (p == "list") return 3;
        return std::nullopt;
    }
    nlohmann::json dump(const std::string& p) const override { return {{"name", p}}; }
    nlohmann::json state() const override { return {{"game", {{"coin", 100}}}}; }
    bool screenshot(const std::string& file, std::string& error) override {
        error = "no renderer";
        // The attempt is logged although it fails, so the log is not empty after a failed
        // screenshot step.
        log.push_back("shot " + file);
        return false;
    }

  private:
    bool act(std::string what, const std::string& p) {
        // An unknown node is refused before anything is logged, so the log holds only actions that
        // found their node.
        if (!exists(p)) return false;
        log.push_back(std::move(what));
        // This gives scripts a visible effect to expect: any action on btn, not just a tap, turns
        // the coin text from 100 into 90.
        if (p == "btn") texts["coin"] = "90";
        return true;
    }
};

ScriptRunner::Result runScript(FakeHost& host, const std::string& text) {
    std::string error;
    auto script = AutomationScript::parse(text, "t.txt", error);
    EXPECT_TRUE(script) << error;
    std::FILE* sink = std::tmpfile();
    auto result = ScriptRunner(host, "t.txt").run(*script, sink);
    std::fclose(sink);
    return result;
}

TEST(ScriptRunner, RunsStepsInOrderUntilTheEnd) {
    FakeHost host;
    auto result =
        runScript(host,
                  "wait 2\ntap btn\nexpect coin text 90\nexpect panel active false\nwait 0.5\ndump\n"
                  "expect list children 3");
    EXPECT_TRUE(result.ok) << result.message;
    // Both waits count, 2 plus 0.5 seconds, and the steps between them add no playing time.
    EXPECT_DOUBLE_EQ(host.played, 2.5);
    EXPECT_EQ(host.log, std::vector<std::string>{"tap btn"});
}

TEST(ScriptRunner, AFailedStepSaysWhatItSawAndStops) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"expect coin text 120\ntap btn", "t.txt:1: expected text '120' at coin, saw '100'"},
        {"wait 1\nexpect panel active true", "t.txt:2: expected panel active true, saw false"},
        {"tap nowhere", "t.txt:1: no node at 'nowhere'"},
        {"expect btn text 1", "t.txt:1: expected text '1' at btn, the node shows no text"},
        {"dump nowhere", "t.txt:1: no node at 'nowhere'"},
        {"screenshot a.png", "t.txt:1: screenshot failed: no renderer"},
        {"tap panel", "t.txt:1: the node at 'panel' is not active: a player could not touch it"},
        {"press panel", "t.txt:1: the node at 'panel' is not active: a player could not touch it"},
        {"expect nowhere exists", "t.txt:1: no node at 'nowhere'"},
        {"clock +1d", "t.txt:1: clock failed: this run's clock cannot be moved"},
        {"expect list children 2", "t.txt:1: expected 2 active children at list, saw 3"},
        {"expect nowhere children 1", "t.txt:1: no node at 'nowhere'"},
        {"expect coin children 0", "t.txt:1: cannot count the children of coin"},
    };
    for (const Case& c : cases) {
        FakeHost host;
        auto result = runScript(host, c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.message, c.message);
        // Only the screenshot case may leave an entry, since the host logs it before failing. In
        // the first case a logged "tap btn" would mean the runner went past the failed line.
        EXPECT_TRUE(host.log.empty() || host.log.back().rfind("shot", 0) == 0) << "ran past the failure";
    }
}

TEST(ScriptRunner, StatePrintsTheRecordsAsOneLineOfJson) {
    FakeHost host;
    std::string error;
    auto script = AutomationScript::parse("expect coin exists\nstate\nstate", "t.txt", error);
    ASSERT_TRUE(script) << error;
    std::FILE* sink = std::tmpfile();
    auto result = ScriptRunner(host, "t.txt").run(*script, sink);
    EXPECT_TRUE(result.ok) << result.message;
    // A stream that was written must be repositioned before it is read, and reading has to begin
    // at the first line.
    std::rewind(sink);
    char line[256] = {};
    ASSERT_TRUE(std::fgets(line, sizeof line, sink));
    // fgets keeps the line break, so this compares the whole 22-character line. It being the first
    // line also shows that the expect step printed nothing.
    EXPECT_EQ(std::string(line), "{\"game\":{\"coin\":100}}\n");
    ASSERT_TRUE(std::fgets(line, sizeof line, sink)) << "one line per state step";
    std::fclose(sink);
}

}  // namespace
