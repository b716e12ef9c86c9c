/*
 * Opens the settings panel in a booted game, taps its rows and buttons, and checks the effect in
 * three places: the nodes on screen, the live holders such as the sound object and the display
 * options, and the settings store. The panel reads stored state when it opens, so tests that
 * change state from outside close and reopen it. Language, display options and the save actions
 * are shared by the whole process, and are set again or cleared between tests.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiHarness.h"
#include "config/Config.h"
#include "config/Language.h"
#include "data/Data.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DisplayOptions.h"
#include "ui/Pre_Home.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/setting/Pre_Setting.h"
#include "ui/setting/Sound.h"

namespace {

class SettingPanel : public ::testing::Test {
  protected:
    // The language is fixed before the panel opens, since later checks compare with English words,
    // and the sound hooks are in place before the first tap.
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
        Config::Language::use("en");
        sound.installHooks();
        open();
    }
    // Large text and reduced motion would otherwise carry over into the next test.
    void TearDown() override { DisplayOptions::reset(); }

    // Also used by tests to reopen the panel after closing it, which replaces the pointer;
    // references to nodes of the old panel must not be kept.
    void open() {
        panel = Panels::openAs<Pre_Setting>(Pre_Setting::kTemplate);
        ASSERT_TRUE(panel);
        ui.step(20);  // its first frame and the open animation
    }
    // A wrong path is reported and the panel's own node is returned in its place, so the test can
    // go on to its other checks.
    engine::Node& at(const char* path) {
        engine::Node* n = panel->node().find(path);
        EXPECT_TRUE(n) << path;
        return n ? *n : panel->node();
    }
    void tap(const char* path) { ui.tap(at(path)); }
    std::string text(const char* path) { return ui::textOf(at(path).handle()); }
    // Takes the parents into account: a node that is active itself but lies in a hidden page
    // counts as not shown.
    bool shown(const char* path) { return at(path).activeInHierarchy(); }
    // The path must name a node that carries an image.
    engine::Color tint(const char* path) { return at(path).getComponent<engine::Image>()->color(); }
    static void collectTexts(engine::Node& n, std::vector<std::string>& out) {
        if (auto* t = n.getComponent<engine::Text>(); t && !t->text().empty()) out.push_back(t->text());
        for (std::size_t i = 0; i < n.childCount(); ++i) collectTexts(*n.child(i), out);
    }
    // Returns the texts of all tips still on screen, since one tap can raise more than one.
    std::vector<std::string> tipTexts() {
        std::vector<std::string> out;
        if (Tips* tips = Tips::instance()) collectTexts(tips->node(), out);
        return out;
    }

    engine::NullAudio audio;
    UiHarness ui;
    // Holds on to the audio and the settings, so both are declared above it and are destroyed
    // after it.
    Sound sound{&audio, ui.services.settings};
    Pre_Setting* panel = nullptr;
};

TEST_F(SettingPanel, TheHomeScreensSettingButtonOpensIt) {
    // The fixture has already opened the panel. It is closed and seen to be gone first, so that
    // finding it later can only be due to the button.
    panel->close();
    ui.step(20);
    ASSERT_FALSE(Panels::find(Pre_Setting::kTemplate));
    auto* home = ui.scene->root().getComponentInChildren<Pre_Home>();
    ASSERT_TRUE(home);
    ui.tap(*home->btnSetting.get());
    EXPECT_TRUE(Panels::find(Pre_Setting::kTemplate));
}

TEST_F(SettingPanel, OpensOnTheChoicesWithTheLanguageGroupHiddenAndClosesWithTheButton) {
    EXPECT_TRUE(shown("root/main"));
    EXPECT_FALSE(shown("root/statsPage"));
    EXPECT_FALSE(shown("root/languageBtns"));
    EXPECT_EQ(text("root/ribbon/title"), "Settings");
    EXPECT_EQ(text("root/main/rowMusic/label"), "Music");
    tap("root/btnClose");
    ui.step(20);
    EXPECT_FALSE(Panels::find(Pre_Setting::kTemplate));
    EXPECT_FALSE(audio.played(engine::AudioChannel::Effect).empty()) << "the button sound";
}

TEST_F(SettingPanel, TheMusicAndSoundSwitchesChangeTheHolderAndTheStore) {
    // Music has to be playing first, or switching it off would prove nothing.
    sound.playBg();
    ASSERT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(shown("root/main/rowMusic/choose/on"));
    tap("root/main/rowMusic/choose");
    EXPECT_FALSE(sound.musicAble());
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(ui.services.settings.getString("CacheKey_Music", ""), "0");
    EXPECT_TRUE(shown("root/main/rowMusic/choose/off"));
    tap("root/main/rowMusic/choose");
    EXPECT_TRUE(audio.isMusicPlaying());
    // On is the default and is stored by removing the key; only off is written, as "0".
    EXPECT_FALSE(ui.services.settings.has("CacheKey_Music"));

    tap("root/main/rowSound/choose");
    EXPECT_FALSE(sound.soundAble());
    EXPECT_EQ(ui.services.settings.getString("CacheKey_Sound", ""), "0");
    // The tap on the language button would normally add an effect, so an unchanged count shows
    // that the switch silenced it.
    const std::size_t before = audio.played(engine::AudioChannel::Effect).size();
    tap("root/main/btn_language");
    EXPECT_EQ(audio.played(engine::AudioChannel::Effect).size(), before) << "sounds are off now";
}

TEST_F(SettingPanel, TheSwitchesShowTheStoredStateWhenThePanelOpensAgain) {
    // The state is changed behind the panel's back, so the reopened panel can be right only by
    // reading it afresh.
    sound.setMusicAble(false);
    DisplayOptions::setTextLarge(true, ui.services.settings);
    DisplayOptions::setReducedMotion(true, ui.services.settings);
    panel->close();
    ui.step(20);
    open();
    struct Row {
        const char* path;
        bool on;
    };
    // Sound was left alone and must show on, which tells a stored value from a default.
    for (const Row& row :
         {Row{"root/main/rowMusic/choose/on", false}, Row{"root/main/rowSound/choose/on", true},
          Row{"root/main/rowTextSize/choose/on", true}, Row{"root/main/rowMotion/choose/on", true}})
        EXPECT_EQ(shown(row.path), row.on) << row.path;
}

TEST_F(SettingPanel, ChoosingChineseSwitchesEveryShownTextAndSavesTheChoiceLocally) {
    tap("root/main/btn_language");
    EXPECT_TRUE(shown("root/languageBtns"));
    tap("root/languageBtns/card/btn_chinese");
    EXPECT_FALSE(shown("root/languageBtns"));
    // Compares addresses: the language in use has to be the Chinese table itself, not one with
    // equal texts.
    EXPECT_EQ(&Config::Language::data(), &Config::data->Language_zh);
    EXPECT_EQ(Data::userData.lang, "zh");
    // Looks into the saved user data, since the field in memory alone would not outlast a restart.
    EXPECT_NE(ui.services.settings.getString("CacheKeys_UserData", "").find("\"lang\":\"zh\""),
              std::string::npos);
    // The panel, with the home screen under it.
    EXPECT_EQ(text("root/ribbon/title"), Config::data->Language_zh.Setting_title);
    EXPECT_EQ(text("root/main/rowSound/label"), Config::data->Language_zh.Setting_Sound);
    EXPECT_EQ(text("root/main/btnAccount/txt"), Config::data->Language_zh.Setting_account);
    // The home screen was built before the change, so its label shows that existing texts are
    // rewritten too, not only those of the panel.
    auto* home = ui.scene->root().getComponentInChildren<Pre_Home>();
    ASSERT_TRUE(home);
    engine::Node* shopLabel = home->node().find("bottom/btnShop/label");
    ASSERT_TRUE(shopLabel);
    EXPECT_EQ(ui::textOf(shopLabel->handle()), Config::data->Language_zh.Shop_title);
    // The current language's button is greyed, the other white.
    EXPECT_EQ(tint("root/languageBtns/card/btn_chinese"), Pre_Setting::kCurrentLanguageTint);
    EXPECT_EQ(tint("root/languageBtns/card/btn_english"), engine::Color::white());

    // Goes back to English to show that the switch works both ways and that the grey tint moves
    // with the choice.
    tap("root/main/btn_language");
    tap("root/languageBtns/card/btn_english");
    EXPECT_EQ(text("root/ribbon/title"), "Settings");
    EXPECT_EQ(Data::userData.lang, "en");
    EXPECT_EQ(tint("root/languageBtns/card/btn_english"), Pre_Setting::kCurrentLanguageTint);
    EXPECT_EQ(tint("root/languageBtns/card/btn_chinese"), engine::Color::white());
}

TEST_F(SettingPanel, TheHideButtonClosesTheLanguageGroupWithoutAChoice) {
    tap("root/main/btn_language");
    tap("root/languageBtns/btnHideLanguageBtns");
    EXPECT_FALSE(shown("root/languageBtns"));
    // The language can still be empty when nobody has chosen one, which counts as English here.
    EXPECT_EQ(Data::userData.lang.empty() ? std::string("en") : Data::userData.lang, "en");
}

TEST_F(SettingPanel, TheAccountButtonOfflineAsksToTryAgainAndThenSaysItFailed) {
    EXPECT_EQ(text("root/main/btnAccount/txt"), "Link account");
    tap("root/main/btnAccount");
    // The second tip follows the first, so enough frames pass for both to be there, and the whole
    // list is searched without regard to order.
    ui.step(60);
    const std::vector<std::string> tips = tipTexts();
    auto has = [&](const std::string& t) { return std::find(tips.begin(), tips.end(), t) != tips.end(); };
    EXPECT_TRUE(has("Please try again later"));
    EXPECT_TRUE(has(Config::data->Language.Set_noAdTips));
}

TEST_F(SettingPanel, TheStatisticsPageShowsTheSavedFigures) {
    // The figures are set before the page opens. 3900 seconds read as 1 h 5 min, and 12345 coins
    // are shortened to 12.3K.
    Data::statsData.playTm = 3900;
    Data::statsData.coinEarned = 12345;
    Data::statsData.boxNum = 17;
    Data::statsData.dayNum = 3;
    // Islands and heroes have no counter of their own here: the page shows the lengths of these
    // lists, 2 and 1.
    Data::gameData.islandList = {IslandData{1}, IslandData{2}};
    Data::gameData.heroList = {HeroData{1001, 1, -1}};
    tap("root/main/btnStats");
    EXPECT_FALSE(shown("root/main"));
    EXPECT_TRUE(shown("root/statsPage"));
    struct Figure {
        const char* path;
        std::string shown;
    };
    const Figure figures[] = {
        {"root/statsPage/rowPlayTime/value", "1 h 5 min"}, {"root/statsPage/rowCoinEarned/value", "12.3K"},
        {"root/statsPage/rowBoxes/value", "17"},           {"root/statsPage/rowIslands/value", "2"},
        {"root/statsPage/rowHeroes/value", "1"},           {"root/statsPage/rowDays/value", "3"},
    };
    for (const Figure& f : figures) EXPECT_EQ(text(f.path), f.shown) << f.path;
    tap("root/statsPage/btnStatsBack");
    EXPECT_TRUE(shown("root/main"));
    EXPECT_FALSE(shown("root/statsPage"));
}

TEST_F(SettingPanel, TheSaveButtonsShowOnlyWithTheirActionsAndRunThem) {
    EXPECT_FALSE(shown("root/main/btnExport"));
    EXPECT_FALSE(shown("root/main/btnImport"));
    int exported = 0, imported = 0;
    // The actions are static and hold references to this test's counters. The open panel keeps its
    // buttons hidden, so it is reopened to take them up.
    Pre_Setting::exportSave = [&] { ++exported; };
    Pre_Setting::importSave = [&] { ++imported; };
    panel->close();
    ui.step(20);
    open();
    ASSERT_TRUE(shown("root/main/btnExport"));
    ASSERT_TRUE(shown("root/main/btnImport"));
    tap("root/main/btnExport");
    tap("root/main/btnImport");
    // A second tap is passed on like the first, giving 2; asking for confirmation is left to the
    // installed action.
    tap("root/main/btnImport");
    EXPECT_EQ(exported, 1);
    EXPECT_EQ(imported, 2);
    // Cleared before the counters go out of scope, as the actions outlive the test and later
    // panels would show the buttons.
    Pre_Setting::exportSave = {};
    Pre_Setting::importSave = {};
}

TEST_F(SettingPanel, PlayTimeReadsInMinutesThenHoursInBothLanguages) {
    struct Case {
        double seconds;
        const char* en;
        const char* zh;
    };
    // Minutes are rounded down, so 59.9 seconds give 0 and 3599 give 59. From 3600 on the hours
    // appear, even with 0 minutes, and they do not turn into days: 361061 seconds are 100 h 1 min.
    // Negative time reads as zero.
    const Case cases[] = {{0, "0 min", "0分钟"},
                          {59.9, "0 min", "0分钟"},
                          {3599, "59 min", "59分钟"},
                          {3600, "1 h 0 min", "1小时0分钟"},
                          {3900, "1 h 5 min", "1小时5分钟"},
                          {-5, "0 min", "0分钟"},
                          {100 * 3600 + 61, "100 h 1 min", "100小时1分钟"}};
    for (const Case& c : cases) {
        // The text follows the language in use at the call, so it is switched before each one.
        Config::Language::use("en");
        EXPECT_EQ(Pre_Setting::playTimeText(c.seconds), c.en) << c.seconds;
        Config::Language::use("zh");
        EXPECT_EQ(Pre_Setting::playTimeText(c.seconds), c.zh) << c.seconds;
    }
}

TEST_F(SettingPanel, TextSizeAndMotionSwitchesAreRememberedAndApplied) {
    tap("root/main/rowTextSize/choose");
    tap("root/main/rowMotion/choose");
    EXPECT_TRUE(DisplayOptions::textLarge());
    EXPECT_TRUE(DisplayOptions::reducedMotion());
    // The switch must reach the scale that text components share, not just the stored option.
    EXPECT_FLOAT_EQ(engine::Text::sizeScale(), DisplayOptions::kLargeTextScale);
    EXPECT_EQ(ui.services.settings.getString("CacheKey_TextSize", ""), "large");
    EXPECT_EQ(ui.services.settings.getString("CacheKey_ReducedMotion", ""), "1");
    // With less motion a panel opens in a fraction of its usual time.
    panel->close();
    ui.step(20);
    open();  // stepped 20 frames already
    panel->close();
    ui.step(1);
    // The shortened animation time divided by the frame time gives the frames needed. The cast
    // drops the fraction, so 3.6 would become 3, and two more frames cover that and the final
    // removal. At the usual speed the panel would still be closing.
    ui.step(static_cast<int>(BasePanel::kAniTime * DisplayOptions::kReducedTweenScale / UiHarness::kDt) + 2);
    EXPECT_FALSE(Panels::find(Pre_Setting::kTemplate)) << "closed within the shortened time";
}

}  // namespace
