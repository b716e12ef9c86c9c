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
    /// The server's answer to one send: signed in, or what went wrong (the panel shows it and the
    /// player may try again).
    using Outcome = std::function<void(bool signedIn, const std::string& error)>;
    /// Each send of the typed pair, with where its answer goes; once, none when the player gives up.
    using Submit = std::function<void(const std::optional<PlayerCredentials>&, Outcome)>;
    /// Asks the player for the game account's name and password.
    static inline std::function<void(Submit submit)> promptPlayerAccount;

    static void clear() {
        showTip = nullptr;
        promptPlayerAccount = nullptr;
    }
};
