/*
 * Keeps the sign-in calendar in Data::signData and pays its rewards. checkNewDay compares the
 * clock's date text with lastCheckedDay_ and passes a changed one to refreshDays, which adds or
 * empties entries. claim asks canClaim, then rewardOf, and changes the record once both have
 * agreed. An entry is known by its position, so its place in the list decides which Sign row it
 * pays.
 */
#include "data/SignDataCtrl.h"

#include <algorithm>

#include "config/Config.h"
#include "data/Amounts.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/platform/Log.h"
#include "framework/TimeHelper.h"

namespace {

constexpr int kCoinPropId = 1;

SignDayData newDay(std::string_view today) {
    SignDayData day;
    day.dayStr = std::string(today);
    return day;
}

/// Day texts are "yyyy-MM-dd", so text order is date order.
bool isAfterNewest(const SignData& sign, std::string_view today) {
    // The text order relies on zero padding: month 09 sorts before 10, where a bare 9 would sort
    // after it. Equal text is not later, so the same day is refused too.
    return sign.days.empty() || today > std::string_view(sign.days.back().dayStr);
}

}  // namespace

bool SignDataCtrl::refreshDays(std::string_view today) {
    // Stored before the outcome is known, so a day that is refused is not tried again by
    // checkNewDay until the date text changes.
    lastCheckedDay_ = std::string(today);
    SignData& sign = Data::signData;
    if (sign.days.size() > kDayCount) {
        engine::Log::warning("sign-in record held " + std::to_string(sign.days.size()) +
                             " days; it starts again empty");
        sign.days.clear();
        Data::saveSignData(false);
        return true;
    }
    if (indexOfDay(today) || !isAfterNewest(sign, today)) return false;
    // Full entries stay claimable until a later day arrives; rewards still unclaimed then are
    // dropped with them.
    if (sign.days.size() == kDayCount) sign.days.clear();  // a new cycle
    sign.days.push_back(newDay(today));
    Data::saveSignData(false);
    return true;
}

bool SignDataCtrl::checkNewDay() {
    const std::string today = TimeHelper::getTodayStr();
    if (today == lastCheckedDay_) return false;
    return refreshDays(today);
}

void SignDataCtrl::resetDayCheck() {
    lastCheckedDay_.clear();
}

std::optional<std::size_t> SignDataCtrl::indexOfDay(std::string_view dayStr) {
    const auto& days = Data::signData.days;
    for (std::size_t i = 0; i < days.size(); ++i)
        if (days[i].dayStr == dayStr) return i;
    return std::nullopt;
}

bool SignDataCtrl::canClaim(std::size_t index, Claim kind) {
    const auto& days = Data::signData.days;
    if (index >= days.size()) return false;
    const SignDayData& day = days[index];
    return kind == Claim::Normal ? !day.geted : day.geted && !day.getedAd;
}

std::optional<Config::IdNum_Double> SignDataCtrl::rewardOf(std::size_t index) {
    const Config::Sign* row = Config::Sign::get(static_cast<int>(index) + 1);
    if (!row || row->props.empty()) return std::nullopt;
    Config::IdNum_Double reward = row->props.front();
    if (reward.id == kCoinPropId) {
        const Config::UserLevel* level = Config::UserLevel::get(Data::gameData.level);
        // A missing level row scales the coin to 0. With coinOffline 5 and a configured 0.5, 2.5
        // becomes 2; with 7, 3.5 becomes 4.
        reward.num = Amounts::roundHalfEven((level ? level->coinOffline : 0) * reward.num);
    }
    return reward;
}

std::optional<Config::IdNum_Double> SignDataCtrl::claim(std::size_t index, Claim kind) {
    if (!canClaim(index, kind)) return std::nullopt;
    // Looked up before anything is marked, so a missing row leaves the claim open.
    auto reward = rewardOf(index);
    if (!reward) {
        engine::Log::warning("sign-in day " + std::to_string(index + 1) + " has no reward row");
        return std::nullopt;
    }
    SignDayData& day = Data::signData.days[index];
    (kind == Claim::Normal ? day.geted : day.getedAd) = true;
    // Both kinds count, so an entry claimed both ways adds 2.
    Data::signData.count += 1;
    GameDataCtrl::addReward(*reward, 1, true);
    Data::saveSignData(true);
    return reward;
}

bool SignDataCtrl::hasOpenClaim() {
    const auto& days = Data::signData.days;
    return std::any_of(days.begin(), days.end(), [](const SignDayData& d) { return !d.geted || !d.getedAd; });
}
