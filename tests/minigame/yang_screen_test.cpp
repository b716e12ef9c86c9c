/*
 * Plays the card game's screen from outside: the harness boots the game, hands it a level
 * document, taps cells and buttons and lets time pass, and the tests then read the board, tray,
 * panels, stored settings and sound calls. The running screen is reached through
 * `Pre_YangGame::instance()`, so loops that open several screens first leave the old one and step
 * once before opening the next. A pick takes effect in two stages, at the tap and when the card
 * lands, and many checks sit deliberately between the two. Ad buttons unlock props, so those tests
 * wait for a ready advert before tapping.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "YangScreenHarness.h"
#include "boost/LocalAdProvider.h"
#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TimeHelper.h"
#include "minigame/Pre_Stars.h"
#include "minigame/YangPanels.h"
#include "minigame/YangPictures.h"
#include "minigame/YangSounds.h"
#include "ui/Pre_Home.h"
#include "ui/Tips.h"
#include "ui/UiView.h"

using namespace yang_test;

namespace {

class YangScreen : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a game
    // that did not boot.
    void SetUp() override { ASSERT_TRUE(h.bootGame()); }

    // Uses `EXPECT_TRUE` because the ASSERT macros need a void function. A null screen is
    // therefore still returned to the caller. Level 2 defaults to three cards for tests that stay
    // on level 1.
    Pre_YangGame* open(Formation level1, Formation level2 = openRows(3)) {
        Pre_YangGame* game = h.open(document(std::move(level1), std::move(level2)));
        EXPECT_TRUE(game);
        return game;
    }
    // Looks the tray up through the current instance on each call, so it stays right after a loop
    // has replaced the screen. A screen must be open.
    Com_CardSeatRoot& tray() { return *Pre_YangGame::instance()->seatRoot(); }
    /// Picks the board card lying at that cell by a tap on it.
    void pick(Pre_YangGameCard* card) {
        // Stops only this helper when the card is null; the calling test carries on.
        ASSERT_TRUE(card);
        // A card covers 8 by 8 cells from (`ix`, `iy`), so one cell further in is inside it: a
        // card at 8,0 is tapped at 9,1. If a higher card covers that cell, the tap takes the
        // higher card instead.
        h.tapCell(card->ix + 1, card->iy + 1);
    }
    // The index counts the cards still on the board. A pick removes its card from that list at
    // once, so calling this with 0 repeatedly takes one card after another, even without settling
    // in between.
    void pickNth(std::size_t i) { pick(Pre_YangGame::instance()->boardCards().at(i)); }
    engine::Node* adButton(int i) {
        return Pre_YangGame::instance()->adBtns.at(static_cast<std::size_t>(i)).get();
    }
    // Prop buttons are numbered one lower than the ad buttons that unlock them: ad button 1
    // reveals prop 0 and ad button 3 reveals prop 2. Ad button 0 adds a seat directly and has no
    // prop button.
    engine::Node* propButton(int i) {
        return Pre_YangGame::instance()->propBtns.at(static_cast<std::size_t>(i)).get();
    }
    // Needs both signs to agree, the darkened picture the player sees and the `onTop` flag that
    // the game keeps. A card with just one of the two counts as not covered.
    static bool covered(const Pre_YangGameCard& card) {
        return card.bg->getComponent<engine::Image>()->color().r < 0.6f && !card.onTop;
    }
    std::string text(engine::Node* n) { return n->getComponentInChildren<engine::Text>()->text(); }

    YangScreenHarness h;
};

TEST_F(YangScreen, OpeningDealsTheWarmUpAndShowsTheUnlockButtonsAndTheBanner) {
    Pre_YangGame* game = open(openRows(9), openRows(12));
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->boardCards().size(), 9u);
    EXPECT_EQ(game->shapeList.size(), static_cast<std::size_t>(YangPictures::count));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(adButton(i)->activeSelf()) << i;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(propButton(i)->activeSelf()) << i;
    EXPECT_TRUE(h.panel("Panel_DifficultyBox"));
    EXPECT_EQ(tray().seatNum, 7);
    EXPECT_FLOAT_EQ(tray().ox, -420);
    // Every picture of the deal comes in threes.
    std::map<int, int> counts;
    // Tallies the dealt cards by picture; a picture left with one or two cards could not be
    // cleared.
    for (Pre_YangGameCard* card : game->boardCards()) ++counts[card->shape];
    for (auto [shape, n] : counts) EXPECT_EQ(n % 3, 0) << shape;
    // The banner slides away by itself and the closed gift box takes its place.
    h.settle(3);
    EXPECT_FALSE(h.panel("Panel_DifficultyBox"));
    EXPECT_TRUE(game->giftBox->activeInHierarchy());
}

TEST_F(YangScreen, TodaysPlayCountStartsAtOneEachDay) {
    struct Case {
        std::optional<std::string> storedDay;
        int storedCount;
        int expected;
    };
    const std::string today = TimeHelper::getTodayStr();
    // With no stored day the count starts at 1, a stored 3 from today becomes 4, and a stored 5
    // from another day is dropped and starts again at 1.
    const Case cases[] = {{std::nullopt, 0, 1}, {today, 3, 4}, {"2000-01-01", 5, 1}};
    auto& store = GameServices::get().settings();
    for (const Case& c : cases) {
        // Both keys are removed first, because the values from the previous case would otherwise
        // hide the case where nothing is stored.
        store.remove(Pre_YangGame::CacheKey_yangPlayCountTodayDay);
        store.remove(Pre_YangGame::CacheKey_yangPlayCountToday);
        if (c.storedDay) {
            store.setString(Pre_YangGame::CacheKey_yangPlayCountTodayDay, *c.storedDay);
            store.setInt(Pre_YangGame::CacheKey_yangPlayCountToday, c.storedCount);
        }
        Pre_YangGame::countTodayPlay();
        EXPECT_EQ(Pre_YangGame::playCountToday(), c.expected) << c.storedDay.value_or("none");
        EXPECT_EQ(store.getString(Pre_YangGame::CacheKey_yangPlayCountTodayDay, ""), today);
    }
}

TEST_F(YangScreen, ACardIsDarkenedExactlyWhileAHigherCardSharesACellWithIt) {
    struct Case {
        const char* name;
        YanCard lower, upper;
        bool lowerCovered;
    };
    // Cards are 8 cells wide, so one at 0,0 spans cells 0 to 7. An upper card at 7,7 shares
    // exactly the corner cell 7,7, while one at ix 9 leaves column 8 empty. The last case overlaps
    // by four cells but on the same layer, which must not darken either card.
    const Case cases[] = {
        {"one shared cell", {0, 0, 0}, {1, 7, 7}, true},
        {"a gap of one cell", {0, 0, 0}, {1, 9, 0}, false},
        {"overlapping on one layer", {0, 0, 0}, {0, 4, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old screen goes away during the following step, so the step has to come before the
        // next `open`.
        if (Pre_YangGame* old = Pre_YangGame::instance()) old->leave();
        h.step();
        Formation f;
        f.shapeNum = 1;
        // The third card lies far from the other two and only brings the count to three, since a
        // formation whose card count is not a multiple of three is dropped.
        f.cards = {c.lower, c.upper, {0, 40, 60}};
        Pre_YangGame* game = open(f);
        Pre_YangGameCard* lower = cardAt(c.lower.ix, c.lower.iy);
        Pre_YangGameCard* upper = cardAt(c.upper.ix, c.upper.iy);
        ASSERT_TRUE(lower && upper);
        EXPECT_EQ(covered(*lower), c.lowerCovered);
        EXPECT_FALSE(covered(*upper));
        // The remaining checks need a covered card that can become free; the other two cases have
        // none.
        if (!c.lowerCovered) continue;
        // A tap on the shared cell takes the free card; the one under it is free again.
        EXPECT_EQ(game->getCardByIxIy(7, 7), upper);
        h.tapCell(7, 7);
        EXPECT_EQ(tray().cards().size(), 1u);
        EXPECT_EQ(tray().cards().front(), upper);
        EXPECT_FALSE(covered(*lower));
    }
}

TEST_F(YangScreen, ReleasingOnAnotherCellCancelsThePick) {
    Pre_YangGame* game = open(openRows(6));
    Pre_YangGameCard* first = game->boardCards().front();
    // Half a unit is added to hit the middle of a cell: 1.5 units is the centre of cell 1. The y
    // value is negative because rows run downwards while the layer's y axis points up.
    const engine::Vec2 on = game->cardLayer->localToWorld().apply({game->unit * 1.5f, -game->unit * 1.5f});
    // Cell 9 cannot belong to the card pressed at cell 1, since a card spans just 8 cells.
    const engine::Vec2 off = game->cardLayer->localToWorld().apply({game->unit * 9.5f, -game->unit * 1.5f});
    h.input->down(on);
    // Press and release get a frame each, so the state in between can be checked: the pressed card
    // is remembered and lifted into the move layer, but it has not been picked yet.
    h.step();
    EXPECT_EQ(game->touch()->touchDownCard.get(), first);
    EXPECT_EQ(first->node().parent(), game->cardMoveLayer.get());
    h.input->up(off);
    h.step();
    EXPECT_FALSE(game->touch()->touchDownCard.get());
    // Besides forgetting the card, a cancelled pick must return it to the layer it came from.
    EXPECT_EQ(first->node().parent(), game->cardLayer.get());
    EXPECT_TRUE(tray().empty());
    EXPECT_EQ(game->boardCards().size(), 6u);
}

TEST_F(YangScreen, APickLiesBesideItsKindAndATripleVanishesJustAfterItLands) {
    struct Case {
        std::vector<int> picks;
        std::vector<int> atPick;   // the tray as the last card flies in
        std::vector<int> settled;  // after it landed and a triple vanished
    };
    // In the last case the tray grows as 2, then 2 3, then 2 2 3, then 2 2 3 4. The fifth card
    // joins the other twos, giving 2 2 2 3 4, and once it lands the triple goes and 3 4 remain.
    const Case cases[] = {
        {{0, 1, 1, 1}, {0, 1, 1, 1}, {0}},
        {{0, 1, 0}, {0, 0, 1}, {0, 0, 1}},
        {{2, 3, 2, 4, 2}, {2, 2, 2, 3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        if (Pre_YangGame* old = Pre_YangGame::instance()) old->leave();
        h.step();
        Pre_YangGame* game = open(openRows(21));
        // Gives the first board cards the pictures listed in the case, so picking them in board
        // order plays exactly that sequence.
        setShapes(c.picks);
        // A copy is needed because picks shorten the screen's own list while the loop still
        // indexes by the original order.
        std::vector<Pre_YangGameCard*> cards = game->boardCards();
        for (std::size_t i = 0; i < c.picks.size(); ++i) {
            if (i + 1 < c.picks.size()) {
                pick(cards[i]);
                h.settle();
            }
        }
        // The last pick is kept out of the loop's settling, so the tray can be read while the card
        // is still flying and the triple is still complete.
        pick(cards[c.picks.size() - 1]);
        EXPECT_EQ(trayShapes(), c.atPick);
        h.settle();
        EXPECT_EQ(trayShapes(), c.settled);
        for (std::size_t i = 0; i < tray().cards().size(); ++i) {
            // The cards left after a triple must have closed the gap: card i has to stand at seat
            // i, not where it stood before.
            const engine::Vec3 at = tray().cards()[i]->node().localPosition();
            EXPECT_FLOAT_EQ(at.x, tray().seatPosition(static_cast<int>(i)).x);
        }
    }
}

TEST_F(YangScreen, TheTripleWaitsUntilItsCardHasLandedAndLeavesStars) {
    Pre_YangGame* game = open(openRows(21));
    setShapes({5, 5, 5});
    // Three equal pictures make the third pick complete a triple. The first two are landed before
    // it, so the third card is the one still in the air when the tray is checked.
    pickNth(0);
    pickNth(0);
    h.settle();
    pickNth(0);
    EXPECT_EQ(tray().cards().size(), 3u);
    h.step(2);
    EXPECT_EQ(tray().cards().size(), 3u) << "still flying";
    h.settle();
    EXPECT_TRUE(tray().empty());
    EXPECT_TRUE(game->seatLayer->find("Pre_Stars"));
    // The burst hides itself and waits for the next triple.
    h.settle(3);
    // The burst goes back to a pool for reuse, so the pool must hold at least one by now.
    EXPECT_GE(Pre_Stars::pooled(), 1u);
}

TEST_F(YangScreen, AFullTrayFailsAtThePickAndTheReviveOpensWhenTheCardLands) {
    struct Case {
        const char* name;
        int seats;
        std::vector<int> picks;
        bool fails;
    };
    // Seven different pictures fill seven seats and fail. With 0 0 1 2 3 4 0 the seventh card
    // makes three zeros, so four cards remain and play goes on. An eighth seat moves the limit
    // from the seventh pick to the eighth.
    const Case cases[] = {
        {"seven without a triple", 7, {0, 1, 2, 3, 4, 5, 6}, true},
        {"the seventh completes a triple", 7, {0, 0, 1, 2, 3, 4, 0}, false},
        {"eight seats take a seventh", 8, {0, 1, 2, 3, 4, 5, 6}, false},
        {"eight seats, the eighth fails", 8, {0, 1, 2, 3, 4, 5, 6, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Pre_YangGame* old = Pre_YangGame::instance()) old->leave();
        h.step();
        Pre_YangGame* game = open(openRows(24));
        // Sets the seat count directly, so the eight-seat cases need no advert or unlock.
        tray().setSeatNum(c.seats);
        setShapes(c.picks);
        std::vector<Pre_YangGameCard*> cards = game->boardCards();
        for (std::size_t i = 0; i < c.picks.size(); ++i) {
            pick(cards[i]);
            // The final card is left flying on purpose: the failure must be decided at the tap,
            // while the revive panel has to wait for the landing.
            if (i + 1 < c.picks.size()) h.settle();
        }
        EXPECT_EQ(game->gameFailed, c.fails) << "set at the pick";
        EXPECT_FALSE(h.panel("Panel_Revive")) << "not before the card lands";
        h.settle();
        EXPECT_EQ(h.panel("Panel_Revive") != nullptr, c.fails);
        if (!c.fails) continue;
        // Input stops: another tap picks nothing.
        pick(cards[c.picks.size()]);
        EXPECT_EQ(tray().cards().size(), c.picks.size());
    }
}

TEST_F(YangScreen, UnlockingAPropNeedsAnAdvert) {
    open(openRows(12));
    // Removes the advert provider, so the tap must leave the prop locked and tell the player
    // through a tip.
    AdService::reset();
    h.tapButton(adButton(1));
    EXPECT_TRUE(adButton(1)->activeSelf());
    EXPECT_FALSE(propButton(0)->activeSelf());
    // Waiting and visible tips are added together because the tip may still be queued or may
    // already be on screen.
    EXPECT_GE(Tips::instance()->waitingCount() + Tips::instance()->visibleCount(), 1u);
    // The provider has to be set before `init`, and the test then waits until an advert is ready
    // before tapping again.
    AdService::setProvider(std::make_unique<LocalAdProvider>());
    AdService::init();
    ASSERT_TRUE(h.advertReady());
    h.tapButton(adButton(1));
    EXPECT_FALSE(adButton(1)->activeSelf());
    EXPECT_TRUE(propButton(0)->activeSelf());
}

TEST_F(YangScreen, EachPropActsOnceAndStaysWhileItHasNothingToActOn) {
    Pre_YangGame* game = open(openRows(21, 7));
    ASSERT_TRUE(h.advertReady());
    // Add seat acts at once.
    h.tapButton(adButton(0));
    EXPECT_FALSE(adButton(0)->activeSelf());
    EXPECT_EQ(tray().seatNum, 8);
    EXPECT_TRUE(tray().extraSeat->activeSelf());
    for (int unlock : {1, 2, 3}) {
        // Readiness is awaited again before each unlock, because every one of these taps needs an
        // advert of its own.
        ASSERT_TRUE(h.advertReady());
        h.tapButton(adButton(unlock));
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(propButton(i)->activeSelf()) << i;

    // Move out: nothing to move with an empty tray; two cards go to out-seats 1 and 2.
    h.tapButton(propButton(0));
    // A button that is still shown means the prop was not used up by a tap that had nothing to
    // move.
    EXPECT_TRUE(propButton(0)->activeSelf());
    // Two different pictures cannot form a triple, so both cards are still in the tray when the
    // move-out is tapped. Out-seats are numbered from 1, unlike the buttons, which count from 0.
    setShapes({0, 1});
    pickNth(0);
    pickNth(0);
    h.settle();
    h.tapButton(propButton(0));
    EXPECT_FALSE(propButton(0)->activeSelf());
    h.settle();
    EXPECT_TRUE(game->outSeatTop(1));
    EXPECT_TRUE(game->outSeatTop(2));
    EXPECT_FALSE(game->outSeatTop(3));
    EXPECT_TRUE(tray().empty());

    // Undo: nothing to take back after the move-out; then the picked card flies home.
    h.tapButton(propButton(1));
    EXPECT_TRUE(propButton(1)->activeSelf());
    Pre_YangGameCard* picked = game->boardCards().front();
    // The cell is noted before the pick, so that the undo can be checked to bring the same card
    // object back to the same place.
    const std::int32_t ix = picked->ix, iy = picked->iy;
    pick(picked);
    h.settle();
    h.tapButton(propButton(1));
    EXPECT_FALSE(propButton(1)->activeSelf());
    h.settle();
    EXPECT_TRUE(tray().empty());
    EXPECT_EQ(cardAt(ix, iy), picked);
    EXPECT_EQ(picked->node().parent(), game->cardLayer.get());

    // Shuffle keeps the board's pictures.
    std::vector<int> before;
    for (Pre_YangGameCard* card : game->boardCards()) before.push_back(card->shape);
    h.tapButton(propButton(2));
    EXPECT_FALSE(propButton(2)->activeSelf());
    std::vector<int> after;
    for (Pre_YangGameCard* card : game->boardCards()) after.push_back(card->shape);
    // Sorting compares the pictures as a bag: a shuffle may hand them to other cards, but it must
    // not add, lose or change any, or the triples would no longer work out.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
    h.settle(3);

    // A new run offers every prop again and takes the extra seat away.
    game->restart();
    h.step();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(adButton(i)->activeSelf()) << i;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(propButton(i)->activeSelf()) << i;
    EXPECT_EQ(tray().seatNum, 7);
    EXPECT_FALSE(tray().extraSeat->activeSelf());
}

TEST_F(YangScreen, UndoStaysOfferedWhenTheLastPickCompletedATriple) {
    open(openRows(12));
    ASSERT_TRUE(h.advertReady());
    // Ad button 2 unlocks prop 1, the undo.
    h.tapButton(adButton(2));
    setShapes({4, 4, 4});
    for (int i = 0; i < 3; ++i) {
        pickNth(0);
        h.settle();
    }
    // The last picked card has vanished with its triple, so undo has nothing to bring back and its
    // button must stay for later.
    EXPECT_TRUE(tray().empty());
    h.tapButton(propButton(1));
    EXPECT_TRUE(propButton(1)->activeSelf());
}

TEST_F(YangScreen, TheReviveIsOfferedOnceAndNeedsAnAdvert) {
    Pre_YangGame* game = open(openRows(30, 10));
    // Plays until the tray is full. Pictures repeat only after ten cards, so a first run fails at
    // the seventh pick without a triple. The limit of 20 picks ends the loop if the failure does
    // not come.
    auto fill = [&] {
        std::vector<Pre_YangGameCard*> cards = game->boardCards();
        std::vector<int> shapes;
        for (std::size_t i = 0; i < cards.size(); ++i) shapes.push_back(static_cast<int>(i % 10));
        setShapes(shapes);
        int taken = 0;
        while (!game->gameFailed && taken < 20) {
            pickNth(0);
            h.settle();
            ++taken;
        }
    };
    fill();
    engine::Node* offer = h.panel("Panel_Revive");
    ASSERT_TRUE(offer);
    // Without a provider the revive cannot be paid for, so both the panel and the failed state
    // must survive the tap.
    AdService::reset();
    h.tapButton(offer->find("root/btnGet"));
    EXPECT_TRUE(h.panel("Panel_Revive")) << "kept without an advert";
    EXPECT_TRUE(game->gameFailed);

    AdService::setProvider(std::make_unique<LocalAdProvider>());
    AdService::init();
    ASSERT_TRUE(h.advertReady());
    h.tapButton(offer->find("root/btnGet"));
    h.step();
    EXPECT_FALSE(h.panel("Panel_Revive"));
    EXPECT_TRUE(game->hasRevived);
    EXPECT_FALSE(game->gameFailed);
    h.settle();
    // The revive moves three of the seven tray cards to the out-seats, which leaves four.
    EXPECT_EQ(tray().cards().size(), 4u);
    EXPECT_TRUE(game->outSeatTop(1) && game->outSeatTop(2) && game->outSeatTop(3));

    // A second full tray goes straight to the fail panel, which starts over from level 1.
    fill();
    EXPECT_FALSE(h.panel("Panel_Revive"));
    engine::Node* failed = h.panel("Panel_Fail");
    ASSERT_TRUE(failed);
    EXPECT_EQ(text(failed->find("root/txtTips")),
              ui::format(ui::text("Sheep_FailTips"), {std::to_string(Pre_YangGame::playCountToday())}));
    h.tapButton(failed->find("root/btnAgain"));
    h.step();
    EXPECT_FALSE(game->gameFailed);
    EXPECT_FALSE(game->hasRevived);
    EXPECT_EQ(game->level, 1);
    EXPECT_TRUE(tray().empty());
    EXPECT_FALSE(game->outSeatTop(1));
    // Opening the screen counted as the first play of the day, and starting over from the fail
    // panel counts as the second.
    EXPECT_EQ(Pre_YangGame::playCountToday(), 2);
}

TEST_F(YangScreen, ClearingBothLevelsPaysOnceAndTheHomeScreenRefusesASecondRunThatDay) {
    // The level text must be in place before the click, since this test enters through the home
    // screen and not through `open`.
    h.levelText = writeYanConfig(document(openRows(3, 1), openRows(6, 2)));
    Pre_Home::instance()->onClickYang();
    h.step();
    Pre_YangGame* game = Pre_YangGame::instance();
    ASSERT_TRUE(game);
    // One entry per switch of the main game's music: off when this screen opens, and on again
    // after it closes, as checked further down.
    EXPECT_EQ(h.music, std::vector<bool>{false});
    EXPECT_EQ(h.audio.current(engine::AudioChannel::Music), YangSounds::bg);

    for (int i = 0; i < 3; ++i) {
        pickNth(0);
        h.settle(0.2f);
    }
    h.settle();
    EXPECT_TRUE(h.panel("Panel_Difficulty"));
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->boardCards().size(), 6u);

    // The balances are read before the last level is cleared, because the reward is credited when
    // the pass panel appears and not when it is closed.
    const double coin = Data::gameData.coin;
    const int diamond = Data::gameData.diamond;
    std::vector<Pre_YangGameCard*> cards = game->boardCards();
    // Picking in picture order collects the cards three of a kind at a time, so the tray never
    // holds more than three and the level cannot fail.
    std::stable_sort(cards.begin(), cards.end(), [](const Pre_YangGameCard* a, const Pre_YangGameCard* b) {
        return a->shape < b->shape;
    });
    for (Pre_YangGameCard* card : cards) {
        pick(card);
        h.settle(0.5f);
    }
    h.settle();
    EXPECT_TRUE(game->gameSuccess);
    engine::Node* passed = h.panel("Panel_CongratulationGet");
    ASSERT_TRUE(passed);
    double coinReward = 0, diamondReward = 0;
    // Sums the amounts by id, since the reward list may name coins (1) or diamonds (2) more than
    // once. Other ids do not affect the two balances compared here.
    for (const Config::IdNum_Double& item : Pre_YangGame::passRewards()) {
        if (item.id == 1) coinReward += item.num;
        if (item.id == 2) diamondReward += item.num;
    }
    EXPECT_DOUBLE_EQ(Data::gameData.coin, coin + coinReward);
    EXPECT_EQ(Data::gameData.diamond, diamond + static_cast<int>(diamondReward));
    EXPECT_EQ(GameServices::get().settings().getString(Pre_YangGame::CacheKey_yangPassDay, ""),
              TimeHelper::getTodayStr());
    std::vector<engine::Node*> awards;
    engine::Node* area = passed->find("root/giftArea");
    EXPECT_EQ(area->childCount(), Pre_YangGame::passRewards().size());

    h.tapButton(passed->find("root/btnBack"));
    h.step();
    EXPECT_FALSE(Pre_YangGame::instance());
    EXPECT_EQ(h.music, (std::vector<bool>{false, true}));
    EXPECT_EQ(h.audio.current(engine::AudioChannel::Music), "bg") << "the main game's tune is back";
    // Checks the balance again after the panel is closed, so that leaving does not pay the reward
    // a second time.
    EXPECT_DOUBLE_EQ(Data::gameData.coin, coin + coinReward) << "paid once";

    Pre_Home::instance()->onClickYang();
    h.step();
    EXPECT_FALSE(Pre_YangGame::instance()) << "refused the same day";
    // Moves the clock on by 86,400,000 milliseconds, one whole day, so that today no longer equals
    // the stored pass day.
    h.services.clock.advance(24LL * 3600 * 1000);
    Pre_Home::instance()->onClickYang();
    h.step();
    EXPECT_TRUE(Pre_YangGame::instance()) << "offered again the next day";
}

TEST_F(YangScreen, ThePassTimeShowsWholeMinutesAndTheSecondsLeftOver) {
    struct Case {
        double seconds;
        const char* minutes;
        const char* rest;
    };
    // Fractions are cut off, not rounded: 125.9 seconds gives 2 minutes and 5 seconds, and 59.99
    // stays at 59. Minutes are not carried into hours, so 3600 seconds shows as 60 and 0.
    for (const Case& c :
         {Case{125.9, "2", "5"}, Case{59.99, "0", "59"}, Case{0, "0", "0"}, Case{3600, "60", "0"}})
        EXPECT_EQ(Panel_CongratulationGet::timeText(c.seconds),
                  ui::format(ui::text("Sheep_PassTime"), {c.minutes, c.rest}))
            << c.seconds;
}

TEST_F(YangScreen, ABadLevelDocumentNeverOpensABrokenScreen) {
    const std::string good =
        R"({"cards":[{"layer":0,"ix":0,"iy":0},{"layer":0,"ix":8,"iy":0},{"layer":0,"ix":16,"iy":0}],"shapeNum":1})";
    std::string tenCards = R"({"shapeNum":1,"cards":[)";
    // Lays the cards out in rows of six without overlap, so card 7 sits at 8,8. Only the count of
    // ten, which is not a multiple of three, makes this formation unusable.
    for (int i = 0; i < 10; ++i)
        tenCards += (i ? "," : "") + std::string(R"({"layer":0,"ix":)") + std::to_string(8 * (i % 6)) +
                    R"(,"iy":)" + std::to_string(8 * (i / 6)) + "}";
    tenCards += "]}";
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
        bool opens;
    };
    // A single bad card or value drops its whole formation. The screen stays closed if a level has
    // none left; in the last case level 1 still has the good one and opens with it.
    const Case cases[] = {
        {"truncated", R"({"levelFormations1": [{"cards": [)", "not valid JSON", false},
        {"a card outside the grid",
         R"({"levelFormations1":[{"cards":[{"layer":0,"ix":49,"iy":0},{"layer":0,"ix":0,"iy":0},{"layer":0,"ix":8,"iy":0}],"shapeNum":1}],"levelFormations2":[)" +
             good + "]}",
         "levelFormations1[0] dropped", false},
        {"shapeNum 0",
         R"({"levelFormations1":[)" + good +
             R"(],"levelFormations2":[{"cards":[{"layer":0,"ix":0,"iy":0},{"layer":0,"ix":8,"iy":0},{"layer":0,"ix":16,"iy":0}],"shapeNum":0}]})",
         "levelFormations2[0] dropped", false},
        {"ten cards",
         R"({"levelFormations1":[)" + tenCards + "," + good + R"(],"levelFormations2":[)" + good + "]}",
         "levelFormations1[0] dropped", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.settle(1);  // the same tip again within half a second would be dropped
        auto capture = std::make_shared<LogCapture>();
        // The capturing sink is in place just for the click and one step, and the previous one is
        // restored before the checks.
        auto previous = engine::Log::setSink(capture);
        h.levelText = c.text;
        // Earlier cases may have left tips behind, so a refusal is recognised by the total
        // growing, not by a tip being there.
        const std::size_t tipsBefore = Tips::instance()->waitingCount() + Tips::instance()->visibleCount();
        Pre_Home::instance()->onClickYang();
        h.step();
        engine::Log::setSink(previous);
        EXPECT_TRUE(capture->has(c.logged)) << (capture->lines.empty() ? "" : capture->lines.front());
        Pre_YangGame* game = Pre_YangGame::instance();
        EXPECT_EQ(game != nullptr, c.opens);
        if (game) {
            EXPECT_EQ(game->boardCards().size(), 3u) << "the good formation is dealt";
            game->leave();
            h.step();
        } else {
            EXPECT_GT(Tips::instance()->waitingCount() + Tips::instance()->visibleCount(), tipsBefore);
        }
    }
}

TEST_F(YangScreen, ItsSoundsFollowThePlayersSwitches) {
    struct Case {
        bool soundOn;
        bool musicOn;
    };
    // The third case sets the two switches differently, which shows that turning the music off
    // does not silence the effects.
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        if (Pre_YangGame* old = Pre_YangGame::instance()) old->leave();
        h.step();
        auto& store = GameServices::get().settings();
        // A missing key means switched on and "0" means off. The settings are written before the
        // screen opens, because the music starts with it.
        c.soundOn ? store.remove("CacheKey_Sound") : store.setString("CacheKey_Sound", "0");
        c.musicOn ? store.remove("CacheKey_Music") : store.setString("CacheKey_Music", "0");
        // Forgets earlier calls, so the counts below belong to this round.
        h.audio.clearCalls();
        open(openRows(6, 2));
        // A triple is needed to reach the removal sound as well as the click.
        setShapes({1, 1, 1});
        for (int i = 0; i < 3; ++i) {
            pickNth(0);
            h.settle(0.3f);
        }
        h.settle();
        const std::vector<std::string> effects = h.audio.played(engine::AudioChannel::Effect);
        auto played = [&](const char* clip) { return std::count(effects.begin(), effects.end(), clip) > 0; };
        EXPECT_EQ(played(YangSounds::click), c.soundOn);
        EXPECT_EQ(played(YangSounds::removeCard), c.soundOn);
        const std::vector<std::string> music = h.audio.played(engine::AudioChannel::Music);
        EXPECT_EQ(std::count(music.begin(), music.end(), YangSounds::bg) > 0, c.musicOn);
    }
}

}  // namespace

namespace {

TEST_F(YangScreen, TheGiftBoxPreviewAndThePassPanelNameAHeroInsteadOfAnAmount) {
    // Patches the reward into every level row, so the result does not depend on the player's
    // level. It is done before the screen opens and reads its rewards.
    WorldHarness::publishPatchedConfig([](nlohmann::json& doc) {
        for (auto& row : doc["UserLevel"])
            row["eliminate"] = {{{"id", 2}, {"num", 20}}, {{"id", 1001}, {"num", 1}}};
    });
    const Config::Hero* hero = Config::Hero::get(1001);
    ASSERT_TRUE(hero);
    const std::string heroText =
        ui::format(ui::text("HeroNameQuality_" + hero->heroQuality), {ui::text(hero->name)});
    Pre_YangGame* game = open(openRows(3, 1), openRows(3, 1));

    for (int round = 0; round < 2; ++round) {  // opened twice, the entries are not doubled
        game->onClickGiftBox();
        h.step();
    }
    engine::Node* list = game->giftPreview->find("Image");
    ASSERT_TRUE(game->giftPreview->activeSelf());
    EXPECT_EQ(text(list->find("txtTips")), ui::text("Sheep_Tips"));
    std::vector<std::string> entries;
    // Child 0 is the heading. Entries from the first opening may still hang in the list while they
    // wait to be destroyed, so those are passed over.
    for (std::size_t i = 1; i < list->childCount(); ++i)
        if (!list->child(i)->isDestroying()) entries.push_back(text(list->child(i)->find("txt")));
    EXPECT_EQ(entries, (std::vector<std::string>{"+20", heroText}));
    h.tapButton(game->giftPreview.get());
    EXPECT_FALSE(game->giftPreview->activeSelf());

    // Both levels have three cards of one picture, so three picks clear each and the second one
    // brings up the pass panel.
    for (int level = 1; level <= 2; ++level) {
        for (int i = 0; i < 3; ++i) {
            pickNth(0);
            h.settle(0.3f);
        }
        h.settle();
    }
    engine::Node* passed = h.panel("Panel_CongratulationGet");
    ASSERT_TRUE(passed);
    engine::Node* area = passed->find("root/giftArea");
    ASSERT_EQ(area->childCount(), 2u);
    EXPECT_EQ(text(area->child(0)->find("txt")), "+20");
    // The pass panel takes its text from the prop's name, while the preview above uses the hero's
    // name with its quality.
    EXPECT_EQ(text(area->child(1)->find("txt")), ui::text(Config::Prop::get(1001)->propName));
}

}  // namespace
