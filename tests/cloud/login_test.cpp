/*
 * Runs the sign-in flow against fakes for the account service, the stores, the game account and
 * the database. A start uses a remembered pair if there is one; otherwise it takes the device's
 * email, creates an account and falls back to signing in when that email is taken. Success stores
 * the pair, passes on the uid and opens the database, which binding a game account later writes
 * to. Answers come over frames, so a test starts an attempt and then runs frames. The services
 * point into the fixture and read its members when called, so a test can change them between
 * attempts.
 */
#include <gtest/gtest.h>

#include "CloudTestSupport.h"
#include "cloud/Database.h"
#include "cloud/Login.h"
#include "engine/platform/CredentialStore.h"
#include "framework/LogCapture.h"

namespace {

using Outcome = AccountResult::Outcome;

class LoginTest : public CloudTest {
  protected:
    Login::Services wiring() {
        Login::Services s;
        s.account = &account;
        s.credentials = &credentials;
        s.settings = &services.settings;
        s.gameAccount = &gameAccount;
        s.database = &database;
        // Answers within the call itself, so the check adds no waiting; the counter shows how many
        // attempts asked.
        s.checkDependencies = [this](std::function<void(bool)> done) {
            ++dependencyChecks;
            done(dependenciesAvailable);
        };
        s.deviceEmail = [this] { return deviceEmail; };
        // Counts up before use, so the first password is "random-1". The number tells a reused
        // password from a new one, and the fixed text can be searched for in the log.
        s.newPassword = [this] { return "random-" + std::to_string(++passwordsMade); };
        s.setUid = [this](const std::string& uid) { uidSet = uid; };
        s.showTip = [this](const std::string& text) { tips.push_back(text); };
        return s;
    }

    /// Starts a sign-in and runs frames until it reports; "success", "failure" or "none".
    std::string startAndWait(Login& login) {
        std::string result = "none";
        login.start([&] { result = "success"; }, [&] { result = "failure"; });
        // The limit of 20 ends the wait for an attempt that never reports; the result is then
        // "none", which matches no expected value.
        runUntil([&] { return result != "none"; }, 20);
        return result;
    }

    FakeAccountService account;
    engine::MemoryCredentialStore credentials;
    FakeGameAccount gameAccount;
    RecordingDatabase db;
    // Has to stay below db, because members are built in the order of declaration and this one is
    // built from db.
    Database database{db};
    bool dependenciesAvailable = true;
    int dependencyChecks = 0;
    int passwordsMade = 0;
    std::string deviceEmail = "0123abcd@players.test";
    std::string uidSet;
    std::vector<std::string> tips;
};

}  // namespace

TEST_F(LoginTest, SignInPaths) {
    struct Case {
        const char* name;
        // Both halves in the credential store, which lets a start go on without the device's
        // email.
        std::optional<std::pair<std::string, std::string>> storedPair;
        // A password with no email beside it: what a create leaves behind when it did not end in a
        // sign-in.
        std::optional<std::string> storedPasswordOnly;
        // Both halves in the plain settings store. A start must use them, move them to the
        // credential store and remove them here.
        std::optional<std::pair<std::string, std::string>> legacyPlainPair;
        // Whether the account service already has a user. It saves the request only together with
        // a stored pair; alone it still leads to a create.
        bool currentUser;
        bool dependencies;
        // Empty stands for a device that has no identifier. The rows with a remembered pair leave
        // it empty as well, which shows that they do not depend on it.
        std::string deviceEmail;
        FakeAccountService::Outcome create;
        FakeAccountService::Outcome signIn;
        std::string expected;
        int creates;
        int signIns;
        std::string passwordUsed;  // of the last request; "" when none was made
    };
    const FakeAccountService::Outcome ok{Outcome::Success, ""};
    // This and the next value are both plain failures, and only the message differs. The text
    // about the email being in use is what turns a failed create into a sign-in; with another
    // message the attempt ends.
    const FakeAccountService::Outcome exists{Outcome::Failed, "the email address is already in use"};
    const FakeAccountService::Outcome refused{Outcome::Failed, "invalid login"};
    const FakeAccountService::Outcome cancelled{Outcome::Cancelled, ""};
    const std::pair<std::string, std::string> pair{"0123abcd@players.test", "kept-password"};
    // The two numbers near the end of a row trace its path. For the reinstall row they are 1 and
    // 1: the create is refused because the email is taken, then the sign-in goes out with the same
    // "kept-password". For a first start they are 1 and 0, as a successful create needs no sign-in
    // after it.
    const std::vector<Case> cases = {
        {"first start on a new device",
         {},
         {},
         {},
         false,
         true,
         "0123abcd@players.test",
         ok,
         ok,
         "success",
         1,
         0,
         "random-1"},
        // The password outlived the data wipe in the credential store; the account exists already.
        {"reinstall: create says already, sign in with the same pair",
         {},
         "kept-password",
         {},
         false,
         true,
         "0123abcd@players.test",
         exists,
         ok,
         "success",
         1,
         1,
         "kept-password"},
        {"remembered pair and a current user: no request",
         pair,
         {},
         {},
         true,
         true,
         "",
         ok,
         ok,
         "success",
         0,
         0,
         ""},
        {"remembered pair, no current user: sign in",
         pair,
         {},
         {},
         false,
         true,
         "",
         ok,
         ok,
         "success",
         0,
         1,
         "kept-password"},
        {"current user but no pair: the device path",
         {},
         {},
         {},
         true,
         true,
         "0123abcd@players.test",
         ok,
         ok,
         "success",
         1,
         0,
         "random-1"},
        {"pair left in the plain store by an earlier install",
         {},
         {},
         pair,
         false,
         true,
         "",
         ok,
         ok,
         "success",
         0,
         1,
         "kept-password"},
        {"create fails for another reason",
         {},
         {},
         {},
         false,
         true,
         "0123abcd@players.test",
         refused,
         ok,
         "failure",
         1,
         0,
         "random-1"},
        {"create cancelled",
         {},
         {},
         {},
         false,
         true,
         "0123abcd@players.test",
         cancelled,
         ok,
         "failure",
         1,
         0,
         "random-1"},
        {"sign-in refused", pair, {}, {}, false, true, "", ok, refused, "failure", 0, 1, "kept-password"},
        {"platform not available",
         {},
         {},
         {},
         false,
         false,
         "0123abcd@players.test",
         ok,
         ok,
         "failure",
         0,
         0,
         ""},
        {"a device without an identifier", {}, {}, {}, false, true, "", ok, ok, "failure", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so what an earlier row may have left is set back first. The
        // password counter matters too: without its reset the second row to make a password would
        // get "random-2" where "random-1" is expected.
        MainLoop::reset();
        account = FakeAccountService();
        credentials = engine::MemoryCredentialStore();
        services.settings.remove(Login::CacheKey_UserAccount);
        services.settings.remove(Login::CacheKey_UserPassword);
        uidSet.clear();
        passwordsMade = 0;
        if (c.storedPair) {
            credentials.set(Login::CacheKey_UserAccount, c.storedPair->first);
            credentials.set(Login::CacheKey_UserPassword, c.storedPair->second);
        }
        if (c.storedPasswordOnly) credentials.set(Login::CacheKey_UserPassword, *c.storedPasswordOnly);
        if (c.legacyPlainPair) {
            services.settings.setString(Login::CacheKey_UserAccount, c.legacyPlainPair->first);
            services.settings.setString(Login::CacheKey_UserPassword, c.legacyPlainPair->second);
        }
        // Must come after the account was replaced above, which would otherwise wipe this user
        // again.
        if (c.currentUser) account.user = AccountUser{"uid-1"};
        dependenciesAvailable = c.dependencies;
        deviceEmail = c.deviceEmail;
        account.createOutcome = c.create;
        account.signInOutcome = c.signIn;

        // A Database for this row alone. The fixture's own could still be open from a successful
        // row, and isOpen() would then say nothing about a failed one.
        Database db2(db);
        Login::Services s = wiring();
        s.database = &db2;
        Login login(s);
        EXPECT_EQ(startAndWait(login), c.expected);
        EXPECT_EQ(account.creates, c.creates);
        EXPECT_EQ(account.signIns, c.signIns);
        if (!c.passwordUsed.empty()) {
            // Stops the test before back() is called on an empty vector, which is undefined.
            ASSERT_FALSE(account.pairsSeen.empty());
            EXPECT_EQ(account.pairsSeen.back().second, c.passwordUsed);
        }
        // The login state, the open database and the passed-on uid must agree: a success brings
        // all three, a failure none of them.
        EXPECT_EQ(login.isLogin(), c.expected == "success");
        EXPECT_EQ(db2.isOpen(), c.expected == "success");
        EXPECT_EQ(uidSet, c.expected == "success" ? "uid-1" : "");
        EXPECT_FALSE(login.attemptPending());
        // The plain store never keeps the pair, whatever happened.
        EXPECT_FALSE(services.settings.has(Login::CacheKey_UserAccount));
        EXPECT_FALSE(services.settings.has(Login::CacheKey_UserPassword));
        // Checked for successes only, because a failed create may rightly leave the password in
        // the store without an email.
        if (c.expected == "success") {
            EXPECT_TRUE(credentials.get(Login::CacheKey_UserAccount).has_value());
            EXPECT_TRUE(credentials.get(Login::CacheKey_UserPassword).has_value());
        }
    }
}

TEST_F(LoginTest, APasswordIsKeptBeforeTheCreateSoALostReplyDoesNotLoseTheAccount) {
    // The message is not the one about a used email, so the attempt ends here without trying to
    // sign in.
    account.createOutcome = {Outcome::Failed, "Couldn't connect to server"};
    Login login(wiring());
    EXPECT_EQ(startAndWait(login), "failure");
    EXPECT_EQ(credentials.get(Login::CacheKey_UserPassword), "random-1");
    EXPECT_FALSE(credentials.get(Login::CacheKey_UserAccount)) << "the e-mail joins only once signed in";
    // The server made the account after all; the next attempt reuses the same password.
    account.createOutcome = {Outcome::Failed, "the email address is already in use"};
    EXPECT_EQ(startAndWait(login), "success");
    // Still 1: the second attempt read "random-1" back from the store. A new "random-2" would not
    // fit the account that the first create had made.
    EXPECT_EQ(passwordsMade, 1);
    EXPECT_EQ(account.pairsSeen.back(), (std::pair<std::string, std::string>{deviceEmail, "random-1"}));
}

TEST_F(LoginTest, ARetryAfterAFailureSkipsTheDependencyCheckAndReachesTheNewCallbacks) {
    account.createOutcome = {Outcome::Failed, "server busy"};
    Login login(wiring());
    EXPECT_EQ(startAndWait(login), "failure");
    EXPECT_EQ(dependencyChecks, 1);
    account.createOutcome = {Outcome::Success, ""};
    EXPECT_EQ(startAndWait(login), "success");
    // The count stays at 1 because the same Login remembers that the check passed. The "success"
    // above can only come from the second pair of callbacks, as each startAndWait has its own
    // result.
    EXPECT_EQ(dependencyChecks, 1);
    EXPECT_TRUE(login.isLogin());
}

TEST_F(LoginTest, ANewStartReplacesThePendingCallbacksAndALaterReportInvokesNothing) {
    // Keeps the creates unanswered until answerPending(), so that two attempts can be open at
    // once.
    account.holdAnswers = true;
    Login login(wiring());
    int first = 0;
    int second = 0;
    // Both callbacks of an attempt raise the same counter, so a report shows up whether it is a
    // success or a failure.
    login.start([&] { ++first; }, [&] { ++first; });
    frames(3);
    ASSERT_EQ(account.creates, 1);
    // The second start does not wait for the first one to finish; it sends its own create, hence
    // the 2 below.
    login.start([&] { ++second; }, [&] { ++second; });
    frames(3);
    ASSERT_EQ(account.creates, 2);
    account.answerPending();  // both attempts answer
    frames(10);
    EXPECT_EQ(first, 0);
    // Two answers come in but one report goes out: once the callbacks have been used, the other
    // answer finds none to call.
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(login.isLogin());
}

TEST_F(LoginTest, BindingSignsTheGameAccountOutFirstAndWritesThePlayerId) {
    Login login(wiring());
    ASSERT_EQ(startAndWait(login), "success");
    // With a game account already signed in, binding has to sign it out before it prompts, which
    // gives the one sign-out and one prompt below.
    gameAccount.signedIn = true;
    bool bound = false;
    login.bindPlayAccount([&] { bound = true; });
    frames(5);
    EXPECT_EQ(gameAccount.signOuts, 1);
    EXPECT_EQ(gameAccount.prompts, 1);
    EXPECT_TRUE(bound);
    // The last part of the path is the uid from the sign-in, so binding depends on a sign-in that
    // has finished.
    EXPECT_EQ(db.countAt("AccountData/uid2pid/uid-1"), 1u);
    EXPECT_TRUE(tips.empty());
}

TEST_F(LoginTest, ARefusedBindingShowsTheTipAndWritesNothing) {
    Login login(wiring());
    ASSERT_EQ(startAndWait(login), "success");
    // Compared with the count from before the binding, not with 0, so that writes made during
    // sign-in do not matter.
    const std::size_t writesBefore = db.writes.size();
    gameAccount.nextAnswer = false;
    bool bound = false;
    login.bindPlayAccount([&] { bound = true; });
    frames(5);
    EXPECT_FALSE(bound);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_NE(tips[0].find("(False)"), std::string::npos);
    EXPECT_EQ(db.writes.size(), writesBefore);
}

TEST_F(LoginTest, ThePasswordIsNeverLogged) {
    LogCapture log;
    // Leads through the create, the branch for a used email and the refused sign-in, so the
    // password is in use on two requests and their failure paths while the log is captured.
    account.createOutcome = {Outcome::Failed, "the email address is already in use"};
    account.signInOutcome = {Outcome::Failed, "invalid login"};
    Login login(wiring());
    startAndWait(login);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("random-1"), std::string::npos) << line;
}
