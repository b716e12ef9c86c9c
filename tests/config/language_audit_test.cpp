/*
 * Checks that LanguageAudit can tell whether a text shown on screen belongs to the current
 * language. Each case builds the same two small records, hands them to the audit with the current
 * language first, and asks for the problem with one text. No result means the text fits; otherwise
 * the message must contain the case's fault. New cases need their texts in both records, or the
 * audit has nothing to match them against.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/Language.h"
#include "config/LanguageAudit.h"

namespace {

/// Two small records: the rest of their fields stay empty and take no part.
struct Records {
    Config::Language en, zh;
    Records() {
        en.btn_ok = "OK";
        zh.btn_ok = "确定";
        en.Lv = "Lv.{0}";
        zh.Lv = "等级{0}";
        // The same value goes into both records. A text that both languages share is accepted in
        // either, which is why 中文 passes in English despite its Chinese characters.
        en.Setting_choose_english = zh.Setting_choose_english = "English";
        en.Setting_choose_chinese = zh.Setting_choose_chinese = "中文";
        en.Sign_DayTitle = "Day {0}";
        zh.Sign_DayTitle = "第{0}天";
        en.BoatPanel_value_boatmanNum = "{0} > {1}";
        zh.BoatPanel_value_boatmanNum = "{0} > {1}";
        // The {0} stands for any filled-in value: "Opens at Lv.12" matches the English format, and
        // "12级开放" is recognised as the Chinese one.
        en.Island_tip_limitLv = "Opens at Lv.{0}";
        zh.Island_tip_limitLv = "{0}级开放";
        en.tips_flag_double = "x2";
        zh.tips_flag_double = "双倍";
    }
};

struct Case {
    const char* name;
    const char* shown;
    bool chinese;       // the current language
    const char* fault;  // a piece of the problem, or nullptr when the text belongs
};

class LanguageAuditCases : public ::testing::TestWithParam<Case> {};

TEST_P(LanguageAuditCases, JudgesAShownText) {
    const Case& c = GetParam();
    Records r;
    // The flag and the order of the records must agree: the current language's record goes first,
    // the other second.
    const LanguageAudit audit(c.chinese ? r.zh : r.en, c.chinese ? r.en : r.zh, c.chinese);
    const std::optional<std::string> problem = audit.problem(c.shown);
    if (!c.fault) {
        EXPECT_FALSE(problem) << *problem;
        return;
    }
    ASSERT_TRUE(problem);
    // Only a piece of the message is compared, so its wording may change around it.
    EXPECT_NE(problem->find(c.fault), std::string::npos) << *problem;
}

// Filled formats, raw field names and stray words are tried in both directions. In Chinese, "x12
// Lv" passes while "coin" is reported, so short Latin marks do not count as words.
const Case kCases[] = {
    {"EnglishTextInEnglish", "OK", false, nullptr},
    {"FilledFormatInEnglish", "Opens at Lv.12", false, nullptr},
    {"ChineseFormatInEnglish", "12级开放", false, "other language"},
    {"ChineseTextInEnglish", "确定", false, "other language"},
    {"SharedLanguageNameInEnglish", "中文", false, nullptr},
    {"StrayChineseInEnglish", "金币 100", false, "Chinese characters"},
    {"NumbersOnly", "12.3K", false, nullptr},
    {"RawKeyInEnglish", "btn_ok", false, "key"},
    {"RawKeyInChinese", "Sign_DayTitle", true, "key"},
    {"ChineseTextInChinese", "确定", true, nullptr},
    {"FilledFormatInChinese", "第3天", true, nullptr},
    {"EnglishFormatInChinese", "Day 3", true, "other language"},
    {"EnglishTextInChinese", "OK", true, "other language"},
    {"SharedLanguageNameInChinese", "English", true, nullptr},
    {"StrayLatinWordInChinese", "金币 coin", true, "Latin word 'coin'"},
    {"ShortLatinMarksInChinese", "x12 Lv", true, nullptr},
    {"PlaceholdersOnlySayNothing", "3 > 4", true, nullptr},
    // An English text that is only a count mark: the game prints such counts in both languages.
    {"ACountMarkSaysNothing", "x2", true, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Texts, LanguageAuditCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             // GoogleTest builds the test's name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

}  // namespace
