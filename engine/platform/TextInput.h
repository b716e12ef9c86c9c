#pragma once

#include <functional>
#include <string>

namespace engine {

/// Typed text for the one field that listens. The window's event loop delivers what the player
/// types (and the editing keys) while a listener is set; starting and ending text input also tells
/// the platform (an on-screen keyboard on a phone, the input method on a desktop).
class TextInput {
  public:
    struct Event {
        enum class Kind { Text, Backspace, Tab, Enter, Escape };
        Kind kind = Kind::Text;
        std::string text;  // UTF-8, for Kind::Text
    };
    using Listener = std::function<void(const Event&)>;

    /// Replaces any earlier listener.
    static void begin(Listener listener);
    static void end();
    static bool active();
    /// From the window's event loop (main thread); nothing happens without a listener.
    static void deliver(const Event& event);
    /// Installed by the window: turns the platform's text input on and off.
    static void setPlatformSwitch(std::function<void(bool on)> toggle);
};

}  // namespace engine
