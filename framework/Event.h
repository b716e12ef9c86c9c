#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Callback.h"

namespace detail {
/// What a connection holds of its subscription: whether it still runs, and how to end it.
struct ConnectionSlot {
    virtual ~ConnectionSlot() = default;
    virtual void detach() = 0;
    bool live = true;
};
}  // namespace detail

/// A subscription that ends itself: when it is destroyed, moved over, or on `disconnect`.
/// Keep it as a member of the listener, so the subscription lasts exactly as long as the listener.
/// Move-only. A connection that outlives its event simply reads as disconnected.
class ScopedConnection {
  public:
    ScopedConnection() = default;
    explicit ScopedConnection(std::shared_ptr<detail::ConnectionSlot> slot) : slot_(std::move(slot)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : slot_(std::exchange(o.slot_, nullptr)) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            disconnect();
            slot_ = std::exchange(o.slot_, nullptr);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { disconnect(); }

    /// Ends the subscription at once: the handler does not run again, not even later in a
    /// fire that is under way. A second call does nothing.
    void disconnect() {
        if (auto slot = std::exchange(slot_, nullptr)) slot->detach();
    }
    /// False once disconnected, and once the event was cleared or destroyed.
    bool connected() const { return slot_ && slot_->live; }

  private:
    std::shared_ptr<detail::ConnectionSlot> slot_;
};

/// The name the first subscriptions used; the same class.
using EventConnection = ScopedConnection;

template <class... Args>
class Sink;

/// One event: its handler list, its payload and its fire operation. Whoever holds the Event fires
/// it; listeners are handed its `Sink`, which can only connect.
///
/// The list is replaced as a whole on every connect and disconnect, and a fire walks the list that
/// was current when it began: a handler connected during a fire first runs at the next one. A
/// handler disconnected during a fire (its listener destroyed, or pooled and taken again) is
/// skipped from that moment on, so a fire never calls into a listener that asked to stop.
template <class... Args>
class Event {
  public:
    using Handler = Callback<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { clear(); }

    Sink<Args...> sink() { return Sink<Args...>(*this); }

    /// Runs every connected handler once, in the order connected, before returning.
    void trig(Args... args) const {
        std::shared_ptr<const List> snapshot = state_->list;
        for (const std::shared_ptr<Slot>& slot : *snapshot)
            if (slot->live) slot->handler(args...);
    }

    std::size_t handlerCount() const { return state_->list->size(); }

    /// Ends every subscription: their connections read as disconnected from now on.
    void clear() {
        for (const std::shared_ptr<Slot>& slot : *state_->list) slot->live = false;
        state_->list = std::make_shared<const List>();
    }

  private:
    friend class Sink<Args...>;
    struct Slot;
    using List = std::vector<std::shared_ptr<Slot>>;

    struct State {
        std::shared_ptr<const List> list = std::make_shared<const List>();
        void erase(const Slot* gone) {
            auto next = std::make_shared<List>();
            next->reserve(list->size());
            for (const std::shared_ptr<Slot>& slot : *list)
                if (slot.get() != gone) next->push_back(slot);
            list = std::move(next);
        }
    };

    struct Slot final : detail::ConnectionSlot {
        Slot(Handler h, std::weak_ptr<State> o) : handler(std::move(h)), owner(std::move(o)) {}
        void detach() override {
            if (!live) return;
            live = false;
            if (auto state = owner.lock()) state->erase(this);
        }
        Handler handler;
        std::weak_ptr<State> owner;
    };

    ScopedConnection connect(Handler handler) {
        if (!handler) return {};
        auto next = std::make_shared<List>();
        next->reserve(state_->list->size() + 1);
        for (const std::shared_ptr<Slot>& slot : *state_->list) {
            // A component destroyed without its connection ending would never run again: drop it.
            if (slot->handler.targetAlive())
                next->push_back(slot);
            else
                slot->live = false;
        }
        auto slot = std::make_shared<Slot>(std::move(handler), state_);
        next->push_back(slot);
        state_->list = std::move(next);
        return ScopedConnection(std::move(slot));
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// The side of an event handed to listeners: connect, and count for tests. Connecting the same
/// handler twice runs it twice per fire; each connection ends its own copy.
///
///   coinChanged_ = Events::Changed_coin.connect(this, &Pre_Home::onCoinChange);
template <class... Args>
class Sink {
  public:
    using Handler = Callback<Args...>;

    constexpr explicit Sink(Event<Args...>& event) : event_(&event) {}

    /// A member function of `object` (of its class or a base). Components are bound weakly.
    template <class T, class M>
    [[nodiscard]] ScopedConnection connect(T* object, M fn) const {
        return event_->connect(Handler(object, fn));
    }
    /// A free function, a lambda or any other callable taking the payload.
    template <class F>
    [[nodiscard]] ScopedConnection connect(F&& f) const {
        using D = std::decay_t<F>;
        if constexpr (std::is_same_v<D, Handler>)
            return event_->connect(std::forward<F>(f));
        else if constexpr (std::is_convertible_v<D, void (*)(Args...)> && !std::is_class_v<D>)
            return event_->connect(Handler(static_cast<void (*)(Args...)>(f)));
        else
            return event_->connect(Handler::fromCallable(std::forward<F>(f)));
    }

    std::size_t handlerCount() const { return event_->handlerCount(); }

  private:
    Event<Args...>* event_;
};
