/*
 * Plays short tap scripts on a whole game session, once with a fresh save and once with the music
 * stored as off, and checks the clip on the music channel after the boot, inside the mini-game and
 * back home. The audio object handed to the session is what the checks read, so no sound device
 * takes part. Any stored setting must be on disk before the session is built, and each case ends
 * by closing the session and removing its folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/SessionScriptHost.h"
#include "engine/audio/NullAudio.h"
#include "engine/platform/Log.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace {

/// The main music over a trip to the mini-game and back, with the music switch on and off: the
/// boot starts it, the mini-game's entrance stops it and leaving the mini-game resumes it, only
/// while the player has the music on.
TEST(MainMusic, StopsForTheMiniGameAndResumesWhenItCloses) {
    struct Case {
        const char* name;
        bool musicOn;
        const char* atHome;  // the clip the music source holds on the home screen
    };
    const Case cases[] = {{"music on", true, "bg"}, {"music switched off earlier", false, ""}};
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("orchard-main-music-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!c.musicOn) {
            // The value is flushed and the store goes out of scope before the session below is
            // built on the same folder.
            auto opened = engine::SqliteSettingsStore::open(dir / "save.db");
            ASSERT_TRUE(opened.store) << opened.error;
            opened.store->setString("CacheKey_Music", "0");
            opened.store->flush();
        }
        // Declared outside the session's block, so it outlives the session that holds a pointer to
        // it.
        engine::NullAudio audio;
        {
            GameSession::Options options;
            options.dataDir = dir;
            options.seed = 3;
            options.skipTutorial = true;
            options.audio = &audio;
            GameSession session(options);
            std::string error;
            ASSERT_TRUE(session.start(error)) << error;
            SessionScriptHost host(session, 60);
            // An ASSERT in here leaves only the lambda: after a failed script the test goes on to
            // its next check.
            const auto play = [&](const std::string& text) {
                auto script = AutomationScript::parse(text, "music.txt", error);
                ASSERT_TRUE(script) << error;
                std::FILE* sink = std::tmpfile();
                const auto result = ScriptRunner(host, "music.txt").run(*script, sink);
                std::fclose(sink);
                ASSERT_TRUE(result.ok) << result.message;
            };
            play("wait 1\n");
            EXPECT_EQ(audio.current(engine::AudioChannel::Music), c.atHome) << "after the boot";
            play("tap **/Pre_Home/bottom/btnYang\nwait 1\nexpect **/Pre_YangGame exists\n");
            EXPECT_NE(audio.current(engine::AudioChannel::Music), "bg") << "in the mini-game";
            // Leaving takes two taps, the close button and then the confirmation, with a wait
            // between them for the second panel.
            play("tap **/Pre_YangGame/btnClose\nwait 0.5\ntap **/Pre_YangExit/content/btnYes\nwait 1\n");
            EXPECT_EQ(audio.current(engine::AudioChannel::Music), c.atHome) << "back home";
        }
        std::filesystem::remove_all(dir);
    }
    engine::Log::setMinimumLevel(engine::LogLevel::Info);
}

}  // namespace
