#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"

/// A callable that can be compared with another: two callbacks are equal when they are the same
/// function bound to the same object. That is what lets a subscriber remove exactly what it added
/// (`remove(this, &Pre_Home::onCoin)`) without keeping a token around.
///
/// Member functions of engine components are bound weakly: once the component is destroyed the
/// callback does nothing instead of calling into freed memory.
template <class... Args>
class Callback {
  public:
    Callback() = default;

    /// A free function (or a captureless lambda converted to one).
    Callback(void (*fn)(Args...)) {  // NOLINT: implicit on purpose, `add(&onCoin)` reads well
        if (!fn) return;
        key_.type = &typeid(fn);
        storeBytes(fn);
        call_ = fn;
    }

    /// A member function of `object`'s class or of one of its bases.
    template <class T, class C>
    requires std::is_base_of_v<C, std::remove_const_t<T>> Callback(T* object, void (C::*fn)(Args...)) {
        C* self = object;
        bindMember(self, fn, [self, fn](Args... args) { (self->*fn)(std::forward<Args>(args)...); });
        watchLife(object);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, std::remove_const_t<T>> Callback(T* object, void (C::*fn)(Args...) const) {
        const C* self = object;
        bindMember(self, fn, [self, fn](Args... args) { (self->*fn)(std::forward<Args>(args)...); });
        watchLife(object);
    }

    /// Any callable. It is equal only to copies of this same Callback, so keep the copy you
    /// added if you want to remove it later.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>) static Callback
        fromCallable(F&& f) {
        Callback c;
        static std::atomic<std::uint64_t> nextId{1};
        std::uint64_t id = nextId.fetch_add(1);
        c.key_.type = &typeid(Callback);
        c.storeBytes(id);
        c.call_ = std::forward<F>(f);
        return c;
    }
    /// Any callable, compared by the object it is owned by: remove with the same owner and tag.
    template <class F>
    static Callback owned(const void* owner, int tag, F&& f) {
        Callback c;
        c.key_.object = owner;
        c.key_.type = &typeid(OwnedTag);
        c.storeBytes(tag);
        c.call_ = std::forward<F>(f);
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }

    /// Calls the target unless it is a component that no longer exists.
    void operator()(Args... args) const {
        if (!call_) return;
        if (watchesLife_ && !life_) return;
        call_(std::forward<Args>(args)...);
    }

    /// The bound object still exists (always true for free functions and plain objects).
    bool targetAlive() const { return !watchesLife_ || static_cast<bool>(life_); }

    friend bool operator==(const Callback& a, const Callback& b) { return a.key_ == b.key_; }

  private:
    struct OwnedTag {};
    struct Key {
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, 32> bytes{};
        bool operator==(const Key& o) const {
            bool sameType = type == o.type || (type && o.type && *type == *o.type);
            return object == o.object && sameType && bytes == o.bytes;
        }
    };

    template <class P>
    void storeBytes(const P& value) {
        static_assert(sizeof(P) <= sizeof(Key::bytes), "function pointer too large to compare");
        std::memcpy(key_.bytes.data(), &value, sizeof(P));
    }

    template <class T, class M, class F>
    void bindMember(T* object, M fn, F&& call) {
        if (!object || !fn) return;
        key_.object = static_cast<const void*>(object);
        key_.type = &typeid(M);
        storeBytes(fn);
        call_ = std::forward<F>(call);
    }

    // Judged on the object's own class: a component may subscribe a member of a plain base.
    template <class T>
    void watchLife(T* object) {
        if constexpr (std::is_base_of_v<engine::Component, std::remove_const_t<T>>) {
            if (!object || !call_) return;
            life_ = const_cast<engine::Component*>(static_cast<const engine::Component*>(object))->handle();
            watchesLife_ = true;
        }
    }

    Key key_;
    std::function<void(Args...)> call_;
    engine::WeakRef<engine::Component> life_;
    bool watchesLife_ = false;
};
