#pragma once

#include <memory>

namespace engine {

/// The liveness token an object hands out to its weak references. The object owns the only
/// strong reference; when the object dies every WeakRef made from it reads as none.
class AliveToken {
  public:
    AliveToken() : token_(std::make_shared<char>(0)) {}
    AliveToken(const AliveToken&) : AliveToken() {}
    AliveToken& operator=(const AliveToken&) { return *this; }
    std::weak_ptr<char> watch() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

/// A reference that can tell its target is gone. Never dereference a raw pointer kept past the
/// frame that got it; keep one of these instead.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target, std::weak_ptr<char> alive) : target_(target), alive_(std::move(alive)) {
        if (!target_) alive_.reset();
    }
    template <class U>
    WeakRef(const WeakRef<U>& other) : target_(other.target_), alive_(other.alive_) {}

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }
    void reset() {
        target_ = nullptr;
        alive_.reset();
    }

  private:
    template <class U>
    friend class WeakRef;
    T* target_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
