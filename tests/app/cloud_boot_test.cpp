/*
 * Boots the game headless inside the test process and checks how it behaves with no cloud server,
 * or with one that refuses each connection. The fixture holds one session at a time: boot creates
 * it on a scratch folder, play steps it at 60 frames per second, and the tests then read the
 * session, the static Login and Count objects and the captured log. The counters get their data
 * during the first stepped frame, so they are looked at only after one has been played.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/GameSession.h"
#include "cloud/CloudSettings.h"
#include "cloud/Count.h"
#include "cloud/Login.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/SettingsStore.h"
#include "framework/LogCapture.h"
#include "ui/Panels.h"

namespace {

namespace fs = std::filesystem;

/// The shipped game booted headless, offline or pointed at an address where nothing answers.
class CloudBoot : public ::testing::Test {
  protected:
    void TearDown() override {
        // The session ends before the folder that holds its save is deleted.
        session.reset();
        fs::remove_all(dir);
    }
    void boot(std::optional<std::string> cloudUrl) {
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        options.cloudUrl = std::move(cloudUrl);
        options.machineId = "boot-test-machine";
        // An in-memory store starts empty and keeps the test away from credentials kept on the
        // machine.
        options.credentialStore = [] { return std::make_unique<engine::MemoryCredentialStore>(); };
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
    }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) session->step(1.0f / 60.0f);
    }

    fs::path dir = fs::temp_directory_path() / ("orchard-cloud-boot-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
};

}  // namespace

TEST_F(CloudBoot, OfflineTheCountersStartWithTheGameRecordAndTheSignInReportsFailure) {
    // Created before the boot, so that lines logged during start-up are captured too.
    LogCapture log;
    boot(std::nullopt);
    EXPECT_EQ(session->cloud(), nullptr);
    EXPECT_EQ(Login::current(), nullptr);
    play(1);  // the boot
    EXPECT_NE(Count::instance().data(), nullptr) << "a new player is on day 1: counting";
    EXPECT_TRUE(log.contains("cloud: no server set (--cloud URL): playing offline"));
    EXPECT_TRUE(log.contains("登录失败"));
    // 600 frames are 10 s of game time, enough for a five-second upload to come round.
    play(600);
    EXPECT_FALSE(session->settings().has(Count::kDayKey)) << "no server, no day: nothing asked, nothing kept";
}

TEST_F(CloudBoot, AServerThatIsNotThereCostsNoFrameAndNoErrorDialog) {
    LogCapture log;
    // A port on loopback where nothing listens: every request is refused at once.
    boot(std::string("http://127.0.0.1:9"));
    ASSERT_NE(session->cloud(), nullptr);
    EXPECT_EQ(session->settings().getString(CloudSettings::kServerUrlKey), "http://127.0.0.1:9");
    // 12 s hold two full five-second periods, which gives the lower bound of 2 asks below; the
    // upper bound of 3 leaves room for one more at the edge.
    play(60 * 12);
    EXPECT_FALSE(Login::current()->isLogin());
    EXPECT_TRUE(log.contains("登录失败"));
    std::size_t dayAsks = 0;
    for (const auto& line : log.lines()) dayAsks += line == "请求失败:http://127.0.0.1:9/bjTm[0]";
    // One ask per five-second upload, no more: no storm of retries.
    EXPECT_GE(dayAsks, 2u);
    EXPECT_LE(dayAsks, 3u);
    // Slightly under 12, because 720 added steps of a rounded 1/60 need not sum to exactly 12.
    EXPECT_GT(session->scene().time(), 11.9);
}

TEST_F(CloudBoot, APanelOpenedInTheRunningGameIsCountedInTheUsageRecord) {
    boot(std::nullopt);
    play(1);
    ASSERT_NE(Count::instance().data(), nullptr);
    // Compared as a difference, so whatever was counted during the boot does not matter.
    const std::int32_t before = Count::instance().data()->adUserLevelUp.enterShow;
    Panels::open("Pre_UserLevelUp");
    play(2);
    ASSERT_NE(Panels::find("Pre_UserLevelUp"), nullptr);
    EXPECT_EQ(Count::instance().data()->adUserLevelUp.enterShow, before + 1);
}
