#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

/// What a stretch of play produced, gathered from the world's coin flow as it happens:
/// per island the entries put into its box, per boat the entries carried and paid.
class FlowReport {
  public:
    struct Island {
        long boxesPut = 0;
        double coinPut = 0;
        long boxesTaken = 0;
    };
    struct Boat {
        long boxesTaken = 0;
        long boxesDelivered = 0;
        double coinPaid = 0;
        long expPaid = 0;
    };

    /// Starts listening to the world (replacing any other listener) from the current records.
    void begin();
    /// Stops listening and takes the final figures from the records.
    void end(double seconds);

    double coinEarned() const { return coinEarned_; }
    long expEarned() const { return expEarned_; }
    const std::map<int, Island>& islands() const { return islands_; }
    const std::map<int, Boat>& boats() const { return boats_; }

    std::string toText() const;
    nlohmann::json toJson() const;

  private:
    double seconds_ = 0;
    double coinAtStart_ = 0;
    int levelAtStart_ = 1;
    int levelAtEnd_ = 1;
    double coinEarned_ = 0;
    long expEarned_ = 0;
    std::map<int, Island> islands_;
    std::map<int, Boat> boats_;
};
