#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The key-value settings store of texts and integers. Reads and writes return at once; a
/// persistent implementation writes behind on its own thread, so the main thread never waits
/// on the disk, and `flush` waits until everything written so far is durable.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual bool has(std::string_view key) const = 0;
    virtual std::optional<std::string> getString(std::string_view key) const = 0;
    virtual std::optional<std::int64_t> getInt(std::string_view key) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void setInt(std::string_view key, std::int64_t value) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual void flush() {}

    std::string getString(std::string_view key, std::string fallback) const {
        auto v = getString(key);
        return v ? *v : fallback;
    }
    std::int64_t getInt(std::string_view key, std::int64_t fallback) const {
        auto v = getInt(key);
        return v ? *v : fallback;
    }
};

}  // namespace engine
