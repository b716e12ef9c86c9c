/*
 * Checks how formations are rated by playing them, and that the solver behind the ratings makes
 * legal moves. YangFormationRater plays a given number of deals in slices through advance, which
 * returns true while deals remain; rateLevels yields one row per formation, and meetsTarget judges
 * a row by its level. The last test drives a YangRun with YangSolver, asking for a move, applying
 * it and asking again until the run is over.
 */
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "minigame/YangRun.h"
#include "minigame/YangSolver.h"
#include "minigame/solver/YangRating.h"

namespace {

// One entry for each of the 16 pictures the tests pass, so the quotas do not limit the shapeNum
// values used here.
const std::vector<int> quotas = {3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};

// Three layers of nine cards, each layer half a card off the one below.
Formation heap(std::int32_t shapeNum) {
    Formation formation;
    formation.shapeNum = shapeNum;
    // Cards stand 12 cells apart, which leaves gaps of 4 between their 8-cell blocks. The layer 1
    // card at (4, 4) reaches (11, 11), so it covers the card at (0, 0) and stops short of the next
    // one at 12. The total is 27 cards, a multiple of 3 as dealing requires.
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 9; ++i)
            formation.cards.push_back({layer, 4 * layer + (i % 3) * 12, 4 * layer + (i / 3) * 12});
    return formation;
}

TEST(YangRatingTest, RatingInSlicesGivesTheSameFiguresAsAtOnce) {
    YangFormationRater atOnce(heap(9), 16, quotas, 30, 11);
    EXPECT_FALSE(atOnce.advance(30));
    YangFormationRater sliced(heap(9), 16, quotas, 30, 11);
    int frames = 0;
    while (sliced.advance(4)) ++frames;
    // Seven slices of 4 make 28 deals, each returning true. The eighth plays the remaining 2 and
    // returns false, so it is not counted.
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(sliced.dealsPlayed(), 30);
    // Exact comparison of doubles is right here: the same deals must be played in the same way,
    // however they are sliced.
    EXPECT_EQ(sliced.bareRate(), atOnce.bareRate());
    EXPECT_EQ(sliced.helpedRate(), atOnce.helpedRate());
    EXPECT_GE(atOnce.helpedRate(), atOnce.bareRate());
    EXPECT_GT(atOnce.exactShare(), 0.0);
}

TEST(YangRatingTest, AFormationThatCannotBeDealtIsNamedAndNotPlayed) {
    Formation ten = heap(3);
    // Keeps the first ten of the 27 cards, which is no multiple of 3.
    ten.cards.resize(10);
    YangFormationRater rater(ten, 16, quotas, 50, 1);
    EXPECT_EQ(rater.problem(), "10 cards, not a positive multiple of 3");
    // A rater with a problem is done from the start, so a caller's advance loop ends at once with
    // no deals played.
    EXPECT_TRUE(rater.done());
    EXPECT_FALSE(rater.advance(10));
    EXPECT_EQ(rater.dealsPlayed(), 0);
}

// The figures of a formation must not depend on what else is in the document. Level 1 rows come
// first, so the formation both documents share moves from row 0 to row 1 and still has to show the
// same numbers.
TEST(YangRatingTest, ARowKeepsItsFiguresWhenAnotherFormationIsAdded) {
    YanConfig one;
    one.levelFormations2 = {heap(12)};
    YanConfig two = one;
    two.levelFormations1 = {heap(3)};
    two.levelFormations2.push_back(heap(6));
    const auto first = rateLevels(one, 16, quotas, 20, 5);
    const auto second = rateLevels(two, 16, quotas, 20, 5);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[1].level, 2);
    EXPECT_EQ(second[1].formation, 0);
    EXPECT_EQ(second[1].bare, first[0].bare);
    EXPECT_EQ(second[1].helped, first[0].helped);
    EXPECT_EQ(second[0].cards, 27);
    EXPECT_EQ(second[0].layers, 3);
}

TEST(YangRatingTest, TargetsDependOnTheLevel) {
    struct Case {
        int level;
        double bare, helped;
        bool meets;
    };
    // Level 1 looks for a bare rate of 0.95, and a perfect helped rate does not make up for 0.94.
    // Level 2 wants bare from 0.05 to 0.40 and helped from 0.60, with the limits themselves
    // included.
    const Case cases[] = {{1, 0.95, 0.95, true}, {1, 0.94, 1.0, false}, {2, 0.05, 0.60, true},
                          {2, 0.40, 0.9, true},  {2, 0.41, 0.9, false}, {2, 0.04, 0.9, false},
                          {2, 0.2, 0.59, false}};
    for (const Case& c : cases) {
        YangRatingRow row;
        row.level = c.level;
        row.bare = c.bare;
        row.helped = c.helped;
        EXPECT_EQ(row.meetsTarget(), c.meets) << c.level << " " << c.bare << " " << c.helped;
        // A row with a problem misses the target whatever its rates are, including the rows that
        // passed just before.
        row.problem = "not dealt";
        EXPECT_FALSE(row.meetsTarget());
    }
}

// A script playing the game through its screen asks for one move at a time.
TEST(YangRatingTest, TheSolversNextMoveIsAlwaysOneTheRunTakes) {
    for (bool props : {false, true}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            engine::Random random(seed);
            YanConfig config;
            config.levelFormations1 = {heap(9)};
            config.levelFormations2 = {heap(12)};
            YangRun run(config, 16, quotas, random);
            ASSERT_TRUE(run.restart());
            // AddSeat takes effect on unlocking; MoveOut is only made ready here and is used when
            // the solver asks for it.
            if (props)
                for (YangProp prop : {YangProp::AddSeat, YangProp::MoveOut}) run.unlockProp(prop);
            YangSolver solver(props, random);
            int moves = 0;
            while (auto move = solver.nextMove(run)) {
                // Stops a solver that keeps moving without finishing. The two boards hold 54
                // cards, so 200 leaves room for cards picked again from the out seats.
                ASSERT_LT(++moves, 200);
                bool taken = false;
                // cardIdOrSeat is a card id for Board and a seat index for OutSeat; MoveOut takes
                // no argument.
                switch (move->kind) {
                    case YangMove::Kind::Board:
                        taken = run.pickCard(move->cardIdOrSeat) != YangPickResult::Ignored;
                        break;
                    case YangMove::Kind::OutSeat:
                        taken = run.pickOutSeat(move->cardIdOrSeat) != YangPickResult::Ignored;
                        break;
                    case YangMove::Kind::MoveOut:
                        taken = run.useMoveOut();
                        break;
                }
                ASSERT_TRUE(taken) << "seed " << seed << " move " << moves;
                // The result is not checked, because a second revive is refused. The run then
                // stays failed, nextMove returns nothing and the loop ends.
                if (run.gameFailed() && props) run.revive();
                if (run.gameSuccess()) break;
            }
            EXPECT_TRUE(run.gameSuccess() || run.gameFailed()) << "seed " << seed;
            EXPECT_FALSE(solver.nextMove(run)) << "nothing to do once the run is over";
        }
    }
}

}  // namespace
