#pragma once

#include <functional>

#include "framework/Event.h"

/// The fixed listeners installed at boot; they stay subscribed for as long as the program runs.
class EventListener {
  public:
    /// Installs the fixed listeners; a second call adds nothing.
    static void init();
};

/// On every `Changed_boatNum`: brings the boat list up to the new count (the boat world installs
/// how), logs, then fires `Changed_boatNum_later`, so its subscribers find the new boats made.
class Listener_Changed_boatNum {
  public:
    /// Creates the boats missing from the run-time list: hidden, waiting, under the boat layer.
    static void setCreateMissingBoats(std::function<void()> create) {
        createMissingBoats_ = std::move(create);
    }

    /// Subscribes for as long as the program runs (or until the bus is cleared); once only.
    static void subscribe();
    static void onChanged_boatNum();
    /// Unsubscribed, and no boat maker installed (a fresh session).
    static void reset() {
        connection_.disconnect();
        createMissingBoats_ = {};
    }

  private:
    static inline ScopedConnection connection_;
    static inline std::function<void()> createMissingBoats_;
};
