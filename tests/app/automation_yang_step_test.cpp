/*
 * Checks how a `yang` line is parsed: a goal that must be one of three words, then a number of
 * taps that may be left out. Accepted and refused lines share one table, and the loop takes a
 * different path for each.
 */
#include <gtest/gtest.h>

#include "app/automation/AutomationScript.h"

namespace {

TEST(AutomationScriptYangStep, ReadsTheGoalAndAnOptionalNumberOfTaps) {
    struct Case {
        const char* line;
        const char* goal;  // nullptr: refused
        // 0 when the line gives no number. A written 0 is refused, so the two cannot be confused.
        double taps;
        const char* error;
    };
    const Case cases[] = {
        {"yang clear", "clear", 0, ""},
        {"yang fail", "fail", 0, ""},
        {"yang pass 12", "pass", 12, ""},
        {"yang", nullptr, 0, "s.txt:1: yang needs clear, fail or pass, got ''"},
        {"yang win", nullptr, 0, "s.txt:1: yang needs clear, fail or pass, got 'win'"},
        {"yang fail 0", nullptr, 0, "s.txt:1: yang fail takes a whole number of taps after it, got '0'"},
        {"yang fail 2.5", nullptr, 0, "s.txt:1: yang fail takes a whole number of taps after it, got '2.5'"},
        {"yang clear x", nullptr, 0, "s.txt:1: yang clear takes a whole number of taps after it, got 'x'"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = AutomationScript::parse(c.line, "s.txt", error);
        // Refused lines leave the loop body here, as there is no script to look into below.
        if (!c.goal) {
            EXPECT_FALSE(script) << c.line;
            EXPECT_EQ(error, c.error);
            continue;
        }
        ASSERT_TRUE(script) << c.line << ": " << error;
        ASSERT_EQ(script->steps.size(), 1u);
        EXPECT_EQ(script->steps[0].kind, ScriptStep::Kind::MiniGame);
        EXPECT_EQ(script->steps[0].value, c.goal);
        // The number of taps is kept in `seconds`, the field that holds the time of a wait step.
        EXPECT_DOUBLE_EQ(script->steps[0].seconds, c.taps);
    }
}

}  // namespace
