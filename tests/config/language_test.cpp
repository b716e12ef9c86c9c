/*
 * Checks how language texts and pictures are chosen, and how bound elements follow a change of
 * language. The first group of tests calls Config::Language directly: a record becomes current,
 * and keys are looked up in it through the field table. The second group binds LanguageText and
 * LanguageImage to nodes of a scene and fires the language event. Texts come from the current
 * record while picture paths come from the user's saved language, so a switch has to change both
 * before the event is fired.
 */
#include "config/ExtConfig.h"
#include "config/LanguageImage.h"
#include "config/LanguageText.h"
#include "config/ResLoad.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/resources/Resources.h"

#include "ConfigTestSupport.h"

namespace {

using LanguageTest = SmallConfigTest;

TEST_F(LanguageTest, EnglishBecomesCurrentOnFirstUseAndStaysUntilChineseIsChosen) {
    EXPECT_EQ(Config::Language::currentData, nullptr) << "nothing is current at start";
    // This first Get makes the English record current, which is why the null check has to come
    // before it.
    EXPECT_EQ(Config::Language::Get("btn_ok"), "OK");
    EXPECT_EQ(Config::Language::currentData, &Config::data->Language);
    EXPECT_EQ(ExtConfig::ToLanguage("tips_costLess"), "Not enough");

    Config::Language::use("zh");
    EXPECT_EQ(Config::Language::Get("btn_ok"), "确定");
    EXPECT_EQ(&Config::Language::data(), &Config::data->Language_zh);
    Config::Language::use("en");
    EXPECT_EQ(Config::Language::Get("btn_ok"), "OK");
    // Chinese is chosen again first, so that the fallback shows: if "fr" merely left the current
    // record alone, the next lookup would still give the Chinese text.
    Config::Language::use("zh");
    Config::Language::use("fr");
    EXPECT_EQ(Config::Language::Get("btn_ok"), "OK") << "a language without a record falls back to English";
}

TEST_F(LanguageTest, MissingKeyLogsAndGivesEmptyText) {
    EXPECT_EQ(Config::Language::Get("noSuchKey"), "");
    EXPECT_TRUE(log_->contains("语言缺少:noSuchKey"));
    EXPECT_EQ(Config::Language::Get("BTN_OK"), "") << "keys are matched exactly, case included";
    EXPECT_TRUE(log_->contains("语言缺少:BTN_OK"));
    // find returns null only for a name outside the field table. A known key without a text, such
    // as btn_cancel below, is found and is empty.
    EXPECT_EQ(Config::data->Language.find("notAKey"), nullptr) << "unknown document members are dropped";
    EXPECT_EQ(Config::Language::Get("btn_cancel"), "") << "a key the document lacks is an empty text";
}

TEST_F(LanguageTest, FieldTableCoversEveryKeyOnce) {
    const auto& fields = Config::Language::fields();
    std::set<std::string_view> names;
    // insert reports false in second when the name is already in the set, so a duplicate key fails
    // with its name.
    for (const auto& field : fields) EXPECT_TRUE(names.insert(field.first).second) << field.first;
    for (const char* key : {"H", "HeroName_10", "Guide_step103", "PropDesc_BoatSkin6", "MoreGold_button"})
        EXPECT_TRUE(names.count(key)) << key;
    // Writing the member and reading it back by name shows that the table entry points at the
    // member of the same name, in the record that find was called on.
    Config::Language record;
    record.Sheep_Revive = "revive";
    ASSERT_NE(record.find("Sheep_Revive"), nullptr);
    EXPECT_EQ(*record.find("Sheep_Revive"), "revive");
}

// Bound texts and pictures follow the current language when it changes.
class LanguageBindingTest : public SmallConfigTest {
  protected:
    void SetUp() override {
        SmallConfigTest::SetUp();
        // Handlers left from elsewhere would spoil the handler counts, so the events start empty.
        Events::clearAll();
        folder_ = processTempDir("d1_language_images");
        for (const char* lang : {"en", "zh"}) {
            std::filesystem::create_directories(folder_ + "/images/languageImage/" + lang);
            std::ofstream(folder_ + "/images/languageImage/" + lang + "/title.svg") << "<svg/>";
        }
        resources_ = std::make_unique<engine::Resources>(folder_);
        ResLoad::useResources(resources_.get());
        // The lambda reads userLang_ at each call, so a test can change the saved language later
        // without setting the source again.
        ResLoad::setUserLangSource([this]() { return userLang_; });
    }
    void TearDown() override {
        // The source captures this and ResLoad holds a plain pointer to resources_, so both are
        // taken back before the fixture's members are destroyed.
        ResLoad::setUserLangSource({});
        ResLoad::useResources(nullptr);
        Events::clearAll();
        SmallConfigTest::TearDown();
    }
    // What a language switch does: the record, the saved choice, the event.
    void switchTo(const std::string& lang) {
        // The event comes last because the handlers read the record and the saved choice while it
        // fires.
        Config::Language::use(lang);
        userLang_ = lang;
        Events::trig_Changed_language();
    }

    std::string folder_;
    std::unique_ptr<engine::Resources> resources_;
    std::optional<std::string> userLang_;
    engine::Scene scene_;
};

TEST_F(LanguageBindingTest, TextsAndPicturesRefreshOnLanguageChange) {
    userLang_ = "zh";
    Config::Language::use("zh");
    engine::Node& label = scene_.root().createChild("label");
    auto& text = label.addComponent<engine::Text>();
    label.addComponent<LanguageText>().setField("btn_ok");
    engine::Node& keep = scene_.root().createChild("keep");
    auto& kept = keep.addComponent<engine::Text>();
    kept.setText("from the scene");
    // No setField here: this component has an empty key and must leave the text set above
    // untouched, both at the start and after the switch.
    keep.addComponent<LanguageText>();
    engine::Node& title = scene_.root().createChild("title");
    auto& image = title.addComponent<engine::Image>();
    title.addComponent<LanguageImage>().setPath("title");

    scene_.step(0.016f);
    EXPECT_EQ(text.text(), "确定");
    EXPECT_EQ(image.sprite(), "languageImage/zh/title");
    EXPECT_EQ(kept.text(), "from the scene") << "an empty key keeps the scene's text";

    switchTo("en");
    // No scene step lies between the switch and these checks, so the refresh has to happen inside
    // the event itself.
    EXPECT_EQ(text.text(), "OK");
    EXPECT_EQ(image.sprite(), "languageImage/en/title");
    EXPECT_EQ(kept.text(), "from the scene");
}

TEST_F(LanguageBindingTest, DestroyedElementsStopListening) {
    engine::Node& label = scene_.root().createChild("label");
    label.addComponent<engine::Text>();
    label.addComponent<LanguageText>().setField("btn_ok");
    scene_.step(0.016f);
    EXPECT_EQ(Events::Changed_language.handlerCount(), 1u);
    label.destroy();
    // The count is read only after a further step, so removal of the handler may wait until the
    // scene processes the destroyed node.
    scene_.step(0.016f);
    EXPECT_EQ(Events::Changed_language.handlerCount(), 0u);
    switchTo("zh");  // must not reach the destroyed element
}

TEST_F(LanguageBindingTest, LanguagePictureComesFromEnglishBeforeTheUserRecordExists) {
    EXPECT_EQ(ResLoad::languageImagePath("title"), "languageImage/en/title");
    userLang_ = "z";  // a saved language must have more than one letter
    EXPECT_EQ(ResLoad::languageImagePath("title"), "languageImage/en/title");
    userLang_ = "zh";
    EXPECT_EQ(ResLoad::get_instance().loadLanguageImg("title"), "languageImage/zh/title");
    EXPECT_EQ(ResLoad::get_instance().loadLanguageImg("absent"), "miss");
    EXPECT_TRUE(log_->contains("缺少编号资源: languageImage/zh/absent"));
}

}  // namespace
