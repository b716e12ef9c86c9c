/*
 * Boots the game several times on one save directory, choosing the device clock for each boot, and
 * checks when the offline offer opens. A case goes through playAt, which starts a session, steps
 * it into its first frames, looks for the offer panel and then plays on so that the save moves
 * forward. What one boot leaves in save.db is the input of the next, so the order of starts within
 * a test matters. The record helpers open the same database directly, between sessions, to read or
 * plant a user record.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <limits>

#include "app/GameSession.h"
#include "app/automation/SessionScriptHost.h"
#include "app/sim/TutorialSkip.h"
#include "data/Data.h"
#include "data/DataEnums.h"
#include "data/RecordJson.h"
#include "data/SeenTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace {

constexpr std::int64_t kStartMs = 1767225600000;  // a fixed local morning
constexpr std::int64_t kHourMs = 3600'000;
// One step is 100 ms of game time at this rate, so the two boot frames in playAt take 0.2 s.
constexpr int kStepsPerSecond = 10;

/// Starts of the shipped game on one save with the device clock wherever a case puts it.
class ClockRules : public ::testing::Test {
  protected:
    void TearDown() override {
        // The minimum level is static on the logger and start() raises it, so it goes back to Info
        // for the tests that follow in this process.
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

    /// One start at `atMs`, `playSeconds` of play; whether the offline offer opened at the boot.
    bool playAt(std::int64_t atMs, double playSeconds) {
        auto session = start(atMs);
        SessionScriptHost host(*session, kStepsPerSecond);
        host.stepFrames(2);
        // Read before the tutorial is skipped and time advances, so the result describes the boot
        // and not the play after it.
        const bool offered = offlineOfferShown(*session);
        finishMainTutorialAsSkipped();
        host.advance(playSeconds);
        return offered;
    }

    static bool offlineOfferShown(GameSession& session) {
        engine::Node* offer = session.scene().root().find("PanelLayer/Pre_Offline");
        // A panel that was never created and one that exists but is hidden both count as not
        // shown.
        return offer && offer->activeInHierarchy();
    }

    UserData storedUserRecord() {
        UserData user;
        auto opened = engine::SqliteSettingsStore::open(dir / "save.db");
        // A function that returns a value cannot use ASSERT, so a store that does not open marks
        // the test failed and a default record comes back.
        EXPECT_TRUE(opened.store);
        std::string error;
        if (opened.store) {
            EXPECT_TRUE(
                fromJson(opened.store->getString(CacheKeys::CacheKeys_UserData).value_or(""), user, error))
                << error;
        }
        return user;
    }

    void storeUserRecord(const UserData& user) {
        auto opened = engine::SqliteSettingsStore::open(dir / "save.db");
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->setString(CacheKeys::CacheKeys_UserData, toJson(user));
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-clock-test-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(ClockRules, AClockMovedForwardAndBackPaysItsAbsenceOnce) {
    struct Start {
        const char* what;
        std::int64_t atMs;
        bool offer;
    };
    // The highest time seen so far decides each row. The second start is 8 h past the first and
    // pays; the fourth and sixth land only seconds past what that start had already reached, so
    // they do not. The last one is at 11 h, about 3 h past the highest time, and pays again.
    const Start starts[] = {
        {"the first start", kStartMs, false},
        {"8 h later", kStartMs + 8 * kHourMs, true},
        {"the clock set back 8 h", kStartMs + 10'000, false},
        {"forward again to where it was", kStartMs + 8 * kHourMs + 20'000, false},
        {"back again", kStartMs + 30'000, false},
        {"forward again", kStartMs + 8 * kHourMs + 40'000, false},
        {"a real absence after the highest time seen", kStartMs + 8 * kHourMs + 3 * kHourMs, true},
    };
    // Cleared once before the loop, because all the starts must share one save.
    std::filesystem::remove_all(dir);
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(playAt(s.atMs, 5), s.offer);
    }
    auto opened = engine::SqliteSettingsStore::open(dir / "save.db");
    ASSERT_TRUE(opened.store);
    EXPECT_GE(opened.store->getInt(SeenTime::kKey, 0), kStartMs + 11 * kHourMs)
        << "the highest time is remembered";
}

TEST_F(ClockRules, AnImpossibleActivityTimeStartsTheGameWithNoOfflinePay) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Subtracting kMin from a current time does not fit in 64 bits, kMax lies far in the future
    // and -1 is just below zero.
    for (const std::int64_t activeTm : {kMin, kMax, std::int64_t{-1}}) {
        SCOPED_TRACE(activeTm);
        std::filesystem::remove_all(dir);
        playAt(kStartMs, 1);  // a player past the tutorial
        // The session inside playAt has ended by now, so this is the record it left behind,
        // changed and put back before the next boot.
        UserData user = storedUserRecord();
        user.activeTm = user.offlineTm = user.regTm = activeTm;
        storeUserRecord(user);
        const std::int64_t later = kStartMs + 5 * kHourMs;
        EXPECT_FALSE(playAt(later, 1)) << "no time away can be measured from it";
        const UserData after = storedUserRecord();
        EXPECT_GE(after.activeTm, later);
        EXPECT_GE(after.regTm, later) << "an impossible registration counts as now";
        EXPECT_LE(after.regTm, later + 1000) << "the boot's own first frame";
    }
}
