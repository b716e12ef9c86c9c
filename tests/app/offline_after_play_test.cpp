/*
 * Plays a session for a while, closes it and starts a second one on the same folder with a later
 * clock, then looks for the offline coin panel. The two sessions share nothing but the save and
 * the clock values passed in, so the time away is exactly the gap a case names. The first must be
 * closed before the second starts, which the inner block in the test ensures.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "app/GameSession.h"
#include "app/automation/SessionScriptHost.h"
#include "app/sim/TutorialSkip.h"
#include "data/Data.h"
#include "data/RecordJson.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

constexpr std::int64_t kStartMs = 1767225600000;  // a fixed local morning
constexpr int kStepsPerSecond = 10;

/// Two runs of the shipped game on one save: play for a while, quit, start again a little later.
class PlayThenRestart : public ::testing::Test {
  protected:
    void TearDown() override {
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }

    std::unique_ptr<GameSession> start(std::int64_t atMs) {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        options.clockStartMs = atMs;
        auto session = std::make_unique<GameSession>(options);
        std::string error;
        EXPECT_TRUE(session->start(error)) << error;
        return session;
    }

    static bool offlineOfferShown(GameSession& session) {
        // The panel may not exist at all or may exist but be hidden; both count as not shown.
        engine::Node* offer = session.scene().root().find("PanelLayer/Pre_Offline");
        return offer && offer->activeInHierarchy();
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-offline-test-" + std::to_string(::getpid()));
};

TEST_F(PlayThenRestart, TimeSpentPlayingIsNotPaidAgainAsOfflineTime) {
    struct Case {
        double playSeconds;
        std::int64_t gapSeconds;
        bool offer;
    };
    // The offer needs more than two minutes away; the active time is stamped every 10 s of play.
    const Case cases[] = {{150, 5, false}, {300, 30, false}, {150, 200, true}};
    // In the first two cases the play alone lasts longer than two minutes. Were the time away
    // counted from the start of the session, 300 s of play and a 30 s gap would make 330 s and
    // bring up the offer.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "play " << c.playSeconds << " s, away " << c.gapSeconds << " s");
        std::filesystem::remove_all(dir);
        std::int64_t activeAtQuit = 0;
        {
            auto session = start(kStartMs);
            SessionScriptHost host(*session, kStepsPerSecond);
            host.stepFrames(1);
            finishMainTutorialAsSkipped();
            host.advance(c.playSeconds);
            EXPECT_FALSE(offlineOfferShown(*session)) << "a new player is never offered offline coin";
            // Reads the record from the settings, as the next start will find it, and not from the
            // live game data.
            UserData stored;
            std::string error;
            ASSERT_TRUE(
                fromJson(session->settings().getString("CacheKeys_UserData").value_or(""), stored, error))
                << error;
            activeAtQuit = stored.activeTm;
        }
        const std::int64_t quitMs = kStartMs + static_cast<std::int64_t>(c.playSeconds * 1000);
        // Ten seconds for the stamp's interval and one to spare: after 150 s of play the stored
        // time must be at least 139 s past the start.
        EXPECT_GE(activeAtQuit, quitMs - 11000) << "the saved active time follows the play";
        // The clock resumes where the play ended plus the gap, so 150 s of play and 200 s away
        // start it 350 s after the first start.
        auto session = start(quitMs + c.gapSeconds * 1000);
        SessionScriptHost host(*session, kStepsPerSecond);
        host.stepFrames(2);
        EXPECT_EQ(offlineOfferShown(*session), c.offer);
    }
}

}  // namespace
