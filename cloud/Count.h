#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/CountData.h"
#include "data/UsageCounter.h"

class HttpRequest;

/// The usage counters of a player's first three days: how boosts and offers were used, on which days
/// the game was started, and a snapshot of the progress. Saved locally and copied to the cloud under
/// the server's day of the player's first contact. Features count into `data()` themselves; it is
/// none on a launch after day 3.
class Count {
  public:
    static constexpr const char* kDataKey = "Count_data";
    static constexpr const char* kDayKey = "Count_day";
    static constexpr const char* kRegNowKey = "Count_regNow";
    static constexpr float kUploadPeriodSeconds = 5.0f;

    static Count& instance();

    /// Once per launch, when the game record has been loaded.
    void init();
    /// 1 during the first 24 hours after the player's registration, 2 during the next, and so on.
    static int getRegDay();
    /// The shop counters of the current registration day; none after day 3 or without a record.
    CountData::ShopDayItem* getShopDayCount();
    CountData* data() { return _data ? &*_data : nullptr; }

    /// Count a mini-game prop's entrance shown or pressed, its advert button shown or pressed, in the
    /// current day's row that `adType` names ("sheepMoveOut", ...); other types count nothing.
    void addShowEntranceCount(std::string_view adType);
    void addClickEntranceCount(std::string_view adType);
    void addShowAdBtnCount(std::string_view adType);
    void addClickAdBtnCount(std::string_view adType);

    /// The periodic step: refreshes the snapshot and saves.
    void uploadData();
    void save();
    void getDayStr();

    const std::string& dayKey() const { return dayKey_; }
    std::int64_t dayRegTm() const { return dayRegTm_; }

    /// Add 1 to a boost or offer counter, or to a shop counter of the current registration day;
    /// nothing without a record.
    void count(UsageRow row, UsageStep step);
    void count(ShopUsage usage);
    /// Routes every layer's usage counting (`UsageCounter`) to this instance.
    static void installCounter();

    /// Back to a fresh process (tests, a restarted session).
    static void reset();

  private:
    Count() = default;
    void addYangCount(std::string_view adType, std::int32_t CountData::YangAdItem::*counter);

    std::string dayKey_;
    std::int64_t dayRegTm_ = 0;
    std::optional<CountData> _data;
    std::string preJsonStr;
    /// The "/bjTm" request in flight; it lives until it has answered or failed.
    std::weak_ptr<HttpRequest> dayRequest_;
    bool registered_ = false;
};
