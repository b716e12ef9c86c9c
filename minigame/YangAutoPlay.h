#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

class Pre_YangGame;

/// A scripted player of the open mini-game screen, for automation: it decides the next point to
/// tap (a free card, an out-seat, a prop or a panel button) as a player following a plain rule
/// would, and says when its goal is reached. The taps themselves go through the pointer, so the
/// screen is played exactly as by hand.
namespace YangAutoPlay {

enum class Goal {
    ClearLevel,  // play the current level to its end with the greedy rule, no props
    Fail,        // fill the tray without triples until the run fails
    Pass         // play on (props, the revive, another try) until the run is passed
};

struct Step {
    std::optional<engine::Vec2> tap;  // root-space point to tap now, or wait a little
    bool done = false;                // the goal is reached, or cannot be (then `error` says why)
    std::string error;
};

/// `startLevel` is the level the goal began on (ClearLevel ends when it changes).
Step next(const Pre_YangGame& game, Goal goal, int startLevel);

}  // namespace YangAutoPlay
