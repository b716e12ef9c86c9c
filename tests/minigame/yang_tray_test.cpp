/*
 * Exercises the tray's rules on trays written as strings, one letter per card. trayOf() builds the
 * starting tray, a test adds, disposes, moves out or takes back cards, and lettersOf() turns the
 * result into a string to compare. Adding and disposing are separate steps: addCard places the
 * card and reports failure, and a triple stays in the tray until disposeCard is called for the
 * card that completed it.
 */
#include <gtest/gtest.h>

#include <string>

#include "minigame/YangTray.h"

namespace {

// Letters map to shapes by their distance from 'A', so 'C' gives shape 2; lettersOf() reverses
// this.
YangCard cardOf(int id, char picture) {
    YangCard card;
    card.id = id;
    card.shape = picture - 'A';
    return card;
}

std::string lettersOf(const YangTray& tray) {
    std::string letters;
    for (const YangCard& card : tray.cards()) letters += static_cast<char>('A' + card.shape);
    return letters;
}

// Ids count up from 100, so the ids 1 and 7 that tests give to picked cards cannot clash with
// them. disposeCard is not called here, so a triple in the string stays in the tray.
YangTray trayOf(const std::string& pictures, int seatNum = YangTray::defaultSeatNum) {
    YangTray tray;
    tray.setSeatNum(seatNum);
    int id = 100;
    for (char picture : pictures) tray.addCard(cardOf(id++, picture));
    return tray;
}

TEST(YangTrayTest, ACardGoesAfterTheFirstRunOfItsPictureAndTriplesVanish) {
    struct Case {
        const char* before;
        char picked;
        int place;
        const char* inserted;
        bool vanishes;
        const char* after;
    };
    // place counts from 0. In "CAAD" plus A the run of A covers places 1 and 2, so the card goes
    // to 3 and the tray reads CAAAD until the disposal leaves CD. A picture not yet in the tray
    // goes to the end.
    const Case cases[] = {
        {"", 'A', 0, "A", false, "A"},         {"AB", 'A', 1, "AAB", false, "AAB"},
        {"AB", 'C', 2, "ABC", false, "ABC"},   {"ABB", 'B', 3, "ABBB", true, "A"},
        {"AAB", 'A', 2, "AAAB", true, "B"},    {"ABC", 'B', 2, "ABBC", false, "ABBC"},
        {"CAAD", 'A', 3, "CAAAD", true, "CD"}, {"AABBCC", 'C', 6, "AABBCCC", true, "AABB"},
    };
    for (const Case& c : cases) {
        YangTray tray = trayOf(c.before);
        const YangTray::AddResult result = tray.addCard(cardOf(1, c.picked));
        EXPECT_EQ(result.place, c.place) << c.before << "+" << c.picked;
        EXPECT_EQ(lettersOf(tray), c.inserted) << c.before << "+" << c.picked;
        EXPECT_FALSE(result.fails);
        EXPECT_EQ(tray.disposeCard(1), c.vanishes) << c.before << "+" << c.picked;
        EXPECT_EQ(lettersOf(tray), c.after) << c.before << "+" << c.picked;
        EXPECT_EQ(tray.lastCardId().has_value(), !c.vanishes);
    }
}

TEST(YangTrayTest, OnlyTheCardThatCompletesARunClearsIt) {
    YangTray tray = trayOf("AAAB");  // built by hand: the third A was never disposed
    // The ids are 100, 101 and 102 for the three A and 103 for B; 999 is not in the tray. The
    // refusals come first because the successful call removes the cards they ask about.
    EXPECT_FALSE(tray.disposeCard(100));
    EXPECT_FALSE(tray.disposeCard(101));
    EXPECT_FALSE(tray.disposeCard(103));
    EXPECT_FALSE(tray.disposeCard(999));
    EXPECT_TRUE(tray.disposeCard(102));
    EXPECT_EQ(lettersOf(tray), "B");
}

TEST(YangTrayTest, AFullTrayWithoutATripleFails) {
    struct Case {
        const char* name;
        const char* before;
        char picked;
        int seatNum;
        bool fails;
    };
    const Case cases[] = {
        {"seventh card makes no triple", "ABCDEF", 'G', 7, true},
        {"seventh card completes a triple", "AABCDE", 'A', 7, false},
        {"sixth card of seven seats", "ABCDE", 'F', 7, false},
        {"seventh card with the extra seat", "ABCDEF", 'G', 8, false},
        {"eighth card with the extra seat", "ABCDEFG", 'H', 8, true},
        {"eighth card making only a pair", "ABCDEFG", 'G', 8, true},  // one G only: no triple
        {"eighth card completing a triple of A", "AABCDEF", 'A', 8, false},
    };
    for (const Case& c : cases) {
        YangTray tray = trayOf(c.before, c.seatNum);
        // The verdict comes from addCard alone, before any disposal, so it must already allow for
        // a triple that is about to vanish: AABCDE plus A fills all seven seats and still does not
        // fail.
        EXPECT_EQ(tray.addCard(cardOf(1, c.picked)).fails, c.fails) << c.name;
    }
}

TEST(YangTrayTest, MoveOutTakesUpToThreeFromTheLeftAndForgetsTheLastCard) {
    struct Case {
        const char* before;
        const char* out;
        const char* left;
    };
    // Cards leave by position and not by picture: AABCD gives up AAB, while a tray of three or
    // fewer is emptied.
    const Case cases[] = {{"", "", ""}, {"AB", "AB", ""}, {"AABCD", "AAB", "CD"}, {"ABC", "ABC", ""}};
    for (const Case& c : cases) {
        YangTray tray = trayOf(c.before);
        std::string out;
        for (const YangCard& card : tray.moveOutPreCard()) out += static_cast<char>('A' + card.shape);
        EXPECT_EQ(out, c.out) << c.before;
        EXPECT_EQ(lettersOf(tray), c.left) << c.before;
        EXPECT_FALSE(tray.lastCardId()) << c.before;
    }
}

TEST(YangTrayTest, UndoTakesBackTheLastCardFromTheMiddleAndOnlyOnce) {
    YangTray tray = trayOf("ABC");
    tray.addCard(cardOf(7, 'A'));  // AABC
    const std::optional<YangCard> back = tray.backLastCard();
    ASSERT_TRUE(back);
    // Two A cards now lie side by side and the letters would look the same whichever left, so the
    // id shows that the added one came back.
    EXPECT_EQ(back->id, 7);
    EXPECT_EQ(lettersOf(tray), "ABC");
    EXPECT_FALSE(tray.backLastCard());
}

TEST(YangTrayTest, UndoHasNothingAfterTheLastCardCompletedATriple) {
    YangTray tray = trayOf("BAA");
    // The card lands at the end of BAAA and completes the triple, so the disposal takes it along
    // with the other two and leaves nothing to undo.
    tray.addCard(cardOf(7, 'A'));
    ASSERT_TRUE(tray.disposeCard(7));
    EXPECT_FALSE(tray.lastCardId());
    EXPECT_FALSE(tray.backLastCard());
    EXPECT_EQ(lettersOf(tray), "B");
}

}  // namespace
