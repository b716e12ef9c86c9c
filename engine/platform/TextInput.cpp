/*
 * Holds one listener and one platform switch for the whole process; an empty listener is what
 * marks text input as inactive.
 */
#include "engine/platform/TextInput.h"

namespace engine {

namespace {
struct State {
    TextInput::Listener listener;
    std::function<void(bool)> toggle;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void TextInput::begin(Listener listener) {
    const bool wasActive = active();
    state().listener = std::move(listener);
    // Replacing a live listener leaves the switch alone; only going from none to one turns it on.
    if (!wasActive && active() && state().toggle) state().toggle(true);
}

void TextInput::end() {
    if (!active()) return;
    state().listener = nullptr;
    if (state().toggle) state().toggle(false);
}

bool TextInput::active() {
    return static_cast<bool>(state().listener);
}

void TextInput::deliver(const Event& event) {
    // A copy: the listener may end the input (Enter submits and closes).
    Listener listener = state().listener;
    if (listener) listener(event);
}

void TextInput::setPlatformSwitch(std::function<void(bool on)> toggle) {
    state().toggle = std::move(toggle);
    // Catches up a switch installed after a listener was set.
    if (state().toggle) state().toggle(active());
}

}  // namespace engine
