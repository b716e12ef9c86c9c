#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Callbacks called in the order added. Adding or removing while the list is being invoked is
/// safe: a callback added then waits for the next invoke, one removed is not called again.
template <class... Args>
class CallbackList {
  public:
    using Token = std::uint64_t;

    Token add(std::function<void(Args...)> callback) {
        entries_.push_back({next_, std::move(callback), false});
        return next_++;
    }
    void remove(Token token) {
        for (auto& e : entries_)
            if (e.token == token) e.removed = true;
        if (depth_ == 0) compact();
    }
    void clear() {
        for (auto& e : entries_) e.removed = true;
        if (depth_ == 0) compact();
    }
    bool empty() const {
        return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    }

    void invoke(Args... args) {
        ++depth_;
        std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) continue;
            auto callback = entries_[i].callback;  // a copy: the list may grow under the call
            callback(args...);
        }
        if (--depth_ == 0) compact();
    }

  private:
    struct Entry {
        Token token;
        std::function<void(Args...)> callback;
        bool removed;
    };
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    Token next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
