/*
 * Plays whole runs of the two-level game through YangRun and checks its rules on picking, failing,
 * reviving and props. Picked cards go to a tray where three of a picture vanish; a full tray fails
 * the run, and clearing level 1 deals level 2 straight away. Each test starts a run from one
 * formation per level and steers it by picture, since the shuffle decides which card shows what.
 * Small formations with known counts make the results certain despite the random deal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/platform/Random.h"
#include "minigame/YangRun.h"

namespace {

constexpr int pictureCount = 16;
// Parentheses, not braces: seven entries of 1. With seven pictures a round is 21 cards, so
// flat(21, 7) holds exactly three of each picture.
const std::vector<int> oneTripleEach(7, 1);

// `count` cards side by side on one layer, none covering another.
Formation flat(int count, std::int32_t shapeNum) {
    Formation formation;
    formation.shapeNum = shapeNum;
    // Seven to a row and 8 cells apart; card 7 starts the second row at (0, 8).
    for (int i = 0; i < count; ++i) formation.cards.push_back({0, (i % 7) * 8, (i / 7) * 8});
    return formation;
}

// Two cards on layer 1 over the first two of a flat formation.
Formation stacked() {
    Formation formation = flat(21, 7);
    // Two cards leave and two come in, which keeps the total at 21 and thus divisible by 3.
    formation.cards.erase(formation.cards.end() - 2, formation.cards.end());
    // Reaches (11, 11) and so covers the cards at (0, 0), (8, 0), (0, 8) and (8, 8). The tests use
    // the first of them.
    formation.cards.push_back({1, 4, 4});
    formation.cards.push_back({1, 20, 4});
    return formation;
}

// One formation per level, so the run has no choice to make and the tests know which one is dealt.
YanConfig documentOf(Formation level1, Formation level2) {
    YanConfig config;
    config.levelFormations1 = {std::move(level1)};
    config.levelFormations2 = {std::move(level2)};
    return config;
}

class YangRunTest : public ::testing::Test {
  protected:
    // Replaces an earlier run, so a test can call it again for each case and begin with fresh
    // props. The assertion only leaves this helper, not the calling test.
    void start(YanConfig config) {
        run_ = std::make_unique<YangRun>(std::move(config), pictureCount, oneTripleEach, random_);
        ASSERT_TRUE(run_->restart());
    }
    // The distinct pictures on the board, in the order of their first free card.
    std::vector<std::int32_t> boardShapes() const {
        std::vector<std::int32_t> shapes;
        // Follows the order of cardList() and does not look at onTop, so pictures of covered cards
        // are listed as well.
        for (const YangCard& card : run_->cardList())
            if (std::find(shapes.begin(), shapes.end(), card.shape) == shapes.end())
                shapes.push_back(card.shape);
        return shapes;
    }
    // Picks the first free card with this picture. It returns straight after pickCard, because the
    // pick changes the very list the loop is walking over.
    YangPickResult pickShape(std::int32_t shape) {
        for (const YangCard& card : run_->cardList())
            if (card.onTop && card.shape == shape) return run_->pickCard(card.id);
        ADD_FAILURE() << "no free card of picture " << shape;
        return YangPickResult::Ignored;
    }
    // Picks a free card of a picture the tray does not hold yet.
    YangPickResult pickNewShape() {
        // Looks at the tray again on each call, so repeated calls fill it with different pictures
        // and no triple can form.
        for (const YangCard& card : run_->cardList()) {
            const YangCardList& tray = run_->tray().cards();
            const bool held = std::any_of(tray.begin(), tray.end(),
                                          [&](const YangCard& t) { return t.shape == card.shape; });
            if (card.onTop && !held) return run_->pickCard(card.id);
        }
        ADD_FAILURE() << "every free picture is already in the tray";
        return YangPickResult::Ignored;
    }
    // Adds `count` cards of pictures not yet in the tray.
    YangPickResult pickDistinct(int count) {
        // Reports the last pick only; a failure part of the way shows up as Ignored or Failed at
        // the end. A count of 0 returns Ignored.
        YangPickResult last = YangPickResult::Ignored;
        for (int i = 0; i < count; ++i) last = pickNewShape();
        return last;
    }
    // Takes three of one picture in a row, so the tray gains no leftovers. This needs a flat board
    // with at least three cards of the picture at hand.
    YangPickResult clearBoard() {
        YangPickResult last = YangPickResult::Ignored;
        // LevelCleared has to stop the loop, because the board then already holds the next
        // formation and would be cleared too. After the last level the empty board ends it.
        while (!run_->cardList().empty() && last != YangPickResult::LevelCleared &&
               last != YangPickResult::Failed) {
            const std::int32_t shape = boardShapes().front();
            for (int k = 0; k < 3; ++k) last = pickShape(shape);
        }
        return last;
    }

    // Declared before run_, so it is destroyed after the run. The fixed seed makes the deals
    // repeat from one execution to the next.
    engine::Random random_{42};
    std::unique_ptr<YangRun> run_;
};

TEST_F(YangRunTest, ClearingTheWarmUpDealsTheRealFormationAndClearingThatPasses) {
    start(documentOf(flat(6, 2), flat(21, 7)));
    EXPECT_EQ(run_->level(), 1);
    EXPECT_EQ(run_->cardList().size(), 6u);
    const std::int32_t first = boardShapes().front();
    EXPECT_EQ(pickShape(first), YangPickResult::InTray);
    EXPECT_EQ(pickShape(first), YangPickResult::InTray);
    EXPECT_EQ(pickShape(first), YangPickResult::Triple);
    // Three of the six cards are left, so one more triple clears the level. Level 2 is on the
    // board by the time the call returns.
    EXPECT_EQ(clearBoard(), YangPickResult::LevelCleared);
    EXPECT_EQ(run_->level(), 2);
    EXPECT_EQ(run_->cardList().size(), 21u);
    EXPECT_TRUE(run_->tray().empty());

    EXPECT_EQ(clearBoard(), YangPickResult::Passed);
    EXPECT_TRUE(run_->gameSuccess());
    EXPECT_TRUE(run_->inputBlocked());
    EXPECT_EQ(run_->pickAt(0, 0), YangPickResult::Ignored);
}

TEST_F(YangRunTest, AFullTrayFailsAtOnceAndTheReviveIsOfferedOnce) {
    start(documentOf(flat(21, 7), flat(21, 7)));
    // The tray has seven seats: six different pictures fit, and the seventh fills the last seat
    // without making a triple.
    EXPECT_EQ(pickDistinct(6), YangPickResult::InTray);
    EXPECT_EQ(pickNewShape(), YangPickResult::Failed);
    EXPECT_TRUE(run_->gameFailed());
    EXPECT_TRUE(run_->offersRevive());
    EXPECT_EQ(run_->pickAt(40, 60), YangPickResult::Ignored);
    EXPECT_FALSE(run_->useMoveOut());

    ASSERT_TRUE(run_->revive());
    EXPECT_FALSE(run_->gameFailed());
    // The revive moves three of the seven cards to the out seats, one each, and leaves four in the
    // tray.
    EXPECT_EQ(run_->tray().cards().size(), 4u);
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(run_->outSeat(seat).size(), 1u) << seat;
    EXPECT_FALSE(run_->revive());

    // Three more distinct pictures fill it again: no second revive.
    YangPickResult last = YangPickResult::Ignored;
    // Four in the tray plus three picked back make seven different pictures again, so the last of
    // these picks fails the run.
    for (int out = 0; out < 3 && last != YangPickResult::Failed; ++out) last = run_->pickOutSeat(out);
    EXPECT_EQ(last, YangPickResult::Failed);
    EXPECT_FALSE(run_->offersRevive());
    EXPECT_FALSE(run_->revive());
}

TEST_F(YangRunTest, APickedCardIsFreedByItsCoverLeavingAndCoveredCardsCannotBePicked) {
    start(documentOf(stacked(), flat(21, 7)));
    const YangCardList& board = run_->cardList();
    ASSERT_FALSE(board[0].onTop);
    // Ids are copied out before picking, since board refers to the live list and a pick shifts its
    // entries.
    const int coveredId = board[0].id;
    EXPECT_EQ(run_->pickCard(coveredId), YangPickResult::Ignored);
    EXPECT_EQ(run_->pickAt(1, 1), YangPickResult::Ignored);  // only the covered card lies there

    const int coverId = board[board.size() - 2].id;  // layer 1 at (4, 4)
    // Both the covered card and its cover include (5, 5); the touch goes to the free one on layer
    // 1.
    EXPECT_NE(run_->pickAt(5, 5), YangPickResult::Ignored);
    EXPECT_EQ(YangBoard::indexOfId(run_->cardList(), coverId), -1);
    EXPECT_TRUE(run_->cardList()[0].onTop);
}

TEST_F(YangRunTest, UndoPutsTheLastCardBackOnTheBoardAndCoversAgain) {
    start(documentOf(stacked(), flat(21, 7)));
    ASSERT_NE(run_->pickAt(5, 5), YangPickResult::Ignored);
    ASSERT_TRUE(run_->cardList()[0].onTop);
    EXPECT_FALSE(run_->useBack()) << "the prop is still locked";
    ASSERT_TRUE(run_->unlockProp(YangProp::Back));
    // Undo needs an unlocked prop and a card to put back. The card returns to the board at its old
    // place, which is why the first card is covered again.
    ASSERT_TRUE(run_->useBack());
    EXPECT_EQ(run_->propStage(YangProp::Back), YangPropStage::Used);
    EXPECT_TRUE(run_->tray().empty());
    EXPECT_EQ(run_->cardList().size(), 21u);
    EXPECT_FALSE(run_->cardList()[0].onTop);
    EXPECT_EQ(run_->cardList().back().layer, 1);
    EXPECT_FALSE(run_->useBack());
}

TEST_F(YangRunTest, EachPropHasItsOwnOncePerRunRule) {
    struct Case {
        const char* name;
        YangProp prop;
        int picksFirst;  // distinct pictures in the tray before use; -1: a triple cleared last
        bool works;
    };
    // AddSeat has no case, as it has no use step of its own. A cleared triple is gone from the
    // tray, so undo has nothing to return after it.
    const Case cases[] = {
        {"move out with an empty tray stays", YangProp::MoveOut, 0, false},
        {"move out with two cards", YangProp::MoveOut, 2, true},
        {"undo with nothing picked stays", YangProp::Back, 0, false},
        {"undo after a triple cleared stays", YangProp::Back, -1, false},
        {"undo after a pick", YangProp::Back, 3, true},
        {"shuffle on a fresh board", YangProp::Reset, 0, true},
    };
    for (const Case& c : cases) {
        start(documentOf(flat(21, 7), flat(21, 7)));
        if (c.picksFirst > 0) pickDistinct(c.picksFirst);
        if (c.picksFirst < 0) {
            const std::int32_t shape = boardShapes().front();
            for (int k = 0; k < 3; ++k) pickShape(shape);
            ASSERT_TRUE(run_->tray().empty()) << c.name;
        }
        ASSERT_TRUE(run_->unlockProp(c.prop)) << c.name;
        // A second unlock is refused while the prop is waiting to be used.
        EXPECT_FALSE(run_->unlockProp(c.prop)) << c.name;
        const bool used = c.prop == YangProp::MoveOut ? run_->useMoveOut()
                          : c.prop == YangProp::Back  ? run_->useBack()
                                                      : run_->useReset();
        EXPECT_EQ(used, c.works) << c.name;
        // A use that does nothing must not spend the prop: it stays Ready and can be tried again
        // later.
        EXPECT_EQ(run_->propStage(c.prop), c.works ? YangPropStage::Used : YangPropStage::Ready) << c.name;
    }
}

TEST_F(YangRunTest, MoveOutSendsTwoCardsToTheFirstTwoOutSeatsAndTheyCanBePickedAgain) {
    start(documentOf(flat(21, 7), flat(21, 7)));
    pickDistinct(2);
    // Noted before the move to show that order is kept: the first tray card goes to seat 0 and the
    // second to seat 1.
    const std::int32_t second = run_->tray().cards()[1].shape;
    ASSERT_TRUE(run_->unlockProp(YangProp::MoveOut));
    ASSERT_TRUE(run_->useMoveOut());
    EXPECT_TRUE(run_->tray().empty());
    EXPECT_EQ(run_->outSeat(0).size(), 1u);
    EXPECT_EQ(run_->outSeat(1).size(), 1u);
    EXPECT_TRUE(run_->outSeat(2).empty());
    EXPECT_EQ(run_->pickOutSeat(2), YangPickResult::Ignored);
    EXPECT_EQ(run_->pickOutSeat(1), YangPickResult::InTray);
    EXPECT_EQ(run_->tray().cards()[0].shape, second);
    // The tray holds a card again, so what stops this call is that the prop has been used.
    EXPECT_FALSE(run_->useMoveOut());
}

TEST_F(YangRunTest, ShuffleKeepsTheBoardsPictures) {
    start(documentOf(flat(21, 7), flat(21, 7)));
    // Counts the live board at each call. After two picks 19 cards remain, two pictures having
    // just two left, and the shuffle may only swap pictures among them.
    auto countsOf = [&] {
        std::map<std::int32_t, int> counts;
        for (const YangCard& card : run_->cardList()) ++counts[card.shape];
        return counts;
    };
    pickDistinct(2);
    const auto before = countsOf();
    ASSERT_TRUE(run_->unlockProp(YangProp::Reset));
    ASSERT_TRUE(run_->useReset());
    EXPECT_EQ(countsOf(), before);
    EXPECT_FALSE(run_->useReset());
}

TEST_F(YangRunTest, TheExtraSeatAndUsedPropsLastIntoLevelTwoAndRestartResetsThem) {
    start(documentOf(flat(6, 2), flat(21, 7)));
    ASSERT_TRUE(run_->unlockProp(YangProp::AddSeat));
    // Unlocking this prop also applies it, so it goes from Locked to Used with no Ready stage in
    // between.
    EXPECT_EQ(run_->propStage(YangProp::AddSeat), YangPropStage::Used);
    ASSERT_TRUE(run_->unlockProp(YangProp::Reset));
    ASSERT_TRUE(run_->useReset());
    ASSERT_EQ(clearBoard(), YangPickResult::LevelCleared);
    // Seven seats plus the extra one; neither the seat nor the used props are reset by moving to
    // level 2.
    EXPECT_EQ(run_->tray().seatNum(), 8);
    EXPECT_EQ(run_->propStage(YangProp::Reset), YangPropStage::Used);

    EXPECT_EQ(pickDistinct(7), YangPickResult::InTray) << "seven cards fit eight seats";
    // All seven pictures are in the tray, so an eighth card can only make a pair. That fills the
    // eighth seat and fails the run.
    EXPECT_EQ(pickShape(run_->tray().cards()[0].shape), YangPickResult::Failed)
        << "the eighth makes no triple";

    // Restarting works from a failed run and goes back to the first level, seven seats and locked
    // props.
    ASSERT_TRUE(run_->restart());
    EXPECT_EQ(run_->level(), 1);
    EXPECT_EQ(run_->tray().seatNum(), 7);
    for (YangProp prop : {YangProp::AddSeat, YangProp::MoveOut, YangProp::Back, YangProp::Reset})
        EXPECT_EQ(run_->propStage(prop), YangPropStage::Locked);
}

TEST_F(YangRunTest, ADocumentWithoutFormationsForALevelCannotStart) {
    YanConfig config = documentOf(flat(6, 2), flat(6, 2));
    config.levelFormations2.clear();
    // Passed as a copy, because config is changed and used again below.
    YangRun run(config, pictureCount, oneTripleEach, random_);
    EXPECT_FALSE(run.restart());

    // Only undealable formations for level 2: dropped, so the run cannot start either.
    config.levelFormations2 = {flat(10, 2), flat(6, 0)};
    YangRun undealable(config, pictureCount, oneTripleEach, random_);
    EXPECT_FALSE(undealable.restart());
}

}  // namespace
