#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Why writes to a persistent store do not reach the disk.
struct WriteProblem {
    enum class Kind {
        DiskFull,  // no space left (or the file may grow no further)
        ReadOnly,  // the file or its folder cannot be written
        Other,     // any other failure of the disk or the database
    };
    Kind kind = Kind::Other;
    std::string detail;  // the underlying message, naming the file
};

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
    /// Every key that starts with `prefix` (all keys for an empty one), in byte order.
    virtual std::vector<std::string> keys(std::string_view prefix = {}) const = 0;
    virtual void flush() {}
    /// Set while the latest attempt to write changes failed: the changes stay in memory and are
    /// tried again. None while saving works (and always for a store that never writes).
    virtual std::optional<WriteProblem> writeProblem() const { return std::nullopt; }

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
