/*
 * Checks that systemLocale() takes the first usable value from LC_ALL, LC_MESSAGES and LANG, in
 * that order. Each case sets or clears all three, so the real environment cannot influence the
 * result.
 */
#include "engine/platform/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

/// Sets the three locale variables for one case and restores them afterwards.
class LocaleEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        // Values are copied, because later setenv calls may invalidate the pointers from getenv.
        // Unset variables are not recorded.
        for (const char* name : kNames)
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    void TearDown() override {
        // Clearing all three first leaves those that were unset before the test unset again.
        for (const char* name : kNames) ::unsetenv(name);
        for (auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    static void set(const char* all, const char* messages, const char* lang) {
        // Null clears the variable, which is a different case from setting it to an empty text.
        auto put = [](const char* name, const char* value) {
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        };
        put("LC_ALL", all);
        put("LC_MESSAGES", messages);
        put("LANG", lang);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(LocaleEnvironment, TheMostSpecificChoiceWins) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // C, POSIX and empty text count as no choice: LC_ALL=C falls through to zh_CN, and an empty
    // LC_ALL with POSIX messages and no LANG gives an empty result.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", "zh_CN.UTF-8"},
        {nullptr, "en_GB", "zh_CN.UTF-8", "en_GB"},
        {"zh_TW", "en_GB", "en_US", "zh_TW"},
        {"C", nullptr, "zh_CN", "zh_CN"},
        {"", "POSIX", nullptr, ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        set(c.all, c.messages, c.lang);
        EXPECT_EQ(systemLocale(), c.expected);
    }
}

}  // namespace
}  // namespace engine
