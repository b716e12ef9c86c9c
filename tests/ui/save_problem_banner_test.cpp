/*
 * Steps a small scene holding only the banner and checks that it follows the store's write
 * problem. The settings store is a double whose problem the test sets by hand; the banner asks for
 * it at intervals, shows a text for its kind in the current language, and hides once it is gone.
 * No panels or scene files are loaded.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/Data.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "framework/GameServices.h"
#include "ui/SaveProblemBanner.h"

namespace {

/// A store in memory whose writes fail while a test says so.
class FailingStore final : public engine::SettingsStore {
  public:
    // Handed out as it is by writeProblem(). Setting it does not stop the setters, which go on
    // filling the inner store, so a failure is reported without losing values.
    std::optional<engine::WriteProblem> problem;

    bool has(std::string_view key) const override { return inner_.has(key); }
    std::optional<std::string> getString(std::string_view key) const override {
        return inner_.getString(key);
    }
    std::optional<std::int64_t> getInt(std::string_view key) const override { return inner_.getInt(key); }
    void setString(std::string_view key, std::string_view value) override { inner_.setString(key, value); }
    void setInt(std::string_view key, std::int64_t value) override { inner_.setInt(key, value); }
    void remove(std::string_view key) override { inner_.remove(key); }
    std::vector<std::string> keys(std::string_view prefix) const override { return inner_.keys(prefix); }
    std::optional<engine::WriteProblem> writeProblem() const override { return problem; }

  private:
    engine::MemorySettingsStore inner_;
};

class SaveProblemBannerTest : public ::testing::Test {
  protected:
    // The banner is attached while the fixture is constructed, before this runs, so the services
    // are in place only from the first step on.
    void SetUp() override { GameServices::install(GameServices(clock, random, store)); }
    // The services are withdrawn while the clock, random source and store still exist, and the
    // reset clears the language a test has set.
    void TearDown() override {
        GameServices::uninstall();
        Data::reset();
    }

    // A missing label or text component reads as an empty string, which matches none of the
    // expected messages.
    std::string shownText() {
        engine::Node* label = banner.node().find("strip/txt");
        auto* text = label ? label->getComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }

    engine::ManualClock clock{1704096000000};
    engine::Random random{1};
    FailingStore store;
    engine::Scene scene;
    // Built from the scene's root, so the scene has to be declared above it.
    SaveProblemBanner& banner = SaveProblemBanner::attach(scene.root());
};

}  // namespace

TEST_F(SaveProblemBannerTest, ShowsWhileWritesFailSayingWhyAndGoesWhenTheyWorkAgain) {
    using Kind = engine::WriteProblem::Kind;
    struct Step {
        std::optional<Kind> problem;
        const char* lang;
        const char* shown;  // nullptr: hidden
    };
    // One banner goes through all the steps in order: hidden, shown, shown with other words twice,
    // hidden again. The detail text is the same for each problem, so the message can only come
    // from the kind.
    const Step steps[] = {
        {std::nullopt, "en", nullptr},
        {Kind::DiskFull, "en", "Progress is not being saved: the disk is full"},
        {Kind::ReadOnly, "en", "Progress is not being saved: the save cannot be written"},
        {Kind::Other, "zh", "进度没有保存：磁盘出错"},
        {std::nullopt, "zh", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown ? s.shown : "hidden");
        Data::userData.lang = s.lang;
        store.problem = s.problem ? std::optional(engine::WriteProblem{*s.problem, "save.db: disk I/O error"})
                                  : std::nullopt;
        // Stepping by a whole check interval makes a check due each time; a shorter step could
        // leave the previous state on screen.
        scene.step(SaveProblemBanner::kCheckSeconds);
        EXPECT_EQ(banner.showing(), s.shown != nullptr);
        if (s.shown) {
            EXPECT_EQ(shownText(), s.shown);
        }
    }
}
