/*
 * Checks how a formation becomes a board of cards with pictures. YangDeal::buildShapeSequence
 * turns quotas into a run of triples, and YangDeal::deal draws the pictures, spreads them over the
 * formation's places and sets ids and cover state. The sequence is tested on its own with fixed
 * pictures, while the random deals are tested by counts that must hold for whatever was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/platform/Random.h"
#include "minigame/YangDeal.h"

namespace {

// Fills layers of 63 places, seven columns by nine rows, with no overlap inside a layer. Card 64
// lands on layer 1 at (8, 0), from 64 % 7 = 1 and (64 / 7) % 9 = 0.
Formation gridOf(int count, std::int32_t shapeNum) {
    Formation formation;
    formation.shapeNum = shapeNum;
    for (int i = 0; i < count; ++i) formation.cards.push_back({i / 63, (i % 7) * 8, ((i / 7) % 9) * 8});
    return formation;
}

// Picture 0 becomes A, 1 becomes B and so on, so that a failed comparison can be read directly.
std::string lettersOf(const std::vector<std::int32_t>& shapes) {
    std::string letters;
    for (std::int32_t shape : shapes) letters += static_cast<char>('A' + shape);
    return letters;
}

TEST(YangDealTest, QuotasGiveTriplesInTurnAndRefillWhenUsedUp) {
    struct Case {
        const char* name;
        std::vector<int> quotas;
        int shapeNum;
        std::size_t cards;
        const char* sequence;
    };
    // A quota counts triples per round, and a round visits the pictures in order. Quotas {2, 1}
    // give AAA BBB AAA, which is 9 cards, so 18 cards take two rounds. With {1, 0, 2} the round is
    // AAA CCC CCC, and the last three of 12 cards begin a new one.
    const Case cases[] = {
        {"two pictures with quotas 2 and 1, 18 cards", {2, 1}, 2, 18, "AAABBBAAAAAABBBAAA"},
        {"stops in the middle of a round", {2, 1}, 2, 6, "AAABBB"},
        {"a picture without quota gets nothing", {1, 0, 2}, 3, 12, "AAACCCCCCAAA"},
        {"quotas beyond shapeNum are unused", {1, 1, 5}, 2, 9, "AAABBBAAA"},
        {"one picture", {3}, 1, 3, "AAA"},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> pictures;
        // Pictures are passed in plain order, which makes the letters predictable.
        for (int b = 0; b < c.shapeNum; ++b) pictures.push_back(b);
        EXPECT_EQ(lettersOf(YangDeal::buildShapeSequence(pictures, c.quotas, c.cards)), c.sequence) << c.name;
    }
}

// Two rounds of 9 cards give 2 * 2 * 3 = 12 of one picture and 2 * 1 * 3 = 6 of the other. Which
// picture gets which share varies, so the counts are sorted first.
TEST(YangDealTest, TheEighteenCardDealHasTwelveOfOnePictureAndSixOfTheOther) {
    engine::Random random(7);
    const std::vector<int> quotas = {2, 1};
    std::map<std::int32_t, int> seenAsFirst;
    for (int round = 0; round < 20; ++round) {
        const YangCardList cards = YangDeal::deal(gridOf(18, 2), 8, quotas, random);
        ASSERT_EQ(cards.size(), 18u);
        std::map<std::int32_t, int> counts;
        for (const YangCard& card : cards) ++counts[card.shape];
        ASSERT_EQ(counts.size(), 2u);
        std::vector<int> sizes;
        for (const auto& [shape, n] : counts) sizes.push_back(n);
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, (std::vector<int>{6, 12}));
        ++seenAsFirst[cards[0].shape];
    }
    // One deal holds two pictures, so more than two different ones in first place over 20 deals
    // means that they are drawn anew.
    EXPECT_GT(seenAsFirst.size(), 2u) << "pictures are drawn from all eight and shuffled over the cards";
}

TEST(YangDealTest, CardsKeepTheirFormationPlacesWithFreshIdsAndCoverState) {
    engine::Random random(3);
    Formation formation = gridOf(6, 2);
    // Covers columns and rows 4 to 11, which takes in cards 0 and 1 of the bottom row but not card
    // 2, which starts at 16.
    formation.cards.push_back({1, 4, 4});
    formation.cards.push_back({1, 30, 30});
    formation.cards.push_back({2, 40, 60});
    const YangCardList cards = YangDeal::deal(formation, 16, {3, 3}, random, 100);
    ASSERT_EQ(cards.size(), 9u);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].id, 100 + static_cast<int>(i));
        EXPECT_EQ(cards[i].ix, formation.cards[i].ix);
        EXPECT_EQ(cards[i].iy, formation.cards[i].iy);
        EXPECT_EQ(cards[i].layer, formation.cards[i].layer);
        EXPECT_GE(cards[i].shape, 0);
        EXPECT_LT(cards[i].shape, 16);
    }
    EXPECT_FALSE(cards[0].onTop);  // under (4, 4)
    EXPECT_FALSE(cards[1].onTop);
    EXPECT_TRUE(cards[2].onTop);
    EXPECT_TRUE(cards[6].onTop);
}

// Goes through 10 picture counts and 30 card counts, 300 deals in all. A count not divisible by 3
// would leave cards that can never be cleared.
TEST(YangDealTest, EveryPictureComesInThreesForAnyDealableFormation) {
    engine::Random random(11);
    const std::vector<int> quotas = {3, 3, 3, 2, 2, 2, 2, 2, 1, 1};
    for (int shapeNum = 1; shapeNum <= 10; ++shapeNum) {
        for (int count = 3; count <= 90; count += 3) {
            const YangCardList cards = YangDeal::deal(gridOf(count, shapeNum), 16, quotas, random);
            ASSERT_EQ(cards.size(), static_cast<std::size_t>(count));
            std::map<std::int32_t, int> counts;
            for (const YangCard& card : cards) ++counts[card.shape];
            // Fewer pictures than shapeNum is fine: three cards make one triple and so show one
            // picture.
            EXPECT_LE(counts.size(), static_cast<std::size_t>(shapeNum));
            for (const auto& [shape, n] : counts) EXPECT_EQ(n % 3, 0) << shapeNum << " pictures, " << count;
        }
    }
}

}  // namespace
