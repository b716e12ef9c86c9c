/*
 * Runs the game in the test process against a real cloud server process and checks sign-in,
 * uploads, access rules, an outage and the restoring of a save. boot pairs a save folder with a
 * credential folder, playUntil steps frames until a condition holds, and request, tokenOf and node
 * ask the server directly, so the game's view can be compared with what the server stored. Game
 * data, Login and Database are reached through statics, so one session lives at a time and those
 * statics belong to the latest boot. Upload outcomes are read from log lines, counted from the
 * start of each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "CloudServerProcess.h"
#include "app/GameSession.h"
#include "cloud/CloudHooks.h"
#include "cloud/CloudRestore.h"
#include "cloud/CloudServices.h"
#include "cloud/Database.h"
#include "cloud/Login.h"
#include "data/Data.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/Log.h"
#include "framework/LogCapture.h"

namespace {

/// The server binary: the one this build made, or one named by ORCHARD_CLOUD_SERVER in the
/// environment (a server built elsewhere); "" when there is none.
std::string serverBinary() {
    // The environment wins over the path set at build time; a variable that is set but empty
    // counts as unset.
    if (const char* path = std::getenv("ORCHARD_CLOUD_SERVER"); path && *path) return path;
#ifdef ORCHARD_CLOUD_SERVER
    return ORCHARD_CLOUD_SERVER;
#else
    return "";
#endif
}

namespace fs = std::filesystem;
using nlohmann::json;

/// The shipped game and the real server, each with scratch folders; a "machine" is a machine id and
/// a credential folder, an "install" a save folder.
class CloudEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string binary = serverBinary();
        // The skip leaves the test body unrun, but TearDown still runs; the pointers are empty
        // then and resetting them does nothing.
        if (binary.empty() || !fs::exists(binary)) GTEST_SKIP() << "orchard-cloud is not part of this build";
        // Every line is captured (the upload outcomes are information lines), none reaches the console.
        log = std::make_unique<LogCapture>();
        // Folders are named by process id, so one left by an earlier process with the same id is
        // cleared first.
        fs::remove_all(root);
        fs::create_directories(root);
        server = std::make_unique<CloudServerProcess>(binary, root / "server");
        std::string error;
        // Port 0 leaves the choice of port to the start; boot and request take the result from
        // url().
        ASSERT_TRUE(server->start(0, error)) << error;
    }
    void TearDown() override {
        // The session ends while its server still runs, the log capture outlives both, and the
        // folders go last, when nothing writes to them any more.
        session.reset();
        server.reset();
        log.reset();
        fs::remove_all(root);
    }

    /// Boots the game for `install` on `machine`, pointed at the server.
    void boot(const std::string& install, const std::string& machine) {
        // The old session must be gone before the next is built: both would use the same static
        // game state, and the new boot may reopen the same save folder.
        session.reset();
        GameSession::Options options;
        options.dataDir = root / ("install-" + install);
        options.seed = 1;
        options.cloudUrl = server->url();
        options.machineId = "machine-id-" + machine;
        // Install and machine vary separately: "first" and "second" on "m1" have two saves but
        // share one credentials.json.
        const fs::path credentials = root / ("machine-" + machine) / "credentials.json";
        // The path is captured by value, so the factory does not depend on a local of this
        // function.
        options.credentialStore = [credentials] {
            return std::make_unique<engine::FileCredentialStore>(credentials);
        };
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
    }

    /// Steps the game at 60 frames per second until `done` (giving the server real time between frames);
    /// false when it did not happen within `seconds` of game time.
    bool playUntil(const std::function<bool()>& done, double seconds = 20) {
        // The default 20 s are 1200 frames, which with the sleeps take at least 0.6 s of real
        // time. The condition is checked before each frame and once after the last, so one that
        // already holds costs no frame, and one that asks the server sends a request per frame.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && !done(); ++i) {
            session->step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    void play(double seconds) {
        // The condition never holds, so the whole time is played.
        playUntil([] { return false; }, seconds);
    }
    static bool signedIn() { return Login::current() && Login::current()->isLogin(); }

    /// One request straight to the server, outside the game (as another player would make it).
    engine::HttpAnswer request(engine::HttpCall::Method method, const std::string& path,
                               const std::string& body = {},
                               std::vector<std::pair<std::string, std::string>> headers = {}) {
        engine::CurlHttpClient client;
        engine::HttpCall call;
        call.method = method;
        call.url = server->url() + path;
        call.body = body;
        call.headers = std::move(headers);
        if (!body.empty()) call.headers.emplace_back("Content-Type", "application/json");
        std::optional<engine::HttpAnswer> answer;
        client.send(call, [&](const engine::HttpAnswer& a) { answer = a; });
        // The client is pumped until the callback has filled the answer. 20000 rounds of 1 ms give
        // up after 20 s or somewhat more, and a default answer comes back instead of a hang.
        for (int i = 0; i < 20000 && !answer; ++i) {
            client.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer.value_or(engine::HttpAnswer{});
    }

    /// Signs in with the pair the game kept for `machine` and returns the account's id token.
    std::string tokenOf(const std::string& machine) {
        // Opens the same file the game's credential store uses, so this works only after the game
        // has signed in on that machine.
        engine::FileCredentialStore kept(root / ("machine-" + machine) / "credentials.json");
        json body = {{"email", kept.get(Login::CacheKey_UserAccount).value_or("")},
                     {"password", kept.get(Login::CacheKey_UserPassword).value_or("")}};
        auto answer = request(engine::HttpCall::Method::Post, "/v1/accounts/signIn", body.dump());
        EXPECT_EQ(answer.status, 200) << answer.body;
        // Parsing without exceptions turns a body that is not JSON into a discarded value; that is
        // not an object, so the token comes back empty instead of the test throwing.
        json reply = json::parse(answer.body, nullptr, false);
        return reply.is_object() && reply.contains("idToken") ? reply["idToken"].get<std::string>() : "";
    }
    json node(const std::string& path, const std::string& token) {
        auto answer = request(engine::HttpCall::Method::Get, "/v1/db/" + path, {},
                              {{"Authorization", "Bearer " + token}});
        // A node that was never written reads as status 200 with null, which is what lets a test
        // poll for an upload. Any other status during a poll fails the test, even if a later poll
        // succeeds.
        EXPECT_EQ(answer.status, 200) << path << ": " << answer.body;
        return json::parse(answer.body, nullptr, false);
    }
    /// How often `line` was logged since the test began.
    std::size_t count(const std::string& line) const {
        std::size_t n = 0;
        // Whole lines are compared, so a line with extra text before or after does not count.
        for (const auto& l : log->lines()) n += l == line;
        return n;
    }
    // Returns -1 when there is no numeric coin, a value that none of the expected coin counts here
    // equals, so polling simply goes on.
    static double coinOf(const json& node) {
        return node.is_object() && node.contains("coin") && node["coin"].is_number()
                   ? node["coin"].get<double>()
                   : -1;
    }

    fs::path root = fs::temp_directory_path() / ("orchard-cloud-e2e-" + std::to_string(::getpid()));
    std::unique_ptr<CloudServerProcess> server;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<LogCapture> log;
};

}  // namespace

TEST_F(CloudEndToEnd, FirstStartMakesTheAccountAndASecondInstallFindsIt) {
    boot("first", "m1");
    ASSERT_TRUE(playUntil(signedIn)) << "the automatic sign-in never succeeded";
    // Kept as a copy, because Database::current() belongs to the other session after the second
    // boot.
    const std::string uid = Database::current()->uid();
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(Data::userData.uid, uid);
    // The uid change is a flagged save: the user record reaches the cloud as the local save wrote it.
    const std::string token = tokenOf("m1");
    ASSERT_TRUE(playUntil(
        [&] { return node("UserData/" + uid, token) == json::parse(Data::preSaveData_UserData); }, 5));
    Data::gameData.coin += 5;
    Data::saveGameData(true);
    ASSERT_TRUE(playUntil([&] { return coinOf(node("GameData/" + uid, token)) == Data::gameData.coin; }, 5));

    // A second install on the same machine: a fresh save, the same kept account.
    boot("second", "m1");
    ASSERT_TRUE(playUntil(signedIn));
    EXPECT_EQ(Database::current()->uid(), uid);
    EXPECT_EQ(Data::userData.uid, uid);
}

TEST_F(CloudEndToEnd, ABurstOfSavesIsOneUpload) {
    boot("burst", "m1");
    ASSERT_TRUE(playUntil(signedIn));
    // Signing in may already have caused uploads, so successes are counted from here.
    const std::size_t before = count("saveGameData succeeded.");
    Data::gameData.coin += 1;
    Data::saveGameData(true);
    ASSERT_TRUE(playUntil([&] { return count("saveGameData succeeded.") == before + 1; }, 5));
    // Ten changed saves within a second of that upload: all inside its 10-second window.
    for (int i = 0; i < 10; ++i) {
        Data::gameData.coin += 1;
        Data::saveGameData(true);
        play(0.1);
    }
    play(6);
    // One success for the single save and one for the ten that followed.
    EXPECT_EQ(count("saveGameData succeeded."), before + 2) << "the burst went out as one upload";
    const std::string uid = Database::current()->uid();
    // Each save in the burst added 1, so an upload with the text of the first would show a coin
    // count 9 too low.
    EXPECT_EQ(coinOf(node("GameData/" + uid, tokenOf("m1"))), Data::gameData.coin)
        << "the one upload carried the newest text";
}

TEST_F(CloudEndToEnd, AnAccountCannotWriteOrReadAnotherAccountsNodes) {
    boot("a", "ma");
    ASSERT_TRUE(playUntil(signedIn));
    const std::string uidA = Database::current()->uid();
    boot("b", "mb");
    ASSERT_TRUE(playUntil(signedIn));
    const std::string uidB = Database::current()->uid();
    ASSERT_NE(uidA, uidB);
    // The first machine's session has ended, but its credentials file remains, so its account can
    // still sign in here.
    const std::string tokenA = tokenOf("ma");
    const std::string tokenB = tokenOf("mb");
    // The record has to exist first; otherwise the comparison at the end would only set null
    // against null.
    ASSERT_TRUE(playUntil([&] { return node("UserData/" + uidB, tokenB).is_object(); }, 5));
    // The game is not stepped between this read and the comparison at the end.
    const json before = node("UserData/" + uidB, tokenB);

    // The uid follows a single folder, a date and a nested name, so ownership is checked for each
    // of these path shapes.
    const std::vector<std::string> nodes = {"UserData/" + uidB, "GameData/" + uidB,
                                            "CountData/2026-12-24/" + uidB, "AccountData/uid2pid/" + uidB};
    for (const std::string& path : nodes) {
        SCOPED_TRACE(path);
        auto write = request(engine::HttpCall::Method::Put, "/v1/db/" + path, R"({"coin":1e9})",
                             {{"Authorization", "Bearer " + tokenA}});
        EXPECT_EQ(write.status, 403) << write.body;
        auto read = request(engine::HttpCall::Method::Get, "/v1/db/" + path, {},
                            {{"Authorization", "Bearer " + tokenA}});
        EXPECT_EQ(read.status, 403) << read.body;
    }
    EXPECT_EQ(node("UserData/" + uidB, tokenB), before) << "nothing was stored";
    // This test never saves game data for the second account, so null shows that the refused write
    // created no node.
    EXPECT_TRUE(node("GameData/" + uidB, tokenB).is_null());
}

TEST_F(CloudEndToEnd, TheGameGoesOnWhileTheServerIsDownAndUploadsResumeAfter) {
    boot("outage", "m1");
    ASSERT_TRUE(playUntil(signedIn));
    // The running game keeps the URL it was booted with, so the server has to come back on the
    // same port.
    const int port = server->port();
    const std::size_t before = count("saveGameData succeeded.");
    server->stop();

    const double startedAt = session->scene().time();
    Data::gameData.coin += 1;
    Data::saveGameData(true);
    play(12);  // the failed upload and its window
    EXPECT_GT(session->scene().time(), startedAt + 11) << "frames kept coming";
    EXPECT_EQ(count("saveGameData succeeded."), before);
    bool failed = false;
    // Only the start of the line is matched, because the error text after it varies.
    for (const auto& line : log->lines()) failed = failed || line.rfind("saveGameData error: ", 0) == 0;
    EXPECT_TRUE(failed);

    std::string error;
    ASSERT_TRUE(server->start(port, error)) << error;
    // A new change gives the game something to upload. The final comparison covers both
    // increments, so the one made during the outage must arrive as well.
    Data::gameData.coin += 1;
    Data::saveGameData(true);
    ASSERT_TRUE(playUntil([&] { return count("saveGameData succeeded.") == before + 1; }, 10));
    // tokenOf signs in with the account made before the outage, so this also needs the server to
    // keep its accounts across a stop and start.
    EXPECT_EQ(coinOf(node("GameData/" + Database::current()->uid(), tokenOf("m1"))), Data::gameData.coin);
}

TEST_F(CloudEndToEnd, TheSameGameAccountOnANewMachineOffersItsSaveAndRestoresItOnlyWhenConfirmed) {
    // The player's typing, in place of the panel the game would open.
    PlayerCredentials typed{"player_one", "a-long-secret", true};
    // The credentials are captured by reference and read when the prompt comes, so setting
    // typed.create to false later changes what the second binding submits.
    auto typeIntoThePanel = [&] {
        CloudHooks::promptPlayerAccount = [&](const CloudHooks::Submit& submit) { submit(typed, nullptr); };
    };

    boot("old", "m-old");
    // Set after the boot, so that it replaces whatever prompt the starting game put in place.
    typeIntoThePanel();
    ASSERT_TRUE(playUntil(signedIn));
    const std::string oldUid = Database::current()->uid();
    Data::userData.guide = 999;  // past the tutorial, which would start a save afresh
    Data::saveUserData(true);
    Data::gameData.coin = 4242;
    Data::gameData.level = 3;
    Data::saveGameData(true);
    const std::string tokenOld = tokenOf("m-old");
    ASSERT_TRUE(playUntil([&] { return coinOf(node("GameData/" + oldUid, tokenOld)) == 4242; }, 5));
    // Allows 15 s because the uid change at sign-in may already have uploaded this record, and the
    // next upload then waits for the 10-second window to pass.
    ASSERT_TRUE(playUntil([&] { return node("UserData/" + oldUid, tokenOld).value("guide", 0) == 999; }, 15));
    bool bound = false;
    Login::current()->bindPlayAccount([&] { bound = true; });
    // The callback tells that the binding has ended, the log line that it succeeded. The log spans
    // both sessions, so the second binding waits for a count of 2.
    ASSERT_TRUE(playUntil([&] { return bound && count("bindAccount succeeded.") == 1; }, 5));

    boot("new", "m-new");
    typeIntoThePanel();
    ASSERT_TRUE(playUntil(signedIn));
    // A fresh credential folder gives this machine its own account, so a save found under the old
    // uid must come through the player account.
    ASSERT_NE(Database::current()->uid(), oldUid);
    typed.create = false;
    bound = false;
    Login::current()->bindPlayAccount([&] { bound = true; });
    ASSERT_TRUE(playUntil([&] { return bound && count("bindAccount succeeded.") == 2; }, 5));
    // The outer optional stays empty until the callback has run; an empty inner one means the
    // search ended with nothing to offer.
    std::optional<std::optional<CloudRestore::CloudCopy>> offer;
    session->cloud()->findRestoreOffer([&](const std::optional<CloudRestore::CloudCopy>& o) { offer = o; });
    ASSERT_TRUE(playUntil([&] { return offer.has_value(); }, 5));
    ASSERT_TRUE(offer->has_value()) << "the old machine's save is offered";
    EXPECT_EQ((*offer)->uid, oldUid);
    EXPECT_EQ((*offer)->progress.coin, 4242);
    EXPECT_EQ((*offer)->progress.level, 3);
    EXPECT_NE(CloudRestore::localProgress().coin, 4242) << "nothing was replaced by the offer itself";

    std::string error;
    // Must come before the next boot, which destroys the session that owns these settings. The
    // copy is put in place when the same install starts again, hence the same two names below.
    ASSERT_TRUE(CloudRestore::schedule(**offer, session->settings(), error)) << error;
    boot("new", "m-new");
    play(0.1);  // the boot
    EXPECT_EQ(Data::gameData.coin, 4242);
    EXPECT_EQ(Data::gameData.level, 3);
    ASSERT_TRUE(playUntil(signedIn));
    EXPECT_NE(Data::userData.uid, oldUid) << "this install goes on under its own account";
}
