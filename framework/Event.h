#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/Callback.h"

class EventConnection;

/// One event of the bus: its own handler list, its own payload, its own fire operation.
///
/// The list is replaced as a whole on every add and remove, and a trig walks the list that was
/// current when it began: handlers added or removed by a handler change only later trigs.
template <class... Args>
class Event {
  public:
    using Handler = Callback<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Appends the handler; an equal handler added twice runs twice.
    void add(Handler handler) {
        if (!handler) return;
        auto next = std::make_shared<List>(*handlers_);
        // Handlers of destroyed components would never run again; this is a cheap moment to drop them.
        std::erase_if(*next, [](const Handler& h) { return !h.targetAlive(); });
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }
    template <class T, class M>
    void add(T* object, M fn) {
        add(Handler(object, fn));
    }

    /// Removes the most recently added equal handler; an absent one leaves the list as it is.
    void remove(const Handler& handler) {
        const List& current = *handlers_;
        auto it = std::find(current.rbegin(), current.rend(), handler);
        if (it == current.rend()) return;
        auto next = std::make_shared<List>(current);
        next->erase(next->begin() + (std::distance(it, current.rend()) - 1));
        handlers_ = std::move(next);
    }
    template <class T, class M>
    void remove(T* object, M fn) {
        remove(Handler(object, fn));
    }

    /// Subscribes any callable until the returned connection is dropped or disconnected.
    template <class F>
    [[nodiscard]] EventConnection connect(F&& f);

    /// Runs every handler once, in the order added, before returning.
    void trig(Args... args) const {
        std::shared_ptr<const List> snapshot = handlers_;
        if (snapshot->empty()) return;
        for (const Handler& h : *snapshot) h(args...);
    }

    std::size_t handlerCount() const { return handlers_->size(); }
    bool contains(const Handler& handler) const {
        return std::find(handlers_->begin(), handlers_->end(), handler) != handlers_->end();
    }
    /// Drops every handler (tests, and a fresh start of the game in one process).
    void clear() { handlers_ = std::make_shared<List>(); }

  private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> handlers_ = std::make_shared<List>();
};

/// Removes its handler when destroyed (or on `disconnect`). Move-only.
class EventConnection {
  public:
    EventConnection() = default;
    explicit EventConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    EventConnection(EventConnection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, {})) {}
    EventConnection& operator=(EventConnection&& o) noexcept {
        if (this != &o) {
            disconnect();
            disconnect_ = std::exchange(o.disconnect_, {});
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { disconnect(); }

    void disconnect() {
        if (auto d = std::exchange(disconnect_, {})) d();
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

  private:
    std::function<void()> disconnect_;
};

template <class... Args>
template <class F>
EventConnection Event<Args...>::connect(F&& f) {
    Handler handler;
    if constexpr (std::is_same_v<std::decay_t<F>, Handler>)
        handler = std::forward<F>(f);
    else
        handler = Handler::fromCallable(std::forward<F>(f));
    add(handler);
    return EventConnection([this, handler] { remove(handler); });
}
