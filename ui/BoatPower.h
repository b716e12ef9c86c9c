#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The home screen's boat power, a two-state machine over the run-time record's `boatPow` and
/// `isBoatPowSpeeding`: filling (the bar rises each tick, the button offers the power boost) and
/// full (the button may be held; holding drains the bar and speeds boats and boatmen up).
class BoatPower {
  public:
    struct Settings {
        float addPerTick = 1;
        float costPerTick = 3;
        float limit = 100;
        std::vector<float> steps;          // descending fill fractions
        std::vector<std::string> colours;  // one per step
    };
    /// What a tick changed that the screen shows.
    enum class Change { None, BecameFull, RanOut };

    static Settings fromConfig();
    explicit BoatPower(Settings settings) : settings_(std::move(settings)) {}

    /// One 0.3 s tick.
    Change tick();
    /// The button went down: true when the power is full and speeding starts, false when the
    /// boost offer should open instead.
    bool press();
    /// The button came up: speeding stops.
    void release();
    /// A granted power boost: the power is set full (the next tick makes it usable).
    void refill();

    bool able() const { return able_; }
    bool speeding() const;
    float power() const;
    float fill() const;
    /// The colour step of a bar fill: the first step the fill reaches, 0 when none.
    std::size_t colourStep(float barFill) const;
    const Settings& settings() const { return settings_; }

  private:
    Settings settings_;
    bool able_ = false;
};
