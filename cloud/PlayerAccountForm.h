#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cloud/CloudHooks.h"
#include "engine/platform/TextInput.h"

/// What the game-account panel edits: a name and a password typed by the player, which of the two
/// has the focus, and whether a new account is wanted. Checks the server's rules before sending, so a
/// mistake is explained at once instead of by a refused request.
class PlayerAccountForm {
  public:
    enum class Field { Name, Password };
    static constexpr std::size_t kNameMin = 3;
    static constexpr std::size_t kNameMax = 32;
    static constexpr std::size_t kPasswordMin = 8;
    static constexpr std::size_t kPasswordMax = 256;

    std::string name;
    std::string password;
    Field focus = Field::Name;
    bool create = false;

    /// Applies one typed event; true when it asks to send (Enter).
    bool apply(const engine::TextInput::Event& event);
    enum class Problem { None, NameLength, NameCharacters, PasswordLength };
    /// What keeps the pair from being sent, first problem first.
    Problem check() const;
    /// "" when the pair may be sent; otherwise what is wrong, in English (the panel shows the
    /// player's language from `check`).
    std::string problem() const;
    /// One dot per character typed; the password itself is never drawn.
    std::string maskedPassword() const;
    PlayerCredentials credentials() const { return {name, password, create}; }

    /// Characters (UTF-8 code points) in `text`.
    static std::size_t length(std::string_view text);
    /// `text` without its last character (never half a UTF-8 sequence).
    static void dropLast(std::string& text);
};
