#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/platform/SettingsStore.h"

namespace engine {

/// A settings store that lives in memory only; for tests and throwaway runs. A key holds either
/// a text or an integer: asking for the other kind answers none, as the persistent store does.
class MemorySettingsStore final : public SettingsStore {
  public:
    bool has(std::string_view key) const override { return values_.find(key) != values_.end(); }
    std::optional<std::string> getString(std::string_view key) const override;
    std::optional<std::int64_t> getInt(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
    }
    void setInt(std::string_view key, std::int64_t value) override { values_[std::string(key)] = value; }
    void remove(std::string_view key) override;
    std::vector<std::string> keys(std::string_view prefix = {}) const override;
    std::size_t size() const { return values_.size(); }

    using SettingsStore::getInt;
    using SettingsStore::getString;

  private:
    std::map<std::string, std::variant<std::string, std::int64_t>, std::less<>> values_;
};

}  // namespace engine
