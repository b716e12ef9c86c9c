#pragma once

#include <functional>
#include <optional>
#include <string>

/// A name and password the player typed for the game account.
struct PlayerCredentials {
    std::string name;
    std::string password;
    bool create = false;  // a new account rather than signing in to an existing one
};

/// What the cloud reaches in the panels above it; installed by the interface at boot, empty in tests
/// and while no panel exists (then a tip goes to the log and the game-account sign-in is refused).
struct CloudHooks {
    /// A floating tip.
    static inline std::function<void(const std::string& text)> showTip;
    /// Asks the player for the game account's name and password; `done(none)` when cancelled.
    using PromptDone = std::function<void(const std::optional<PlayerCredentials>&)>;
    static inline std::function<void(PromptDone done)> promptPlayerAccount;

    static void clear() {
        showTip = nullptr;
        promptPlayerAccount = nullptr;
    }
};
