#pragma once

#include <optional>
#include <string>
#include <vector>

/// What a balance run saw, in game seconds since its start: every purchase and milestone, and a
/// sample of the player's progress at regular times (islands opened, level, income per hour).
class BalanceLog {
  public:
    struct Purchase {
        double seconds = 0;
        std::string what;  // as the greedy player names it: "island 2", "level 5", "boatSpeed 3", ...
    };
    struct Milestone {
        std::string what;  // "island 2 opens", "player level 5"
        double seconds = 0;
    };
    struct Sample {
        double hours = 0;
        int islands = 0;
        int level = 1;
        double coinPerHour = 0;  // coin earned since the previous sample, per hour
    };
    struct Wait {
        double seconds = 0;   // how long nothing was bought
        double endsAt = 0;    // when the purchase that ended it was made
        std::string endedBy;  // what it was
    };

    /// A step of the greedy player; a level claimed counts as a milestone, not as a purchase.
    void purchase(double seconds, const std::string& what);
    void milestone(double seconds, const std::string& what) { milestones_.push_back({what, seconds}); }
    /// Coin that came in (earned, never spent).
    void income(double coin) { incomeSinceSample_ += coin; }
    /// Closes the sample interval that ends at `seconds`.
    void sample(double seconds, int islands, int level);

    const std::vector<Milestone>& milestones() const { return milestones_; }
    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Purchase>& purchases() const { return purchases_; }
    /// The first upgrade bought: not an island opened, not a level claimed.
    std::optional<Purchase> firstUpgrade() const;
    /// The longest time between two purchases (the first one counted from the start).
    std::optional<Wait> longestWait() const;

    static bool isIslandUnlock(const std::string& what);
    static bool isLevel(const std::string& what);

  private:
    std::vector<Milestone> milestones_;
    std::vector<Purchase> purchases_;
    std::vector<Sample> samples_;
    double incomeSinceSample_ = 0;
    double lastSampleSeconds_ = 0;
};
