#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

/// What a paying button of a panel ends in. The panel shows the tip or opens the shortfall panel
/// the outcome names; the rules have already paid and applied the change when it is `Done`.
struct PanelOutcome {
    enum class Kind {
        Done,           // paid (or free) and applied
        Tip,            // nothing changed; show `tip` for 2 s
        DiamondLess,    // the price holds diamonds the player lacks: the diamond shortfall panel
        CoinLess,       // coin is short by `missingCoin`: the coin shortfall panel, then `complete`
        Refused,        // nothing to do (already at the top, already owned, not opened)
        FragmentsLess,  // a hero's fragments fall short: the panel offers the ways to get them
    };

    Kind kind = Kind::Refused;
    std::string tip;
    double missingCoin = 0;
    /// For `CoinLess`: applies the change without paying, once. It answers false (and changes
    /// nothing) on a second call, or when the record moved on since the attempt, so the covered
    /// coin never buys a level the player already has.
    std::function<bool()> complete;
    /// For `Done` of a hero gain: the hero drawn or activated.
    int heroId = 0;

    static PanelOutcome done() { return {Kind::Done}; }
    static PanelOutcome refused() { return {Kind::Refused}; }
    static PanelOutcome diamondLess() { return {Kind::DiamondLess}; }
    static PanelOutcome showTip(std::string text) { return {Kind::Tip, std::move(text)}; }
    static PanelOutcome coinLess(double missing, std::function<bool()> apply) {
        return {Kind::CoinLess, {}, missing, once(std::move(apply))};
    }

    /// Wraps `apply` so that only its first call runs.
    static std::function<bool()> once(std::function<bool()> apply) {
        auto used = std::make_shared<bool>(false);
        return [used, apply = std::move(apply)] {
            if (*used) return false;
            *used = true;
            return apply();
        };
    }
};
