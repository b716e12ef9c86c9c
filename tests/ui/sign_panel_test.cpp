/*
 * Drives the sign-in panel through the shipped scene: each test sets up a calendar in the global
 * save data, opens the panel from the home screen's button, taps days and claim buttons, and reads
 * back texts, visible buttons and balances. The calendar's dates come from the harness's clock, so
 * moving that clock is what makes a new day. After a tap, frames are stepped before anything is
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiHarness.h"
#include "config/Config.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "data/SignDataCtrl.h"
#include "engine/ui/Text.h"
#include "ui/Pre_Home.h"
#include "ui/sign/Pre_Sign.h"

namespace {

using Claim = SignDataCtrl::Claim;

/// The shipped sign-in table (300 coin, 20 diamonds, 600 coin, 15 shards, 50 diamonds, 1800 coin,
/// hero 1002) at level 1 with the harness's `coinOffline` 0.5 and rate 1, over the shipped scene.
class SignPanel : public ::testing::Test {
  protected:
    // The save data is global and outlives a test, so balances and calendar are reset after the
    // boot. Refreshing with today's date then leaves an unclaimed entry for today, which the
    // first-day tests rely on.
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
        Data::gameData.coin = 0;
        Data::gameData.diamond = 0;
        Data::signData = {};
        SignDataCtrl::refreshDays(today());
    }
    // The language is global too; without this the Chinese test would change the texts that later
    // tests expect.
    void TearDown() override { Config::Language::use("en"); }

    std::string today() const { return ui.services.clock.todayText(); }
    /// The calendar of the last `n` days, today the last, none claimed.
    void loginDays(int n) {
        // Entries run from oldest to newest: with n = 2, d goes 1, 0, so index 0 is yesterday and
        // index 1 is today. The LL suffix makes the product 64-bit; in a 32-bit int it would
        // overflow from 25 days on.
        Data::signData = {};
        for (int d = n - 1; d >= 0; --d)
            Data::signData.days.push_back(
                {engine::Clock::dayText(ui.services.clock.nowMs() - d * 86'400'000LL)});
    }
    Pre_Sign* openFromHome() {
        ui.tap(*Pre_Home::instance()->btnSign.get());
        ui.step(20);
        return Pre_Sign::instance.get();
    }
    // Views come in child order, so index 0 is day 1. An element is null when a child has no day
    // component, and the list is empty when the content node is gone.
    std::vector<ComSignDayItem*> days(Pre_Sign& panel) {
        std::vector<ComSignDayItem*> out;
        engine::Node* content = panel.dayContent.get();
        for (std::size_t i = 0; content && i < content->childCount(); ++i)
            out.push_back(content->child(i)->getComponent<ComSignDayItem>());
        return out;
    }
    // Gives an empty string both for a missing node and for a node without a text, so a comparison
    // with a real caption fails instead of crashing.
    static std::string text(const engine::WeakRef<engine::Node>& node) {
        auto* t = node ? node->getComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text() : std::string();
    }
    static bool on(const engine::WeakRef<engine::Node>& node) { return node && node->activeInHierarchy(); }
    /// Which of the four buttons shows.
    static std::string button(Pre_Sign& p) {
        // Names of visible buttons are joined with "+", so two at once read as "get+getAd" and
        // fail a comparison with a single name; none visible gives an empty string.
        std::string shown;
        for (auto [name, ref] : {std::pair{"get", p.btnGet}, std::pair{"getAd", p.btnGetAd},
                                 std::pair{"geted", p.btnGeted}, std::pair{"notOpen", p.btnNotOpen}})
            if (on(ref)) shown += shown.empty() ? name : std::string("+") + name;
        return shown;
    }

    UiHarness ui;
};

TEST_F(SignPanel, OpeningChoosesTodayAndShowsEveryDaysReward) {
    Pre_Sign* panel = openFromHome();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->nowChooseDayStr, today());
    EXPECT_EQ(button(*panel), "get");
    const auto views = days(*panel);
    ASSERT_EQ(views.size(), 7u);
    EXPECT_EQ(text(views[0]->txtDay), "Day 1");
    EXPECT_EQ(text(views[6]->txtDay), "Day 7");
    // A coin day shows what its claim pays: the level's coin unit times the row (300 x 0.5).
    EXPECT_EQ(text(views[0]->propNum), "x150");
    EXPECT_EQ(text(views[1]->propNum), "x20");
    EXPECT_FALSE(views[6]->propNum) << "the seventh day shows its reward large instead";
    EXPECT_NE(text(panel->txtDay7).find("Day 7: "), std::string::npos);
    EXPECT_NE(text(panel->txtDay7).find(" x1"), std::string::npos);
    EXPECT_TRUE(on(views[0]->styleNow) && on(views[0]->styleRed) && on(views[0]->styleCanGet));
    EXPECT_FALSE(on(views[0]->styleGot));
    for (std::size_t i = 1; i < views.size(); ++i)
        EXPECT_FALSE(on(views[i]->styleNow) || on(views[i]->styleRed) || on(views[i]->styleCanGet)) << i;
}

TEST_F(SignPanel, APlainThenABoostedClaimEachPayOnceAndTheDotGoes) {
    Pre_Sign* panel = openFromHome();
    ASSERT_TRUE(panel);
    struct Step {
        const char* button;
        double coin;
        const char* after;
    };
    // The coin values are running totals, not payments: the plain claim brings 0 to 150, and the
    // boosted one adds another 150 to reach 300. The order matters, as the second button shows
    // only after the first claim.
    const Step steps[] = {{"get", 150, "getAd"}, {"getAd", 300, "geted"}};
    for (const Step& s : steps) {
        engine::Node* b = std::string(s.button) == "get" ? panel->btnGet.get() : panel->btnGetAd.get();
        ui.tap(*b);
        ui.step(2);
        EXPECT_EQ(Data::gameData.coin, s.coin) << s.button;
        EXPECT_EQ(button(*panel), s.after);
    }
    // Both claims fall on the same day, yet each one raises the count.
    EXPECT_EQ(Data::signData.count, 2);
    EXPECT_TRUE(on(days(*panel)[0]->styleGot));
    EXPECT_FALSE(on(Pre_Home::instance()->redSign)) << "nothing left to claim";
}

TEST_F(SignPanel, AFutureDayShowsOnlyNotOpenAndAnOldOnePaysItsOwnRow) {
    loginDays(2);  // yesterday unclaimed, today
    Pre_Sign* panel = openFromHome();
    ASSERT_TRUE(panel);
    auto views = days(*panel);
    ui.tap(views[4]->node());
    ui.step(2);
    // A day without a calendar entry is chosen by its zero-based position, so the fifth view gives
    // "4", while a day that has an entry is chosen by its date.
    EXPECT_EQ(panel->nowChooseDayStr, "4");
    EXPECT_EQ(button(*panel), "notOpen");
    EXPECT_TRUE(on(views[4]->styleNow));
    EXPECT_FALSE(panel->chosenEntry);

    ui.tap(views[0]->node());
    ui.step(2);
    ASSERT_EQ(panel->chosenEntry, std::optional<std::size_t>(0));
    EXPECT_EQ(button(*panel), "get");
    ui.tap(*panel->btnGet.get());
    ui.step(2);
    EXPECT_EQ(Data::gameData.coin, 150) << "the first row, not today's 20 diamonds";
    EXPECT_EQ(Data::gameData.diamond, 0);
    // Paying the older day must leave today's entry, at index 1, open for its own claim.
    EXPECT_FALSE(Data::signData.days[1].geted);
}

TEST_F(SignPanel, TheHomeDotFollowsOpenClaimsAndANewDayWhilePlaying) {
    Pre_Home::instance()->updateSignRed();
    EXPECT_TRUE(on(Pre_Home::instance()->redSign));
    // The plain claim alone still leaves the boosted one open, so both are made before the dot is
    // expected to go.
    SignDataCtrl::claim(0, Claim::Normal);
    SignDataCtrl::claim(0, Claim::Boosted);
    Pre_Home::instance()->updateSignRed();
    EXPECT_FALSE(on(Pre_Home::instance()->redSign));
    ui.services.clock.advance(86'400'000);
    // The clock alone changes no calendar: this check has to run first, so that the dot's update
    // finds the new entry.
    ASSERT_TRUE(SignDataCtrl::checkNewDay());
    DataHooks::updateSignRed();
    EXPECT_TRUE(on(Pre_Home::instance()->redSign)) << "the new day's entry is open";
}

TEST_F(SignPanel, TextsFollowTheLanguage) {
    Config::Language::use("zh");
    Pre_Sign* panel = openFromHome();
    ASSERT_TRUE(panel);
    EXPECT_EQ(text(days(*panel)[0]->txtDay), "第1天");
    // A search from the back limited to position 0 matches only at the start, so this tests the
    // prefix and leaves the reward's name after it free.
    EXPECT_EQ(text(panel->txtDay7).rfind("第7天：", 0), 0u) << text(panel->txtDay7);
    EXPECT_EQ(text(panel->btnGet), "领取");
}

}  // namespace
