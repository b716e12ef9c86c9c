/*
 * These tests cover two display choices, larger text and reduced motion, which are kept in static
 * state and saved as strings in a settings store. Loading turns the strings into choices and also
 * sets the text scale, while the setters change both the choice and the store. The store is passed
 * to each call that needs it, so a restart is imitated by resetting the choices and loading again
 * from the same store.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/ui/Text.h"
#include "framework/DisplayOptions.h"

namespace {

class DisplayOptionsTest : public ::testing::Test {
  protected:
    // The choices and the text scale outlive the fixture, so they go back to their defaults here.
    // The store is a member and starts empty for each test.
    void TearDown() override { DisplayOptions::reset(); }
    engine::MemorySettingsStore store;
};

TEST_F(DisplayOptionsTest, StoredTextsDecideTheChoicesAtLoad) {
    struct Case {
        const char* textSize;  // nullptr: no key
        const char* motion;
        bool large;
        bool reduced;
    };
    // Matching is exact: "LARGE" and the empty string do not give large text, and "yes" does not
    // reduce motion. Unknown text falls back to the default.
    const Case cases[] = {
        {nullptr, nullptr, false, false}, {"large", "1", true, true},      {"LARGE", "0", false, false},
        {"", "yes", false, false},        {"large", nullptr, true, false},
    };
    for (const Case& c : cases) {
        // The store is shared by all the cases, so both keys are removed first; otherwise a
        // nullptr case would see the previous value.
        store.remove("CacheKey_TextSize");
        store.remove("CacheKey_ReducedMotion");
        if (c.textSize) store.setString("CacheKey_TextSize", c.textSize);
        if (c.motion) store.setString("CacheKey_ReducedMotion", c.motion);
        // Loading must also switch choices off: the third case expects false right after the
        // second has set both to true.
        DisplayOptions::load(store);
        const std::string name =
            std::string(c.textSize ? c.textSize : "-") + "/" + (c.motion ? c.motion : "-");
        EXPECT_EQ(DisplayOptions::textLarge(), c.large) << name;
        EXPECT_EQ(DisplayOptions::reducedMotion(), c.reduced) << name;
        EXPECT_FLOAT_EQ(engine::Text::sizeScale(), c.large ? DisplayOptions::kLargeTextScale : 1.f) << name;
    }
}

TEST_F(DisplayOptionsTest, SwitchingKeepsTheChoiceAndSwitchingBackDeletesTheKey) {
    DisplayOptions::setTextLarge(true, store);
    DisplayOptions::setReducedMotion(true, store);
    EXPECT_EQ(store.getString("CacheKey_TextSize", ""), "large");
    EXPECT_EQ(store.getString("CacheKey_ReducedMotion", ""), "1");
    // The reset takes no store, so the saved strings remain and the following load has something
    // to read.
    DisplayOptions::reset();
    DisplayOptions::load(store);
    EXPECT_TRUE(DisplayOptions::textLarge()) << "remembered over a restart";
    EXPECT_TRUE(DisplayOptions::reducedMotion());

    DisplayOptions::setTextLarge(false, store);
    DisplayOptions::setReducedMotion(false, store);
    // The default is stored as a missing key, not as a value such as "0".
    EXPECT_FALSE(store.has("CacheKey_TextSize"));
    EXPECT_FALSE(store.has("CacheKey_ReducedMotion"));
    EXPECT_FLOAT_EQ(engine::Text::sizeScale(), 1);
}

TEST_F(DisplayOptionsTest, ReducedMotionShortensTweensAndDropsScreenPulses) {
    EXPECT_FLOAT_EQ(DisplayOptions::tweenTime(0.3f), 0.3f);
    EXPECT_TRUE(DisplayOptions::screenPulses());
    DisplayOptions::setReducedMotion(true, store);
    // The exact reduced time is left open; it has to be shorter and still above zero.
    EXPECT_LT(DisplayOptions::tweenTime(0.3f), 0.3f);
    EXPECT_GT(DisplayOptions::tweenTime(0.3f), 0.f) << "shorter, still a tween";
    EXPECT_FALSE(DisplayOptions::screenPulses());
}

}  // namespace
