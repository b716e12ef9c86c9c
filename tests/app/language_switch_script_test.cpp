/*
 * Switches the language through the settings panel with automation scripts and checks that the
 * shown texts follow. run() parses a script, plays it on the session through the host and collects
 * the state lines it prints, while the outcome comes back as a Result. The `expect texts` command
 * does the real checking, so two of the tests make it fail on purpose and read its message. All
 * scripts of one test share a session, so the language set by one is still set for the next.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/SessionScriptHost.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kStepsPerSecond = 30;

/// The shipped game past its tutorial, on a fresh save, driven by scripts.
class LanguageSwitchScript : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        options.skipTutorial = true;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        host = std::make_unique<SessionScriptHost>(*session, kStepsPerSecond);
    }
    void TearDown() override {
        // The host refers to the session and has to go before it.
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }

    /// Runs the script text; the `state` lines it printed go to `states`.
    ScriptRunner::Result run(const std::string& text, const std::string& name) {
        std::string error;
        auto script = AutomationScript::parse(text, name, error);
        EXPECT_TRUE(script) << error;
        // EXPECT_TRUE does not stop the function, so this return keeps the empty script from being
        // dereferenced below.
        if (!script) return {false, error};
        // The runner prints to a C stream; a temporary file catches the lines and disappears when
        // it is closed.
        std::FILE* out = std::tmpfile();
        auto result = ScriptRunner(*host, name).run(*script, out);
        // Back to the start, or the loop would read from the end and find nothing.
        std::rewind(out);
        // Room for 65,535 characters. A longer state line would arrive in pieces that do not parse
        // and would be skipped.
        char line[1 << 16];
        while (std::fgets(line, sizeof line, out)) {
            // The last argument turns exceptions off, so other printed lines are marked as
            // discarded and passed over.
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_discarded() && parsed.contains("user")) states.push_back(parsed);
        }
        std::fclose(out);
        return result;
    }
    static std::string fixture(const std::string& name) {
        std::ifstream in(std::string(ORCHARD_TEST_DATA_DIR) + "/app/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-language-test-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionScriptHost> host;
    // Grows with each run() of a test and is not cleared in between.
    std::vector<nlohmann::json> states;
};

TEST_F(LanguageSwitchScript, EveryShownTextFollowsTheSettingsPanelsLanguageButtons) {
    const auto result = run(fixture("language_switch.txt"), "language_switch.txt");
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["user"]["lang"], "zh") << "the choice is kept in the user record";
    EXPECT_EQ(states[1]["user"]["lang"], "en");
}

TEST_F(LanguageSwitchScript, TheCheckNamesTheTextsLeftInTheOtherLanguage) {
    struct Case {
        const char* script;
        const char* seen;  // a piece of the failure message
    };
    // The game starts in English, so asking for Chinese fails at once. The second script switches
    // to Chinese and then asks for English, which shows that the check works in both directions.
    const Case cases[] = {
        {"wait 0.5\nexpect texts zh\n", "the other language is current"},
        {"wait 0.5\ntap **/Pre_Home/top/btnSetting\nwait 0.5\n"
         "tap **/Pre_Setting/root/main/btn_language\ntap **/Pre_Setting/root/languageBtns/card/btn_chinese\n"
         "expect texts en\n",
         "the other language is current"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.script, "s.txt");
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_NE(result.message.find(c.seen), std::string::npos) << result.message;
    }
}

TEST_F(LanguageSwitchScript, AStaleTextIsCaughtWithItsPath) {
    ASSERT_TRUE(run("wait 0.5\n", "s.txt").ok);
    // A label that never listened to the language: left in English after the switch.
    engine::Node& stale = session->scene().root().createChild("staleLabel");
    stale.addComponent<engine::Text>().setText("Settings");
    const auto result =
        run("tap **/Pre_Home/top/btnSetting\nwait 0.5\n"
            "tap **/Pre_Setting/root/main/btn_language\n"
            "tap **/Pre_Setting/root/languageBtns/card/btn_chinese\nexpect texts zh\n",
            "s.txt");
    EXPECT_FALSE(result.ok);
    // The message has to quote both the text and its path; the path starts with Canvas because the
    // label hangs directly under the scene root.
    EXPECT_NE(result.message.find("'Settings' at Canvas/staleLabel: a text of the other language"),
              std::string::npos)
        << result.message;
}

}  // namespace
