#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <ostream>
#include <vector>

/// An island's box: one whole-coin amount per basket, oldest first. The box has no capacity, and
/// in a busy late game workers fill it faster than boatmen empty it, so over days of play it
/// holds hundreds of thousands of entries. Taking the oldest and reading the sum therefore cost
/// the same whatever the length: entries sit in a deque and the sum is kept as they come and go.
/// A kept sum of huge amounts drifts from a fresh one by rounding, so it is summed afresh once
/// as many changes as there are entries have passed (still constant time per change on average).
class BoxEntries {
  public:
    using value_type = double;
    using const_iterator = std::deque<double>::const_iterator;
    using iterator = const_iterator;

    BoxEntries() = default;
    BoxEntries(std::initializer_list<double> entries) : entries_(entries) { resum(); }
    BoxEntries& operator=(std::initializer_list<double> entries) {
        entries_.assign(entries);
        resum();
        return *this;
    }

    void push_back(double entry) {
        entries_.push_back(entry);
        sum_ += entry;
        changed();
    }
    /// Takes the oldest entry out; 0 when the box is empty.
    double takeOldest() {
        if (entries_.empty()) return 0;
        const double entry = entries_.front();
        entries_.pop_front();
        sum_ -= entry;
        changed();
        return entry;
    }
    void clear() {
        entries_.clear();
        resum();
    }

    double front() const { return entries_.front(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    /// The sum of every entry.
    double sum() const { return sum_; }
    std::vector<double> toVector() const { return {entries_.begin(), entries_.end()}; }
    /// Entries read by fresh sums so far: the work the kept sum saves, for tests.
    std::size_t entriesSummed() const { return entriesSummed_; }

    friend bool operator==(const BoxEntries& box, const std::vector<double>& list) {
        return box.size() == list.size() && std::equal(box.begin(), box.end(), list.begin());
    }
    friend std::ostream& operator<<(std::ostream& out, const BoxEntries& box) {
        out << '{';
        for (auto it = box.begin(); it != box.end(); ++it) out << (it == box.begin() ? "" : ", ") << *it;
        return out << '}';
    }

  private:
    static constexpr std::size_t kLeastChangesBetweenSums = 64;

    void changed() {
        if (entries_.empty()) {
            resum();  // an empty box sums to exactly nothing
            return;
        }
        if (++changesSinceSum_ >= std::max(kLeastChangesBetweenSums, entries_.size())) resum();
    }
    void resum() {
        sum_ = 0;
        for (double entry : entries_) sum_ += entry;
        entriesSummed_ += entries_.size();
        changesSinceSum_ = 0;
    }

    std::deque<double> entries_;
    double sum_ = 0;
    std::size_t changesSinceSum_ = 0;
    std::size_t entriesSummed_ = 0;
};
