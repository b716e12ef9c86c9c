/*
 * Sorts the steps of a run into milestones and purchases by the wording of their text, and derives
 * waits and income rates from the times between entries. Those times must be passed in ascending
 * order.
 */
#include "app/sim/BalanceLog.h"

bool BalanceLog::isIslandUnlock(const std::string& what) {
    // "island 2" opens an island; "island 2 fruitPrice 7" upgrades one.
    return what.rfind("island ", 0) == 0 && what.find(' ', 7) == std::string::npos;
}

bool BalanceLog::isLevel(const std::string& what) {
    return what.rfind("level ", 0) == 0;
}

void BalanceLog::purchase(double seconds, const std::string& what) {
    if (isLevel(what)) {
        milestone(seconds, "player " + what);
        return;
    }
    // An opened island goes into both lists, so it also ends a wait in longestWait().
    if (isIslandUnlock(what)) milestone(seconds, what + " opens");
    purchases_.push_back({seconds, what});
}

void BalanceLog::sample(double seconds, int islands, int level) {
    const double hours = (seconds - lastSampleSeconds_) / 3600;
    // A sample at the same time as the last one, such as the one at 0, gets rate 0 instead of a
    // division by zero.
    samples_.push_back({seconds / 3600, islands, level, hours > 0 ? incomeSinceSample_ / hours : 0});
    incomeSinceSample_ = 0;
    lastSampleSeconds_ = seconds;
}

std::optional<BalanceLog::Purchase> BalanceLog::firstUpgrade() const {
    for (const Purchase& p : purchases_)
        if (!isIslandUnlock(p.what)) return p;
    return std::nullopt;
}

std::optional<BalanceLog::Wait> BalanceLog::longestWait() const {
    std::optional<Wait> longest;
    double previous = 0;
    for (const Purchase& p : purchases_) {
        const double wait = p.seconds - previous;
        // The strict comparison keeps the earliest of equally long waits.
        if (!longest || wait > longest->seconds) longest = Wait{wait, p.seconds, p.what};
        previous = p.seconds;
    }
    return longest;
}
