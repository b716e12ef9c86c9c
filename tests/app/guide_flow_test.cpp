/*
 * Plays the tutorial on a real GameSession in this process, with SessionScriptHost stepping time
 * and tapping nodes by path. A test waits for the hand to show, checks that it lies over the right
 * element, taps it and then reads the outcome from Data and the scene. Progress lives in
 * Data::userData.guide and in the save folder, so calling start() again without removing the
 * folder acts as a restart of the game. The last test needs no session and checks only the text
 * helpers of the speech bubble.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>

#include "app/GameSession.h"
#include "app/automation/SessionScriptHost.h"
#include "config/Config.h"
#include "data/Data.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "ui/guide/Com_GuideItem.h"
#include "ui/guide/Pre_GuideHero.h"
#include "ui/guide/Pre_GuideMain.h"
#include "ui/guide/TextWrap.h"

namespace {

constexpr int kStepsPerSecond = 30;
const std::string kGuide = "Canvas/GuideLayer/Pre_GuideMain";
const std::string kIsland1 = "Canvas/Scroll/content/world/island_1";

/// The shipped game on a scratch save, restartable on the same save.
class Tutorial : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    void TearDown() override {
        // The host was built on a reference to the session, so it goes first.
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }
    // Also serves as a restart: the old host and session are destroyed before a new session opens
    // the same folder. A failed ASSERT in here leaves only this helper, not the test that called
    // it.
    void start(bool skip = false) {
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        options.skipTutorial = skip;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        host = std::make_unique<SessionScriptHost>(*session, kStepsPerSecond);
        host->stepFrames(1);
    }
    /// A node by its script path ("Canvas/..." names the scene root itself).
    engine::Node* node(const std::string& path) const {
        // Cuts off the length of "Canvas/" without looking at it, so each path passed in has to
        // begin with that prefix.
        return session->scene().root().find(path.substr(std::string("Canvas/").size()));
    }
    // False for a node that does not exist as well as for a hidden one, so
    // EXPECT_FALSE(active(...)) also holds once the node is gone.
    bool active(const std::string& path) const {
        engine::Node* n = node(path);
        return n && n->activeInHierarchy();
    }
    Pre_GuideMain* guide() const { return Pre_GuideMain::current(); }
    /// Plays until the hand shows (or `seconds` pass); whether it showed.
    bool waitForHand(double seconds) {
        // Looks before it advances, so a hand that is already up costs no game time. The check
        // after the loop covers the last half second played.
        for (double t = 0; t < seconds; t += 0.5) {
            if (active(kGuide + "/handArea")) return true;
            host->advance(0.5);
        }
        return active(kGuide + "/handArea");
    }
    /// The hand's tappable area covers the centre of the element it is meant for.
    void expectHandOver(const std::string& target) const {
        engine::Node* area = node(kGuide + "/handArea");
        engine::Node* aim = node(target);
        ASSERT_TRUE(area && aim) << target;
        // The distance between the two positions may be at most half the area's size on each axis.
        // An area 100 wide at x 200 accepts a target from x 150 to 250.
        const engine::Vec2 a = area->worldPosition(), t = aim->worldPosition(), size = area->size();
        EXPECT_LE(std::abs(a.x - t.x), size.x / 2) << target;
        EXPECT_LE(std::abs(a.y - t.y), size.y / 2) << target;
    }
    bool tapHand() { return host->tap(kGuide + "/handArea"); }

    // The process id keeps test programs that run side by side out of each other's save. Within
    // one process the tests share this path, so TearDown has to remove it.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-guide-test-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionScriptHost> host;
};

TEST_F(Tutorial, ANewPlayerIsLedByTheHandFromTheLockedIslandToTheFirstDelivery) {
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(Data::userData.guide, 1);
    // Read before the first tap, so that the price of the unlock can be told from the difference.
    // With 500 coins and a price of 100, exactly 400 must be left.
    const double startCoin = Data::gameData.coin;

    ASSERT_TRUE(waitForHand(20));
    EXPECT_EQ(guide()->step, 2);
    expectHandOver(kIsland1 + "/Pre_Lock/unlockRoot/btn_unlockIsland");
    ASSERT_TRUE(tapHand());
    host->advance(1);
    ASSERT_EQ(Data::gameData.islandList.size(), 1u);
    const double unlockCost = Config::Island::get(Data::gameData.islandList[0].id)->unlockCosts[0].num;
    EXPECT_EQ(Data::gameData.coin, startCoin - unlockCost) << "the guide pays the unlock once";

    ASSERT_TRUE(waitForHand(20));
    EXPECT_EQ(guide()->step, 5);
    expectHandOver(kIsland1 + "/btn_dispatchWorker");
    ASSERT_TRUE(tapHand());
    host->advance(1);
    EXPECT_FALSE(active(kGuide + "/dialog")) << "no dialog while the worker walks";

    // The limit is far longer than for the other steps because the worker has to pick and the boat
    // has to deliver before the hand comes back.
    ASSERT_TRUE(waitForHand(90));
    EXPECT_EQ(guide()->step, 8);
    EXPECT_GT(Data::gameData.coin, startCoin - unlockCost) << "the first boat paid for the first basket";
    expectHandOver(kIsland1 + "/btnPanel");
    ASSERT_TRUE(tapHand());
    host->advance(1);

    const std::string panel = "Canvas/PanelLayer/Pre_IslandLevelUp";
    ASSERT_TRUE(waitForHand(10));
    EXPECT_EQ(guide()->step, 9);
    // If the panel node is missing, the hand steps are still played and only the checks on the
    // panel itself are left out.
    const bool panelShipped = node(panel) != nullptr;  // the island panel opens through the world's hook
    if (panelShipped) {
        expectHandOver(panel + "/root/sheet/fruitPrice/btnLevelUp");
    }
    ASSERT_TRUE(tapHand());
    host->advance(1);
    if (panelShipped) {
        ASSERT_FALSE(Data::gameData.islandList.empty());
        // The level is 2 after one tap.
        EXPECT_EQ(Data::gameData.islandList[0].fruitPriceLv, 2) << "the hand bought a fruit price level";
    }
    ASSERT_TRUE(waitForHand(10));
    EXPECT_EQ(guide()->step, 10);
    if (panelShipped) {
        expectHandOver(panel + "/root/sheet/btnClose");
    }
    ASSERT_TRUE(tapHand());
    host->advance(2);
    if (panelShipped) {
        EXPECT_FALSE(active(panel));
    }
    host->advance(8);  // the last words count down; the next touch ends the tutorial
    ASSERT_TRUE(host->tap("Canvas/Pre_Home/top/shade"));
    host->stepFrames(2);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_EQ(Data::userData.guide, 102);
}

TEST_F(Tutorial, ATapWhileTypingShowsTheWholeTextAndTheNextTapMovesOn) {
    auto* item = node(kGuide + "/dialog")->getComponent<Com_GuideItem>();
    ASSERT_NE(item, nullptr);
    // A short wait leaves the first row partly typed. The typing() check confirms it, since a tap
    // on a finished row would move on at once.
    host->advance(0.3);
    ASSERT_TRUE(item->typing());
    ASSERT_TRUE(host->tap(kGuide + "/bg"));
    EXPECT_FALSE(item->typing());
    EXPECT_EQ(guide()->stepId, 1) << "the first tap only finished the typing";
    EXPECT_NE(item->shownText().find("Orchard Isles"), std::string::npos);
    ASSERT_TRUE(host->tap(kGuide + "/bg"));
    EXPECT_EQ(guide()->stepId, 2);
    EXPECT_TRUE(item->typing()) << "the next row types from its start";
}

TEST_F(Tutorial, TheCountdownMovesOnByItselfButARowThatNeedsTheHandWaits) {
    // Six seconds without a single tap are enough for the first row to give way to the second.
    host->advance(1.8 + 4 + 0.2);
    EXPECT_EQ(guide()->stepId, 2);
    ASSERT_TRUE(waitForHand(20));
    const int row = guide()->stepId;
    // Ten seconds is longer than the six that moved the first row on, and the tap on the
    // background comes on top. Neither may change a row that waits for the hand.
    host->advance(10);
    ASSERT_TRUE(host->tap(kGuide + "/bg"));
    EXPECT_EQ(guide()->stepId, row) << "only the hand area moves a hand row on";
    // The hand was never tapped, so nothing has been unlocked.
    EXPECT_TRUE(Data::gameData.islandList.empty());
}

TEST_F(Tutorial, SkippingAtAnyStepOpensTheFirstIslandOnceAndStartsTheHeroGuide) {
    struct Case {
        const char* name;
        int handTaps;  // hand steps done before the skip
    };
    for (const Case c :
         {Case{"at the first row", 0}, Case{"after the unlock", 1}, Case{"after the worker", 2}}) {
        SCOPED_TRACE(c.name);
        // Removes what the fixture or the case before it saved, so that start() meets a new player
        // each time.
        std::filesystem::remove_all(dir);
        start();
        // Taken before any hand tap. In the first case the skip itself pays for the island; in the
        // others the first tap has paid already, and a second payment by the skip would show in
        // the final sum.
        const double startCoin = Data::gameData.coin;
        for (int i = 0; i < c.handTaps; ++i) {
            ASSERT_TRUE(waitForHand(30));
            ASSERT_TRUE(tapHand());
            host->advance(1);
        }
        // The skip button is tapped directly, whether or not the hand is up.
        ASSERT_TRUE(host->tap(kGuide + "/btnSkip"));
        host->stepFrames(2);
        EXPECT_EQ(guide(), nullptr);
        EXPECT_FALSE(active(kGuide));
        EXPECT_EQ(Data::userData.guide, 102);
        ASSERT_NE(Pre_GuideHero::instance(), nullptr) << "the hero guide waits, hidden";
        EXPECT_FALSE(active("Canvas/GuideLayer/Pre_GuideHero/bg"));
        ASSERT_EQ(Data::gameData.islandList.size(), 1u);
        const double unlockCost = Config::Island::get(Data::gameData.islandList[0].id)->unlockCosts[0].num;
        EXPECT_EQ(Data::gameData.coin, startCoin - unlockCost) << "the unlock is paid exactly once";
    }
}

TEST_F(Tutorial, ARestartBeginsAnUnfinishedGuideAgainAndKeepsAFinishedOnesProgress) {
    ASSERT_TRUE(waitForHand(20));
    ASSERT_TRUE(tapHand());
    host->advance(1);
    ASSERT_FALSE(Data::gameData.islandList.empty());
    // The folder is kept this time, so the session loads the save of the half-played guide. The
    // island bought with the hand is gone as well, because the guide begins again from its first
    // row.
    start();
    EXPECT_EQ(Data::userData.guide, 1) << "an unfinished guide starts again";
    EXPECT_TRUE(Data::gameData.islandList.empty());
    ASSERT_NE(guide(), nullptr);

    ASSERT_TRUE(host->tap(kGuide + "/btnSkip"));
    host->stepFrames(2);
    // Read after the skip has paid for the island, so the comparison after the restart would
    // reveal a second payment.
    const double coin = Data::gameData.coin;
    start();
    EXPECT_EQ(guide(), nullptr) << "a finished main guide never comes back";
    EXPECT_EQ(Data::userData.guide, 102);
    ASSERT_EQ(Data::gameData.islandList.size(), 1u) << "the island stays open after a restart";
    EXPECT_EQ(Data::gameData.coin, coin);
    EXPECT_NE(Pre_GuideHero::instance(), nullptr);
}

TEST_F(Tutorial, TheSkipOptionFinishesTheMainGuideAtBoot) {
    // SetUp has already booted a game without the option; its save is removed so that start(true)
    // begins as a first launch.
    std::filesystem::remove_all(dir);
    start(true);
    host->stepFrames(2);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_EQ(Data::userData.guide, 102);
    EXPECT_EQ(Data::gameData.islandList.size(), 1u);
}

TEST_F(Tutorial, APlayerWhoOwnsAHeroNeverSeesTheHeroGuide) {
    ASSERT_TRUE(host->tap(kGuide + "/btnSkip"));
    host->stepFrames(2);
    ASSERT_NE(Pre_GuideHero::instance(), nullptr);
    // The hero goes straight into the data, and showGuideStep() then makes the waiting guide look
    // again. It closes itself and leaves the guide value at 999 in place of 102.
    Data::gameData.heroList.push_back({Config::data->Hero.front().id, 1, -1});
    Data::saveGameData(false);
    Pre_GuideHero::instance()->showGuideStep();
    host->stepFrames(2);
    EXPECT_EQ(Pre_GuideHero::instance(), nullptr);
    EXPECT_EQ(Data::userData.guide, 999);
    start();
    EXPECT_EQ(Pre_GuideHero::instance(), nullptr) << "finished for good";
}

TEST(GuideText, TypingCountsCharactersAndWrappingKeepsLinesInsideTheBubble) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* firstTwo;
    };
    // Characters are counted, not bytes: the four Chinese characters take twelve bytes in UTF-8
    // but count as 4, and the mixed text counts as 3. A cut by bytes could split a character.
    for (const Case c :
         {Case{"Hello", 5, "He"}, Case{"欢迎来到", 4, "欢迎"}, Case{"a果b", 3, "a果"}, Case{"", 0, ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Com_GuideItem::characterCount(c.text), c.count);
        EXPECT_EQ(Com_GuideItem::leadingCharacters(c.text, 2), c.firstTwo);
        // Asking for more characters than there are returns the whole text.
        EXPECT_EQ(Com_GuideItem::leadingCharacters(c.text, 99), c.text);
    }
    // The sentence is too long for one line, so it must contain a break, and the space at the
    // break must not stay at the end of the line.
    const std::string en =
        wrapText("Every island grows its own fruit. Workers pick it, boats carry it off.", 34, 400);
    EXPECT_NE(en.find('\n'), std::string::npos);
    EXPECT_EQ(en.find(" \n"), std::string::npos) << "no trailing spaces";
    // This text has no spaces at all, so a wrapper that broke only at spaces would leave it on one
    // line.
    const std::string zh =
        wrapText("每座岛屿都有自己的水果。工人采摘，船只运走，每一箱都能换来金币。", 34, 400);
    EXPECT_NE(zh.find('\n'), std::string::npos) << "Chinese breaks between characters";
    EXPECT_EQ(wrapText("short", 34, 400), "short");
}

}  // namespace
