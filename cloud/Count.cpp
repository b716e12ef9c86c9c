/*
 * Counts what a player does in the first three days after registration and keeps it as one JSON
 * record. On days 1 to 3 init loads the stored record and registers a periodic action; without a
 * record the counting calls do nothing. Counts arrive through the UsageCounter hooks and the
 * mini-game methods. Each period uploadData refreshes the progress snapshot and calls save, which
 * needs a day key from getDayStr before it writes to the settings and the cloud database.
 */
#include "cloud/Count.h"

#include <memory>

#include "cloud/CloudEndpoint.h"
#include "cloud/Database.h"
#include "cloud/ExtHttpRequest.h"
#include "cloud/HttpRequest.h"
#include "data/Data.h"
#include "data/TaskDataExt.h"
#include "engine/platform/Log.h"
#include "framework/GameServices.h"
#include "framework/MainLoop.h"
#include "framework/TimeHelper.h"

namespace {

constexpr std::int64_t kDayMs = 86400000;

std::unique_ptr<Count>& holder() {
    static std::unique_ptr<Count> count;
    return count;
}

/// A day text fit to be a database key ("2026-12-24").
bool usableDayKey(const std::string& day) {
    if (day.empty() || day.size() > 32) return false;
    for (char c : day)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
              c == '_'))
            return false;
    return true;
}

std::optional<std::int64_t> parseDecimal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        // stoll stops at the first character it cannot use: "12x" consumes 2 of 3 and is refused.
        // Text without digits or out of range throws, which also gives none.
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

Count& Count::instance() {
    if (!holder()) holder().reset(new Count());
    return *holder();
}

void Count::reset() {
    // The periodic action captures the instance, so it is removed before the instance is deleted.
    // The settings are untouched: the next init reads the last saved record again.
    if (holder()) MainLoop::removeLoopAction(MainLoop::Action::owned(holder().get(), 0, [] {}));
    holder().reset();
    UsageCounter::clear();
}

void Count::installCounter() {
    UsageCounter::countRow = [](UsageRow row, UsageStep step) { instance().count(row, step); };
    UsageCounter::countShop = [](ShopUsage usage) { instance().count(usage); };
}

int Count::getRegDay() {
    const std::int64_t elapsed = TimeHelper::getCurrentMilliseSecond() - Data::userData.regTm;
    // Whole days elapsed plus 1: 86,399,999 ms is still day 1, 86,400,000 ms is day 2. A clock set
    // a full day or more before the registration gives 0 or less.
    return static_cast<int>(elapsed / kDayMs) + 1;
}

void Count::init() {
    const int day = getRegDay();
    if (day > 3) return;
    engine::SettingsStore& settings = GameServices::get().settings();
    CountData record;
    if (auto stored = settings.getString(kDataKey)) {
        std::string error;
        if (!fromJson(*stored, record, error))
            engine::Log::warning("Count: the stored counters cannot be read (" + error +
                                 "); counting afresh");
    }
    _data = std::move(record);
    // Days 1 to 3 map to indexes 0 to 2; the test keeps a day of 0 or less from indexing before
    // the start.
    if (day >= 1) _data->loginDay[static_cast<std::size_t>(day - 1)] = 1;
    // A second init reloads the record but must not add a second periodic action.
    if (!registered_) {
        registered_ = true;
        MainLoop::addLoopAction(MainLoop::Action::owned(this, 0, [this] { uploadData(); }),
                                kUploadPeriodSeconds, 0);
    }
}

CountData::ShopDayItem* Count::getShopDayCount() {
    if (!_data) return nullptr;
    switch (getRegDay()) {
        case 1:
            return &_data->shopDay1;
        case 2:
            return &_data->shopDay2;
        case 3:
            return &_data->shopDay3;
        default:
            return nullptr;
    }
}

namespace {

CountData::AdItem& rowOf(CountData& d, UsageRow row) {
    switch (row) {
        case UsageRow::OffLine:
            return d.adOffLine;
        case UsageRow::UserLevelUp:
            return d.adUserLevelUp;
        case UsageRow::RiverBox:
            return d.adRiverBox;
        case UsageRow::FruitSpeed:
            return d.adFruitSpeed;
        case UsageRow::FruitNum:
            return d.adFruitNum;
        case UsageRow::WorkerSpeed:
            return d.adWorkerSpeed;
        case UsageRow::BoatNoCd:
            return d.adBoatNoCd;
        case UsageRow::CoinDouble:
            return d.adCoinDouble;
        case UsageRow::IslandHalf:
            return d.adIslandHalf;
        case UsageRow::FreeHero:
            return d.adFreeHero;
        case UsageRow::FreeDiamond:
            return d.adFreeDiamond;
        case UsageRow::FruitPriceReset:
            return d.adFruitPriceReset;
        case UsageRow::StallReset:
            return d.adStallReset;
    }
    // Reached only by a value with no case above. A row added to the enum without a case here
    // would be counted as OffLine.
    return d.adOffLine;
}

std::int32_t& counterOf(CountData::AdItem& item, UsageStep step) {
    switch (step) {
        case UsageStep::EnterShow:
            return item.enterShow;
        case UsageStep::EnterClick:
            return item.enterClick;
        case UsageStep::AdClick:
            return item.adClick;
        case UsageStep::AdComplete:
            return item.adComplete;
    }
    return item.enterShow;
}

}  // namespace

void Count::count(UsageRow row, UsageStep step) {
    // Not tied to the day: if day 4 begins during a run, these counters still go up in memory,
    // while getShopDayCount gives null and save writes nothing more.
    if (_data) ++counterOf(rowOf(*_data, row), step);
}

void Count::count(ShopUsage usage) {
    CountData::ShopDayItem* day = getShopDayCount();
    if (!day) return;
    switch (usage) {
        case ShopUsage::ShowShop:
            ++day->showShop;
            break;
        case ShopUsage::HeroBoxBuyClick:
            ++day->heroBoxDiamond.buyClick;
            break;
        case ShopUsage::HeroBoxBuySuccess:
            ++day->heroBoxDiamond.buySuccess;
            break;
    }
}

// The registration day picks the block, adType the row and the member pointer the counter. On day
// 2, addClickAdBtnCount("sheepBack") adds 1 to yangDay2.ad_sheepBack.adClick.
void Count::addYangCount(std::string_view adType, std::int32_t CountData::YangAdItem::*counter) {
    if (!_data) return;
    CountData::YangDayItem* day = nullptr;
    switch (getRegDay()) {
        case 1:
            day = &_data->yangDay1;
            break;
        case 2:
            day = &_data->yangDay2;
            break;
        case 3:
            day = &_data->yangDay3;
            break;
        default:
            return;
    }
    CountData::YangAdItem* row = nullptr;
    if (adType == "sheepReceive")
        row = &day->ad_sheepReceive;
    else if (adType == "sheepMoveOut")
        row = &day->ad_sheepMoveOut;
    else if (adType == "sheepBack")
        row = &day->ad_sheepBack;
    else if (adType == "sheepReset")
        row = &day->ad_sheepReset;
    if (row) ++(row->*counter);
}

void Count::addShowEntranceCount(std::string_view adType) {
    addYangCount(adType, &CountData::YangAdItem::enterShow);
}
void Count::addClickEntranceCount(std::string_view adType) {
    addYangCount(adType, &CountData::YangAdItem::enterClick);
}
void Count::addShowAdBtnCount(std::string_view adType) {
    addYangCount(adType, &CountData::YangAdItem::adShow);
}
void Count::addClickAdBtnCount(std::string_view adType) {
    addYangCount(adType, &CountData::YangAdItem::adClick);
}

void Count::uploadData() {
    if (!_data) return;
    CountData& d = *_data;
    // Still 0 until getDayStr has an answer, but save writes nothing before that, and the next
    // period copies the value here first.
    d.regNow = dayRegTm_;
    d.guide = Data::userData.guide;
    const auto& islands = Data::gameData.islandList;
    d.islandNum = static_cast<std::int32_t>(islands.size());
    // Rebuilt as parallel lists: index i in each of the five describes island i. Without the
    // clears, every period would append the islands again.
    d.islandStallStars.clear();
    d.islandStallLevels.clear();
    d.islandFruitPrices.clear();
    d.islandFruitNums.clear();
    d.islandWorkerNums.clear();
    for (const IslandData& island : islands) {
        d.islandStallStars.push_back(island.stallStar);
        d.islandStallLevels.push_back(island.stallLv);
        d.islandFruitPrices.push_back(island.fruitPriceLv);
        d.islandFruitNums.push_back(island.treeNumLv);
        d.islandWorkerNums.push_back(island.workerNumLv);
    }
    d.boatNum = Data::gameData.boatNum;
    d.boatmanNum = Data::gameData.boatmanNumLv;
    d.boatSpeedLevel = Data::gameData.boatSpeedLv;
    d.boatmanSpeed = Data::gameData.boatmanSpeedLv;
    const TaskData& tasks = Data::taskData;
    d.taskShow = tasks.mainTaskList;
    // Open tasks come first, then done ones: open {5, 6} and done {1, 2} give {5, 6, 1, 2}.
    d.taskShow.insert(d.taskShow.end(), tasks.mainDoneTaskList.begin(), tasks.mainDoneTaskList.end());
    d.taskStay = tasks.mainTaskList;
    d.taskComplete = tasks.mainDoneTaskList;
    // Collects tasks that have reached their goal but are still in the open list.
    d.taskNoReward.clear();
    for (std::int32_t id : tasks.mainTaskList)
        if (TaskDataExt::getTaskCurrentValue(id) >= TaskDataExt::getTaskNeedValue(id))
            d.taskNoReward.push_back(id);
    // Only today's list is replaced, so earlier days keep what they held at their last refresh.
    switch (getRegDay()) {
        case 1:
            d.day1TaskComlete = tasks.dayDoneTaskList;
            break;
        case 2:
            d.day2TaskComlete = tasks.dayDoneTaskList;
            break;
        case 3:
            d.day3TaskComlete = tasks.dayDoneTaskList;
            break;
        default:
            break;
    }
    save();
}

void Count::save() {
    if (getRegDay() > 3 || !_data) return;
    // Without a day key nothing is written, not even locally. Even when getDayStr finds a stored
    // day at once, writing waits for the next call.
    if (dayKey_.empty()) {
        getDayStr();
        return;
    }
    std::string text = toJson(*_data);
    // Keeps an unchanged record from being written and sent again every five seconds.
    if (text == preJsonStr) return;
    preJsonStr = text;
    GameServices::get().settings().setString(kDataKey, text);
    if (Database* database = Database::current()) database->saveCountData(dayKey_, text);
}

void Count::getDayStr() {
    if (!dayKey_.empty()) return;
    engine::SettingsStore& settings = GameServices::get().settings();
    // A stored day is reused on later launches, so the counters stay under one key. A missing or
    // unreadable time becomes 0.
    if (auto day = settings.getString(kDayKey); day && usableDayKey(*day)) {
        dayKey_ = *day;
        dayRegTm_ = parseDecimal(settings.getString(kRegNowKey, "")).value_or(0);
        return;
    }
    // Offline, or an answer still on its way: no second request on top of it.
    if (CloudEndpoint::base.empty() || !dayRequest_.expired()) return;
    auto request = HttpRequest::instance();
    dayRequest_ = request;
    request->get(CloudEndpoint::base + "/bjTm", std::nullopt, [this](const RequestRet& ret) {
        // A failed or unusable answer changes nothing; once the request is gone, a later save asks
        // again.
        if (ret.ret != 1) return;
        auto tm = ExtHttpRequest::Parse<ServerTm>(ret);
        if (!tm || !usableDayKey(tm->ymd)) return;
        engine::SettingsStore& store = GameServices::get().settings();
        store.setString(kDayKey, tm->ymd);
        store.setString(kRegNowKey, std::to_string(tm->now));
        dayKey_ = tm->ymd;
        dayRegTm_ = tm->now;
    });
}
