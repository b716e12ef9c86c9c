#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// What the mini-game asks of the app, installed at boot.
struct YangHooks {
    /// Stops (false) or resumes (true) the main game's music while the mini-game is open.
    static inline std::function<void(bool on)> mainMusic;
    /// The text of a resource by path ("levels/yang_levels" is levels/yang_levels.json), or none
    /// when it cannot be read.
    static inline std::function<std::optional<std::string>(std::string_view path)> resourceText;

    static void reset() {
        mainMusic = {};
        resourceText = {};
    }
};
