/*
 * Checks the usage record that is kept for the first three days after registration, from counting
 * through storage to upload. Count creates the record on init, counter calls raise single fields
 * in it, and uploadData first obtains a day key from settings or the server, then stores the
 * record and writes it to the database under that day and the uid. The fixture points the global
 * HTTP client, endpoint and current database at its own test doubles. A test sets the registration
 * time before init, because that decides whether a record exists at all.
 */
#include <gtest/gtest.h>

#include "CloudTestSupport.h"
#include "cloud/CloudEndpoint.h"
#include "cloud/Count.h"
#include "cloud/Database.h"
#include "cloud/HttpRequest.h"
#include "config/Config.h"
#include "data/Data.h"

namespace {

constexpr std::int64_t kHour = 3600 * 1000;
constexpr std::int64_t kDay = 24 * kHour;
// The data field is itself JSON held in a string, so reading the day takes a second parse of that
// text.
const char* kDayReply = R"({"ret":1,"msg":"","data":"{\"ymd\":\"2026-12-24\",\"now\":1798100000000}"})";

class CountTest : public CloudTest {
  protected:
    // Count and Data are global, so leftovers of an earlier test are cleared first. The client,
    // address and opened database are in place before a test calls Count::init.
    void SetUp() override {
        CloudTest::SetUp();
        Data::reset();
        Count::reset();
        HttpRequest::useClient(&http);
        CloudEndpoint::base = "http://s";
        Database::setCurrent(&database);
        database.init("uid-1");
        frames(1);
    }
    // The globals point at members of the fixture, so they are cleared here, before those members
    // are destroyed.
    void TearDown() override {
        Count::reset();
        Database::setCurrent(nullptr);
        CloudEndpoint::clear();
        HttpRequest::useClient(nullptr);
        Data::reset();
        CloudTest::TearDown();
    }
    // Works from the test clock, so the age is exact. A negative value puts the registration in
    // the future.
    void registeredAgo(std::int64_t ms) { Data::userData.regTm = services.clock.nowMs() - ms; }
    // Body and status are captured by value because the responder runs in later frames, after the
    // arguments are gone. Calls to other addresses get no answer from it.
    void answerDayWith(std::string body, long status = 200) {
        http.setResponder([body, status](const engine::HttpCall& call) -> std::optional<engine::HttpAnswer> {
            if (call.url.find("/bjTm") == std::string::npos) return std::nullopt;
            return engine::ScriptedHttpClient::reply(status, body);
        });
    }
    std::size_t dayRequests() const {
        std::size_t n = 0;
        for (const auto& call : http.sent()) n += call.url == "http://s/bjTm";
        return n;
    }

    // Declared before database, which refers to it: members are destroyed in reverse order, so the
    // referring object goes first.
    RecordingDatabase db;
    Database database{db};
};

}  // namespace

// The day is the number of full 24-hour spans since registration plus one: 23 h 59 min gives 0 + 1
// = 1, exactly 24 h gives 2, and 3 days 1 minute gives 4, where no record is made. It does not
// follow calendar midnights, and a registration one hour ahead still yields 1.
TEST_F(CountTest, RegistrationDayDecidesWhetherCountingRuns) {
    struct Case {
        const char* name;
        std::int64_t ago;
        int day;
        bool counting;
    };
    const std::vector<Case> cases = {
        {"just registered", 0, 1, true},
        {"23 hours 59 minutes", kDay - 60000, 1, true},
        {"exactly a day", kDay, 2, true},
        {"2 days 23 hours", 2 * kDay + 23 * kHour, 3, true},
        {"3 days 1 minute", 3 * kDay + 60000, 4, false},
        {"a clock behind the registration", -kHour, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Count::reset();
        registeredAgo(c.ago);
        EXPECT_EQ(Count::getRegDay(), c.day);
        Count::instance().init();
        EXPECT_EQ(Count::instance().data() != nullptr, c.counting);
        EXPECT_EQ(Count::instance().getShopDayCount() != nullptr, c.counting);
    }
}

TEST_F(CountTest, LoginDaysAreKeptAcrossLaunches) {
    registeredAgo(0);
    answerDayWith(kDayReply);
    Count::instance().init();
    frames(3);  // the first upload asks for the day; the answer arrives a frame later
    frames(52);
    ASSERT_TRUE(services.settings.has(Count::kDataKey));
    // The player comes back on day 3 only.
    Count::reset();
    MainLoop::reset();
    registeredAgo(2 * kDay + kHour);
    Count::instance().init();
    // Slot day - 1 is set at each launch: the stored 1 for day 1, 0 for day 2 without a launch,
    // and 1 for day 3.
    EXPECT_EQ(Count::instance().data()->loginDay, (std::vector<std::int32_t>{1, 0, 1}));
}

TEST_F(CountTest, TheDayComesFromTheServerOnceAndIsKeptForGood) {
    registeredAgo(0);
    http.setResponder(
        [](const engine::HttpCall&) { return std::optional<engine::HttpAnswer>(); });  // no answer yet
    Count::instance().init();
    frames(60);  // a dozen upload periods with the first request still unanswered
    EXPECT_EQ(dayRequests(), 1u) << "no second request on top of one in flight";
    // Failing the open request ends the wait for it, which is what allows another one to be sent.
    http.failAll();
    frames(55);
    EXPECT_EQ(dayRequests(), 2u) << "asked again with a later upload";
    EXPECT_FALSE(services.settings.has(Count::kDataKey)) << "nothing saved before the day is known";

    // The HTTP status is 200 here, but ret is 0, so the reply must not be taken as a day.
    answerDayWith(R"({"ret":0,"msg":"busy","data":""})");
    frames(55);
    EXPECT_EQ(Count::instance().dayKey(), "");
    answerDayWith(kDayReply);
    frames(55);
    EXPECT_EQ(Count::instance().dayKey(), "2026-12-24");
    // The server's "now" is kept next to the day and stored as decimal text under its own key.
    EXPECT_EQ(Count::instance().dayRegTm(), 1798100000000);
    EXPECT_EQ(services.settings.getString(Count::kDayKey), "2026-12-24");
    EXPECT_EQ(services.settings.getString(Count::kRegNowKey), "1798100000000");
    frames(55);
    EXPECT_TRUE(services.settings.has(Count::kDataKey));
    EXPECT_EQ(db.countAt("CountData/2026-12-24/uid-1"), 1u);

    // The next launch reads the kept day and asks nothing.
    http.clearSent();
    Count::reset();
    MainLoop::reset();
    Count::instance().init();
    frames(60);
    EXPECT_EQ(dayRequests(), 0u);
    EXPECT_EQ(Count::instance().dayKey(), "2026-12-24");
}

// The day is put into settings beforehand, so no server reply is involved. Two upload calls are
// needed before anything is written, since the first one only picks up the day.
TEST_F(CountTest, AnUnchangedRecordIsNeitherStoredNorUploadedAgain) {
    registeredAgo(0);
    services.settings.setString(Count::kDayKey, "2026-12-24");
    services.settings.setString(Count::kRegNowKey, "77");
    Count::instance().init();
    Count::instance().uploadData();  // learns the day
    Count::instance().uploadData();  // saves
    frames(2);
    ASSERT_EQ(db.countAt("CountData/2026-12-24/uid-1"), 1u);
    const std::string first = services.settings.getString(Count::kDataKey).value_or("");
    // The text "77" from settings appears in the record as a bare number.
    EXPECT_NE(first.find("\"regNow\":77"), std::string::npos);
    for (int i = 0; i < 3; ++i) Count::instance().uploadData();
    frames(5);
    EXPECT_EQ(db.countAt("CountData/2026-12-24/uid-1"), 1u);
    // The record is filled from the game data on upload, so one new island makes it differ from
    // the last one sent. The star count was not set and shows as 0.
    Data::gameData.islandList.push_back(IslandData{.id = 1, .stallLv = 2});
    Count::instance().uploadData();
    frames(2);
    EXPECT_EQ(db.countAt("CountData/2026-12-24/uid-1"), 2u);
    EXPECT_NE(
        db.writes.back().value.find("\"islandNum\":1,\"islandStallStars\":[0],\"islandStallLevels\":[2]"),
        std::string::npos);
}

TEST_F(CountTest, MiniGameRowsCountOnlyTheirTypesOnTheCurrentDay) {
    struct Case {
        const char* name;
        std::int64_t ago;
        void (Count::*add)(std::string_view);
        std::string type;
        // Three member pointers name one counter: the day block, the ad row in it, and the field
        // in that row. They are read only when counts is true, so in the other cases they have no
        // effect.
        std::int32_t CountData::YangAdItem::*counter;
        CountData::YangDayItem CountData::*day;
        CountData::YangAdItem CountData::YangDayItem::*row;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"sheepBack on day 2", kDay + kHour, &Count::addShowAdBtnCount, "sheepBack",
         &CountData::YangAdItem::adShow, &CountData::yangDay2, &CountData::YangDayItem::ad_sheepBack, true},
        {"sheepAddSeat counts nothing", 0, &Count::addShowAdBtnCount, "sheepAddSeat",
         &CountData::YangAdItem::adShow, &CountData::yangDay1, &CountData::YangDayItem::ad_sheepBack, false},
        {"sheepMoveOut entrance on day 1", 0, &Count::addClickEntranceCount, "sheepMoveOut",
         &CountData::YangAdItem::enterClick, &CountData::yangDay1, &CountData::YangDayItem::ad_sheepMoveOut,
         true},
        {"sheepReset shown on day 3", 2 * kDay + kHour, &Count::addShowEntranceCount, "sheepReset",
         &CountData::YangAdItem::enterShow, &CountData::yangDay3, &CountData::YangDayItem::ad_sheepReset,
         true},
        {"case matters", 0, &Count::addClickAdBtnCount, "SheepBack", &CountData::YangAdItem::adClick,
         &CountData::yangDay1, &CountData::YangDayItem::ad_sheepBack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Count::reset();
        registeredAgo(c.ago);
        Count::instance().init();
        // Copied after init, so the login mark is already in it and only the call under test can
        // cause a difference.
        const CountData before = *Count::instance().data();
        (Count::instance().*c.add)(c.type);
        CountData expected = before;
        // The outer parentheses matter because ++ binds tighter than .*. For "sheepBack on day 2"
        // it raises yangDay2.ad_sheepBack.adShow from 0 to 1. Comparing whole records then also
        // catches a count that lands in a wrong field.
        if (c.counts) ++((expected.*c.day).*c.row.*c.counter);
        EXPECT_EQ(*Count::instance().data(), expected);
    }
    // After day 3 nothing is there to count into, and counting does nothing.
    Count::reset();
    registeredAgo(4 * kDay);
    Count::instance().init();
    Count::instance().addShowAdBtnCount("sheepBack");
    EXPECT_EQ(Count::instance().data(), nullptr);
}

TEST_F(CountTest, RecordTextKeepsFieldOrderAndReadsBack) {
    CountData record;
    record.regNow = 5;
    record.adRiverBox.adClick = 3;
    record.shopDay2.heroBoxDiamond.buySuccess = 1;
    record.yangDay3.ad_sheepReset.adShow = 4;
    record.taskNoReward = {7, 8};
    const std::string text = toJson(record);
    // rfind with start position 0 can match only at the beginning, so it works as a prefix check
    // and pins the order of the first fields.
    EXPECT_EQ(text.rfind(R"({"regNow":5,"guide":0,"loginDay":[1,0,0],"adOffLine":{"enterShow":0,)", 0), 0u)
        << text;
    EXPECT_NE(text.find(R"("boatNum":0,"boatSpeedLevel":1,"boatmanSpeed":1,"boatmanNum":1,"taskShow")"),
              std::string::npos);
    CountData back;
    std::string error;
    ASSERT_TRUE(fromJson(text, back, error)) << error;
    EXPECT_EQ(back, record);
    EXPECT_EQ(toJson(back), text);

    struct Bad {
        const char* text;
        const char* path;
    };
    // A failed read must leave the target as it was, hence the guide of 9 set beforehand, and must
    // name the place. A counter takes whole numbers only, so both "x" and 1.5 are refused.
    for (const Bad& bad : std::vector<Bad>{
             {R"({"adOffLine":[]})", "$.adOffLine"},
             {R"({"shopDay1":{"heroBoxDiamond":{"buyClick":"x"}}})", "$.shopDay1.heroBoxDiamond"},
             {R"({"yangDay2":{"ad_sheepBack":{"adShow":1.5}}})", "$.yangDay2.ad_sheepBack"},
             {"[]", "$"}}) {
        SCOPED_TRACE(bad.text);
        CountData untouched;
        untouched.guide = 9;
        EXPECT_FALSE(fromJson(bad.text, untouched, error));
        EXPECT_EQ(untouched.guide, 9);
        EXPECT_NE(error.find(bad.path), std::string::npos) << error;
    }
}

// Text that does not parse counts as no record: init builds a new one with only day 1 marked.
TEST_F(CountTest, AnUnreadableStoredRecordStartsAfreshWithoutCrashing) {
    registeredAgo(0);
    services.settings.setString(Count::kDataKey, "{broken");
    Count::instance().init();
    ASSERT_NE(Count::instance().data(), nullptr);
    EXPECT_EQ(Count::instance().data()->loginDay, (std::vector<std::int32_t>{1, 0, 0}));
}

TEST_F(CountTest, EveryLayersUsageCountGoesToItsOwnRowAndStep) {
    registeredAgo(kDay + kHour);  // day 2
    // Connects the UsageCounter calls to Count. Without it the counts below would not reach the
    // record.
    Count::installCounter();
    Count::instance().init();
    struct Case {
        UsageRow row;
        CountData::AdItem CountData::*field;
    };
    const std::vector<Case> rows = {
        {UsageRow::OffLine, &CountData::adOffLine},
        {UsageRow::UserLevelUp, &CountData::adUserLevelUp},
        {UsageRow::RiverBox, &CountData::adRiverBox},
        {UsageRow::FruitSpeed, &CountData::adFruitSpeed},
        {UsageRow::FruitNum, &CountData::adFruitNum},
        {UsageRow::WorkerSpeed, &CountData::adWorkerSpeed},
        {UsageRow::BoatNoCd, &CountData::adBoatNoCd},
        {UsageRow::CoinDouble, &CountData::adCoinDouble},
        {UsageRow::IslandHalf, &CountData::adIslandHalf},
        {UsageRow::FreeHero, &CountData::adFreeHero},
        {UsageRow::FreeDiamond, &CountData::adFreeDiamond},
        {UsageRow::FruitPriceReset, &CountData::adFruitPriceReset},
        {UsageRow::StallReset, &CountData::adStallReset},
    };
    const std::vector<std::pair<UsageStep, std::int32_t CountData::AdItem::*>> steps = {
        {UsageStep::EnterShow, &CountData::AdItem::enterShow},
        {UsageStep::EnterClick, &CountData::AdItem::enterClick},
        {UsageStep::AdClick, &CountData::AdItem::adClick},
        {UsageStep::AdComplete, &CountData::AdItem::adComplete},
    };
    for (const Case& row : rows)
        for (const auto& [step, counter] : steps) {
            // Taken anew for each pair, because the counts pile up in one record over the 13 rows
            // and 4 steps.
            const CountData before = *Count::instance().data();
            UsageCounter::count(row.row, step);
            CountData expected = before;
            ++(expected.*row.field.*counter);
            ASSERT_EQ(*Count::instance().data(), expected)
                << static_cast<int>(row.row) << "/" << static_cast<int>(step);
        }

    UsageCounter::count(ShopUsage::ShowShop);
    UsageCounter::count(ShopUsage::HeroBoxBuyClick);
    UsageCounter::count(ShopUsage::HeroBoxBuyClick);
    UsageCounter::count(ShopUsage::HeroBoxBuySuccess);
    const CountData& d = *Count::instance().data();
    // One shop view, then two clicks and one purchase of the hero box, all under day 2, since
    // registration was 25 hours ago.
    EXPECT_EQ(d.shopDay2, (CountData::ShopDayItem{1, {2, 1}}));
    EXPECT_EQ(d.shopDay1, CountData::ShopDayItem{});
    EXPECT_EQ(d.shopDay3, CountData::ShopDayItem{});
}

TEST_F(CountTest, UsageCountsNothingAfterTheThirdDayOrOnceReset) {
    // 73 hours make it day 4, so the counter is connected but there is no record to count into.
    registeredAgo(3 * kDay + kHour);
    Count::installCounter();
    Count::instance().init();
    UsageCounter::count(UsageRow::CoinDouble, UsageStep::AdClick);
    UsageCounter::count(ShopUsage::ShowShop);
    EXPECT_EQ(Count::instance().data(), nullptr);

    Count::reset();
    EXPECT_FALSE(UsageCounter::countRow) << "a reset session leaves no route into a gone instance";
    UsageCounter::count(UsageRow::CoinDouble, UsageStep::AdClick);  // and counting is harmless
}

TEST_F(CountTest, TasksWhoseNeedIsReachedButUnclaimedAreListed) {
    auto loaded =
        Config::loadFile(ORCHARD_TEST_DATA_DIR "/data/economy.json", Config::Completeness::PlaceholderTexts);
    ASSERT_TRUE(loaded.ok());
    auto mainTask = [](int id, int needLevel) {
        Config::Task t;
        t.id = id;
        t.taskType = "Main";
        t.needType = "UserLv";
        t.needNum = needLevel;
        return t;
    };
    // At level 3 the needs 2 and 3 are met, the latter by equality, and 5 is not, so tasks 1 and 3
    // are listed in the order of mainTaskList.
    loaded.root->Task = {mainTask(1, 2), mainTask(2, 5), mainTask(3, 3)};
    Config::publish(std::move(loaded.root));
    Data::gameData.level = 3;
    Data::taskData.mainTaskList = {1, 2, 3};
    registeredAgo(0);
    // With the day already stored, the upload needs no request to the server.
    services.settings.setString(Count::kDayKey, "2026-12-24");
    Count::instance().init();
    Count::instance().uploadData();
    EXPECT_EQ(Count::instance().data()->taskNoReward, (std::vector<std::int32_t>{1, 3}));
}
