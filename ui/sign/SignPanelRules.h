#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "config/ConfigTypes.h"
#include "data/SignDataCtrl.h"

/// What the sign-in panel shows for a chosen day, apart from how it is drawn. The chosen day is the
/// date of an entry, or the index (as text) of a view that has no entry yet.
struct SignPanelView {
    enum class Button { NotOpen, Get, GetAd, Geted };
    struct Day {
        bool hasEntry = false;
        bool got = false;                            // both claims done
        bool red = false;                            // the plain claim is open
        bool now = false;                            // the chosen view
        bool canGet = false;                         // some claim is open
        std::optional<Config::IdNum_Double> reward;  // what a claim of this view pays
    };
    std::array<Day, SignDataCtrl::kDayCount> days;
    std::optional<std::size_t> chosenEntry;
    Button button = Button::NotOpen;
};

class SignPanelRules {
  public:
    static SignPanelView view(const std::string& chosenDay);
    /// The text a view stands for when it has no entry: its index.
    static std::string viewKey(std::size_t index) { return std::to_string(index); }
    /// What the day-7 view says: "Day 7: <name> x<amount>", the name a hero's display name or the
    /// prop's name text.
    static std::string day7Text(const Config::IdNum_Double& reward);
    /// An amount in plain number form: "1800", "2.5".
    static std::string plainNumber(double amount);
    /// The display name of a prop: coin, diamonds, a hero (with its quality) or a row's name text.
    static std::string propName(int propId);
};
