#include <gtest/gtest.h>

#include <string>

#include "UiHarness.h"
#include "boost/AdDataCtrl.h"
#include "config/Config.h"
#include "data/Data.h"
#include "data/UsageCounter.h"
#include "engine/ui/Text.h"
#include "ui/BtnGetWay.h"
#include "ui/HomeRules.h"
#include "ui/PanelUi.h"
#include "ui/Pre_Home.h"
#include "ui/Tips.h"
#include "ui/hero/Pre_HeroGet.h"
#include "ui/level/Shortfall.h"
#include "ui/shop/Pre_Shop.h"
#include "ui/shop/ShopResultReveal.h"
#include "ui/task/Pre_TaskItem.h"

namespace {

using State = ShopCtrl::FreeBox::State;

/// The shipped shop over the shipped scene: free diamond box (boost row 9: 3 a day, 600 s apart,
/// paying 10, 15, 25), free hero box (row 10: 2 a day, 1800 s apart), hero box 100 diamonds,
/// ten-draw box 900, coin boxes 20, 90 and 200 diamonds for 1, 5 and 12 x the level's Gold.
class ShopPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
        Data::gameData.coin = 0;
        Data::gameData.diamond = 0;
        Data::adData = {};
        Shortfall::installWorldHooks();  // the game's boot installs them with the other screens
    }
    void TearDown() override {
        UsageCounter::clear();
        Config::Language::use("en");
    }

    Pre_Shop* open() {
        ui.tap(*Pre_Home::instance()->btnShop.get());
        ui.step(20);
        return Pre_Shop::instance.get();
    }
    static std::string text(const engine::WeakRef<engine::Node>& node) {
        auto* t = node ? node->getComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text() : std::string();
    }
    static bool on(const engine::WeakRef<engine::Node>& node) { return node && node->activeInHierarchy(); }
    void seconds(float s) { ui.step(static_cast<int>(s / UiHarness::kDt + 0.5f)); }
    /// The wall clock moves on by `ms` at once, as a player's device clock may.
    void clockForward(std::int64_t ms) { ui.services.clock.advance(ms); }
    /// `ms` of play pass at once: the wall clock and the seconds played move on together (the
    /// harness's frames move neither).
    void playedFor(std::int64_t ms) {
        clockForward(ms);
        Data::runTimeData.gameTm += static_cast<float>(ms) / 1000.0f;
    }

    UiHarness ui;
};

TEST_F(ShopPanel, AFreeDiamondBoxCoolsDownEverySecondThenComesBack) {
    Pre_Shop* shop = open();
    ASSERT_TRUE(shop);
    EXPECT_EQ(text(shop->diamondCount), "Left today: 3/3");
    ASSERT_TRUE(on(shop->diamondAd));
    ui.tap(*shop->diamondAd.get());
    ui.step(2);
    EXPECT_EQ(Data::gameData.diamond, 10);
    EXPECT_EQ(AdDataCtrl::getDayAdCount(9), 1);
    EXPECT_EQ(text(shop->diamondCount), "Left today: 2/3");
    EXPECT_FALSE(on(shop->diamondAd));
    ASSERT_TRUE(on(shop->diamondGrey));
    EXPECT_EQ(text(shop->diamondGrey), "10:00");
    playedFor(1000);
    seconds(1.1f);
    EXPECT_EQ(text(shop->diamondGrey), "09:59") << "a second of play counts down a second";
    playedFor(599'000);
    seconds(1.1f);
    EXPECT_TRUE(on(shop->diamondAd)) << "the cooldown is over";
    EXPECT_FALSE(on(shop->diamondGrey));
    EXPECT_TRUE(on(shop->heroAd)) << "the other box was never taken";
}

TEST_F(ShopPanel, TheDaysLastFreeBoxLeavesTheNextDayButtonUntilTheDayChanges) {
    Pre_Shop* shop = open();
    ASSERT_TRUE(shop);
    const int paid[] = {10, 25, 50};  // the third box pays the third entry: 10 + 15 + 25
    for (int box = 0; box < 3; ++box) {
        ASSERT_TRUE(on(shop->diamondAd)) << "box " << box + 1;
        ui.tap(*shop->diamondAd.get());
        ui.step(2);
        EXPECT_EQ(Data::gameData.diamond, paid[box]);
        playedFor(601'000);
        seconds(1.1f);
    }
    EXPECT_EQ(text(shop->diamondCount), "Left today: 0/3");
    EXPECT_FALSE(on(shop->diamondAd));
    EXPECT_EQ(text(shop->diamondGrey), "Come back tomorrow");
    ui.tap(*shop->diamondGrey.get());
    ui.step(2);
    EXPECT_EQ(Data::gameData.diamond, 50) << "the grey button grants nothing";
    // The next morning the counts start again.
    clockForward(24LL * 3600 * 1000);
    seconds(1.1f);
    EXPECT_TRUE(on(shop->diamondAd));
    EXPECT_EQ(text(shop->diamondCount), "Left today: 3/3");
}

// Both free boxes taken (the diamond box `diamondsTaken` times), then the device's clock moved
// and some seconds played: the home screen's shop dot and the shop agree on every box, and no
// wait is ever negative or longer than the box's cooldown (600 s diamond, 1800 s hero).
TEST_F(ShopPanel, TheShopDotAndTheShopAgreeWhateverTheClockDoes) {
    constexpr std::int64_t kMinute = 60'000, kHour = 60 * kMinute, kDay = 24 * kHour;
    struct Box {
        State state;
        std::int64_t coolSeconds;
    };
    struct Case {
        const char* name;
        std::int64_t takenAtMs;  // after 2024-01-01 08:00
        int diamondsTaken;
        bool restart;  // the game restarted after the boxes (this launch's play time is gone)
        std::int64_t clockMoveMs;
        float played;
        Box diamond, hero;
    };
    const Case cases[] = {
        {"nothing moved", 0, 1, false, 0, 0, {State::CoolingDown, 600}, {State::CoolingDown, 1800}},
        {"clock set back one day",
         0,
         1,
         false,
         -kDay,
         0,
         {State::CoolingDown, 600},
         {State::CoolingDown, 1800}},
        {"set back one day, then 600 s played",
         0,
         1,
         false,
         -kDay,
         600,
         {State::Ready, 0},
         {State::CoolingDown, 1200}},
        {"set back one day at the day's limit",
         0,
         3,
         false,
         -kDay,
         0,
         {State::DayLimit, 0},
         {State::CoolingDown, 1800}},
        {"clock set forward ten minutes, nothing played",
         0,
         1,
         false,
         10 * kMinute,
         0,
         {State::CoolingDown, 600},
         {State::CoolingDown, 1800}},
        {"clock set forward three days", 0, 3, false, 3 * kDay, 0, {State::Ready, 0}, {State::Ready, 0}},
        {"five minutes played before midnight",
         15 * kHour + 50 * kMinute,
         1,
         false,
         5 * kMinute,
         300,
         {State::CoolingDown, 300},
         {State::CoolingDown, 1500}},
        {"midnight crossed while playing",
         15 * kHour + 50 * kMinute,
         3,
         false,
         20 * kMinute,
         1200,
         {State::Ready, 0},
         {State::Ready, 0}},
        {"restarted, 700 s later on the clock",
         0,
         1,
         true,
         700'000,
         0,
         {State::Ready, 0},
         {State::CoolingDown, 1100}},
        {"restarted with the clock set back an hour",
         0,
         1,
         true,
         -kHour,
         0,
         {State::CoolingDown, 600},
         {State::CoolingDown, 1800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::adData = {};
        AdDataCtrl::forgetPlayTimes();
        ui.services.clock.set(TestGameServices::kDefaultStartMs + c.takenAtMs);
        Data::runTimeData.gameTm = 100;
        ASSERT_TRUE(FreeBoxRules::take(FreeBoxRules::Kind::Hero));
        for (int i = 0; i < c.diamondsTaken; ++i) {
            AdDataCtrl::addAdCount(FreeBoxRules::kAdDiamondBoxId);  // earlier boxes of the day
        }
        if (c.restart) {
            AdDataCtrl::forgetPlayTimes();
            Data::runTimeData.gameTm = 0;
        }
        clockForward(c.clockMoveMs);
        Data::runTimeData.gameTm += c.played;

        const ShopCtrl::FreeBox diamond = FreeBoxRules::state(FreeBoxRules::Kind::Diamond);
        const ShopCtrl::FreeBox hero = FreeBoxRules::state(FreeBoxRules::Kind::Hero);
        EXPECT_EQ(diamond.state, c.diamond.state);
        EXPECT_EQ(diamond.coolSeconds, c.diamond.coolSeconds);
        EXPECT_EQ(hero.state, c.hero.state);
        EXPECT_EQ(hero.coolSeconds, c.hero.coolSeconds);
        EXPECT_EQ(HomeRules::shopDot(), diamond.state == State::Ready || hero.state == State::Ready);

        // What the player sees in the shop opened now.
        Pre_Shop* shop = open();
        ASSERT_TRUE(shop);
        EXPECT_EQ(on(shop->diamondAd), c.diamond.state == State::Ready);
        EXPECT_EQ(on(shop->diamondGrey), c.diamond.state != State::Ready);
        EXPECT_EQ(on(shop->heroAd), c.hero.state == State::Ready);
        ui.tap(*shop->btnClose.get());
        ui.step(20);
        ASSERT_FALSE(Pre_Shop::instance.get());
    }
}

TEST_F(ShopPanel, TheTenDrawBoxShowsItsResultsOneByOne) {
    Data::gameData.diamond = 950;
    Pre_Shop* shop = open();
    ASSERT_TRUE(shop);
    ui.tap(*shop->btnHeroBox10.get());  // one frame passes with the release
    EXPECT_EQ(Data::gameData.diamond, 50);
    Pre_DiamondHeroBoxGet* frame = Pre_DiamondHeroBoxGet::instance.get();
    ASSERT_TRUE(frame);
    auto* reveal = frame->content->getComponent<ShopResultReveal>();
    ASSERT_TRUE(reveal);
    // Frames of 1/30 s: the first result lands at 0.3 s, then one every 0.2 s (checked a frame
    // or more away from each landing).
    struct Check {
        float at;
        std::size_t shown;
    };
    const Check checks[] = {{0.2f, 0}, {0.4f, 1}, {0.45f, 1}, {0.6f, 2}, {2.0f, 9}, {2.2f, 10}, {3.0f, 10}};
    float now = UiHarness::kDt;
    for (const Check& c : checks) {
        while (now + UiHarness::kDt / 2 < c.at) {
            ui.step();
            now += UiHarness::kDt;
        }
        EXPECT_EQ(reveal->shownCount(), c.shown) << "at " << c.at << " s";
    }
    EXPECT_EQ(frame->content->childCount(), 10u) << "every shipped pool entry has a view";
}

// Every prop a box can hold, in both languages: its caption (a hero's quality and name, a
// fragment's name, with "x1") stays within its card, on two lines when one is too short, instead
// of running over the next card.
TEST_F(ShopPanel, EveryResultCaptionFitsItsCardInBothLanguages) {
    engine::Node* parent = Panels::layer();
    ASSERT_TRUE(parent);
    int shown = 0;
    for (const char* language : {"en", "zh"}) {
        Config::Language::use(language);
        for (const Config::Prop& prop : Config::data->Prop) {
            engine::Node* view = ShopResultReveal::makeView({prop.id, 1}, *parent);
            if (!view) continue;
            ++shown;
            std::string lines;
            for (const char* line : {"txt", "txt2"}) {
                engine::Node* caption = view->find(line);
                ASSERT_TRUE(caption) << line;
                if (!caption->activeSelf()) continue;
                const auto* text = caption->getComponent<engine::Text>();
                ASSERT_TRUE(text);
                lines += text->text();
                EXPECT_LE(text->preferredSize().x, caption->size().x + 0.5f)
                    << language << " " << text->text();
                EXPECT_GE(text->fontSize(), 12.0f) << language << " " << text->text();
            }
            EXPECT_NE(lines.find("x1"), std::string::npos) << language << " " << prop.id << ": " << lines;
            view->destroy();
        }
    }
    EXPECT_GT(shown, 0);
    ui.step(1);
}

TEST(ShopResultCaption, SplitsAfterTheQualityElseNearTheMiddle) {
    struct Case {
        const char* caption;
        const char* top;
        const char* bottom;
    };
    const Case cases[] = {
        {"[Legend] Captain Bramblex1", "[Legend]", "Captain Bramblex1"},
        {"【传说】花语夫人x1", "【传说】", "花语夫人x1"},
        {"Lady Blossom shardx1", "Lady Blossom", "shardx1"},
        {"飞毛腿山姆碎片x1", "飞毛腿", "山姆碎片x1"},  // never inside a character
        {"x", "x", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const auto [top, bottom] = ShopResultReveal::splitCaption(c.caption);
        EXPECT_EQ(top, c.top) << c.caption;
        EXPECT_EQ(bottom, c.bottom) << c.caption;
    }
}

TEST_F(ShopPanel, DiamondGoodsPayOncePerTapAndAShortfallOpensTheDiamondPanel) {
    Data::gameData.diamond = 150;
    Data::gameData.level = 1;
    Pre_Shop* shop = open();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->coinBoxCount(), 3u);
    ui.tap(*shop->btnHeroBox.get());
    ui.step(2);
    EXPECT_EQ(Data::gameData.diamond, 50);
    ui.tap(*shop->btnHeroBox.get());
    ui.step(20);
    EXPECT_EQ(Data::gameData.diamond, 50) << "the second tap cannot pay";
    EXPECT_TRUE(Panels::find("Pre_DiamondLess"));
}

TEST_F(ShopPanel, CoinBoxesGrowWithTheLevelAndPayWhatTheyShow) {
    Data::gameData.diamond = 20;
    const Config::UserLevel* level2 = Config::UserLevel::get(2);
    ASSERT_TRUE(level2);
    Data::gameData.level = 2;
    Pre_Shop* shop = open();
    ASSERT_TRUE(shop);
    shop->scrollTo(1);  // the coin boxes are at the bottom of the list
    ui.step(2);
    engine::Node* list = shop->coinList.get();
    ASSERT_EQ(list->childCount(), 3u);
    auto* first = list->child(0)->getComponent<ComShopCoinBox>();
    const std::string shown = text(first->txtCoin);
    EXPECT_EQ(shown, std::to_string(static_cast<long long>(level2->Gold)));
    EXPECT_EQ(text(first->txtPrice), "20");
    ui.tap(*first->btnBuy.get());
    ui.step(2);
    EXPECT_EQ(Data::gameData.coin, level2->Gold);
    EXPECT_EQ(Data::gameData.diamond, 0);
}

TEST_F(ShopPanel, AGetWayButtonOpensTheShopScrolledAndClosingForgetsIt) {
    // The coin counter's icon is a get-way button to the shop's bottom.
    ui.tap(*Pre_Home::instance()->btnCoin.get());
    ui.step(20);
    Pre_Shop* shop = Pre_Shop::instance.get();
    ASSERT_TRUE(shop);
    EXPECT_FLOAT_EQ(Pre_Shop::scrollValue, BtnGetWay::kShopBottom);
    engine::Node* content = shop->content.get();
    const float range = content->size().y - shop->scroll->size().y;
    EXPECT_NEAR(content->anchoredPosition().y, range, 0.5f) << "at the bottom";
    shop->close();
    ui.step(20);
    EXPECT_EQ(Pre_Shop::scrollValue, 0);
    EXPECT_FALSE(Panels::find("Pre_Shop"));
}

TEST_F(ShopPanel, ATaskGoButtonOpensTheShopAtItsTop) {
    engine::Node* layer = Panels::layer();
    ASSERT_TRUE(layer);
    auto row = panel_ui::instantiate("templates/ui/Pre_TaskItem", *layer);
    auto* item = row ? row->getComponent<Pre_TaskItem>() : nullptr;
    ASSERT_TRUE(item);
    item->taskId = 505;  // a daily task that sends the player to the shop
    item->onClickGo();
    ui.step(20);
    Pre_Shop* shop = Pre_Shop::instance.get();
    ASSERT_TRUE(shop);
    EXPECT_FLOAT_EQ(shop->content->anchoredPosition().y, 0);
}

TEST_F(ShopPanel, OpeningTakingAndBuyingAreCounted) {
    std::vector<std::string> counted;
    UsageCounter::countRow = [&](UsageRow row, UsageStep step) {
        counted.push_back(std::string(row == UsageRow::FreeHero ? "hero." : "diamond.") +
                          std::to_string(static_cast<int>(step)));
    };
    UsageCounter::countShop = [&](ShopUsage u) {
        counted.push_back("shop." + std::to_string(static_cast<int>(u)));
    };
    Data::gameData.diamond = 100;
    Pre_Shop* shop = open();
    ASSERT_TRUE(shop);
    EXPECT_EQ(counted, (std::vector<std::string>{"hero.0", "hero.1", "diamond.0", "diamond.1", "shop.0"}));
    counted.clear();
    ui.tap(*shop->diamondAd.get());
    ui.tap(*shop->btnHeroBox.get());
    ui.step(2);
    EXPECT_EQ(counted, (std::vector<std::string>{"diamond.2", "diamond.3", "shop.1", "shop.2"}));
}

TEST_F(ShopPanel, TextsFollowTheLanguage) {
    Config::Language::use("zh");
    Pre_Shop* shop = open();
    ASSERT_TRUE(shop);
    EXPECT_EQ(text(shop->diamondCount), "今日剩余：3/3");
    EXPECT_EQ(text(shop->heroAd), "免费领取");
}

}  // namespace
