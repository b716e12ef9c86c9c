/*
 * Feeds short script texts to the parser and checks either the steps it builds or the exact
 * message it refuses with. Good scripts are checked field by field, since steps of different kinds
 * share one structure and fill different parts of it. Bad ones are kept in tables, one mistake to
 * a row, and run through the same loop. No session is needed, as parsing only reads text.
 */
#include "app/automation/AutomationScript.h"

#include <gtest/gtest.h>

namespace {

TEST(AutomationScript, ParsesEveryStepKind) {
    std::string error;
    // Seventeen lines make fifteen steps: the comment and the blank line yield none. The indices
    // below count steps, not lines.
    auto script = AutomationScript::parse(
        "# a comment\n"
        "wait 1.5\n"
        "\n"
        "tap Canvas/btn_boat\n"
        "press a/b\n"
        "release a/b\n"
        "expect Canvas/coin/txt text \"1.2K coins\"\n"
        "expect Canvas/panel active false\n"
        "dump\n"
        "dump world/island_1\n"
        "screenshot shot.png\n"
        "expect **/Pre_Task exists\n"
        "state\n"
        "tap **/btnPanel\n"
        "expect texts zh\n"
        "expect texts text Hello there\n"
        "expect **/Pre_DiamondHeroBoxGet/root/content children 10\n",
        "s.txt", error);
    // Fatal, unlike the checks below, because those dereference the script and index its steps.
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 15u);
    using K = ScriptStep::Kind;
    EXPECT_EQ(script->steps[0].kind, K::Wait);
    EXPECT_DOUBLE_EQ(script->steps[0].seconds, 1.5);
    EXPECT_EQ(script->steps[0].line, 2);
    EXPECT_EQ(script->steps[1].kind, K::Tap);
    EXPECT_EQ(script->steps[1].path, "Canvas/btn_boat");
    EXPECT_EQ(script->steps[4].kind, K::ExpectText);
    // The quotes around the text are taken off. Text without quotes may hold spaces too, as "Hello
    // there" in step 13 shows.
    EXPECT_EQ(script->steps[4].value, "1.2K coins");
    EXPECT_EQ(script->steps[5].kind, K::ExpectActive);
    EXPECT_FALSE(script->steps[5].active);
    // A bare dump is valid and leaves the path empty, where tap without a path is refused.
    EXPECT_EQ(script->steps[6].path, "");
    EXPECT_EQ(script->steps[7].path, "world/island_1");
    EXPECT_EQ(script->steps[8].kind, K::Screenshot);
    EXPECT_EQ(script->steps[9].kind, K::ExpectExists);
    EXPECT_EQ(script->steps[9].path, "**/Pre_Task");
    EXPECT_EQ(script->steps[10].kind, K::State);
    EXPECT_EQ(script->steps[11].path, "**/btnPanel");
    // Here "texts" is a keyword and the word after it a language. With "text" and a value
    // following, as in the next line of the script, it is read as a node path instead.
    EXPECT_EQ(script->steps[12].kind, K::ExpectTexts);
    EXPECT_EQ(script->steps[12].value, "zh");
    EXPECT_EQ(script->steps[13].kind, K::ExpectText) << "a node named texts is still a node";
    EXPECT_EQ(script->steps[13].value, "Hello there");
    EXPECT_EQ(script->steps[14].kind, K::ExpectChildren);
    EXPECT_EQ(script->steps[14].path, "**/Pre_DiamondHeroBoxGet/root/content");
    EXPECT_EQ(script->steps[14].count, 10);
}

// Messages are compared whole, so the file name, the line number and the quoted input are all part
// of what is checked. A change of wording in the parser has to be made here too.
TEST(AutomationScript, NamesTheLineOfABadStep) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Some rows mark borders between messages. "expect a" has too few words and gets the general
    // usage, while "expect a children" gets as far as its kind and complains about the empty
    // value. "3 more" is quoted whole, because the rest of the line is one value. "+9999999d" has
    // the right form and, at about 8.6e14 ms, would fit in 64 bits, so it is refused for its size
    // alone.
    const Case cases[] = {
        {"jump 3", "s.txt:1: unknown step 'jump'"},
        {"wait\n", "s.txt:1: wait needs a number of seconds, got ''"},
        {"wait -1", "s.txt:1: wait needs a number of seconds, got '-1'"},
        {"# c\nwait 2x", "s.txt:2: wait needs a number of seconds, got '2x'"},
        {"tap", "s.txt:1: tap needs one node path"},
        {"tap a b", "s.txt:1: tap needs one node path"},
        {"expect a", "s.txt:1: expect needs NODE_PATH text|active|children VALUE or NODE_PATH exists"},
        {"expect a exists now", "s.txt:1: expect exists takes nothing after it"},
        {"state all", "s.txt:1: state takes nothing after it"},
        {"expect a active maybe", "s.txt:1: expect active needs true or false, got 'maybe'"},
        {"expect a colour red",
         "s.txt:1: expect can check 'text', 'active', 'children' or 'exists', not 'colour'"},
        {"expect a children", "s.txt:1: expect children needs a whole number, got ''"},
        {"expect a children -1", "s.txt:1: expect children needs a whole number, got '-1'"},
        {"expect a children 2.5", "s.txt:1: expect children needs a whole number, got '2.5'"},
        {"expect a children 3 more", "s.txt:1: expect children needs a whole number, got '3 more'"},
        {"screenshot", "s.txt:1: screenshot needs a file name"},
        {"clock", "s.txt:1: clock needs a signed amount with a unit d, h, m or s (+1d, -3h), got ''"},
        {"clock 1d", "s.txt:1: clock needs a signed amount with a unit d, h, m or s (+1d, -3h), got '1d'"},
        {"clock +1w", "s.txt:1: clock needs a signed amount with a unit d, h, m or s (+1d, -3h), got '+1w'"},
        {"clock +d", "s.txt:1: clock needs a signed amount with a unit d, h, m or s (+1d, -3h), got '+d'"},
        {"clock +1.5h",
         "s.txt:1: clock needs a signed amount with a unit d, h, m or s (+1d, -3h), got '+1.5h'"},
        {"clock +9999999d",
         "s.txt:1: clock needs a signed amount with a unit d, h, m or s (+1d, -3h), got '+9999999d'"},
        {"expect texts fr", "s.txt:1: expect texts needs en or zh, got 'fr'"},
        {"expect texts", "s.txt:1: expect texts needs en or zh, got ''"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so that a message left from the row before cannot satisfy
        // the comparison.
        std::string error;
        EXPECT_FALSE(AutomationScript::parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// The amount is stored in milliseconds with its sign: +90m becomes 90 times 60,000, or 5,400,000.
// Zero is allowed as long as it carries a sign.
TEST(AutomationScript, AClockStepMovesByItsSignedAmount) {
    struct Case {
        const char* text;
        std::int64_t ms;
    };
    const Case cases[] = {
        {"clock +1d", 86'400'000},   {"clock -1d", -86'400'000}, {"clock +3h", 3 * 3'600'000},
        {"clock +90m", 90 * 60'000}, {"clock -30s", -30'000},    {"clock +0s", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = AutomationScript::parse(c.text, "s.txt", error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->steps.size(), 1u);
        EXPECT_EQ(script->steps[0].kind, ScriptStep::Kind::Clock) << c.text;
        EXPECT_EQ(script->steps[0].clockMs, c.ms) << c.text;
    }
}

// The answer must come from the parsed steps, not from a search of the text: a screenshot named in
// a comment does not count, and one counts wherever it stands in the script.
TEST(AutomationScript, KnowsWhetherItTakesPicturesSoTheRunCanLoadTheFontFirst) {
    struct Case {
        const char* text;
        bool takesScreenshots;
    };
    const Case cases[] = {
        {"wait 1\ntap **/btnSetting", false},
        {"", false},
        {"# screenshot a.png\nwait 1", false},  // a comment, not a step
        {"wait 1\ntap **/btnSetting\nscreenshot a.png", true},
        {"screenshot a.png\nwait 1", true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = AutomationScript::parse(c.text, "s.txt", error);
        // This also covers the empty text, which parses to a script without steps and is not an
        // error.
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->takesScreenshots(), c.takesScreenshots) << c.text;
    }
}

}  // namespace
