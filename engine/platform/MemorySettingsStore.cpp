/*
 * Keeps settings in a sorted map from key to either a text or an integer. Reads do not convert: a
 * "5" stored as text is no integer to `getInt`.
 */
#include "engine/platform/MemorySettingsStore.h"

namespace engine {

std::optional<std::string> MemorySettingsStore::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

std::optional<std::int64_t> MemorySettingsStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* number = std::get_if<std::int64_t>(&it->second)) return *number;
    return std::nullopt;
}

void MemorySettingsStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemorySettingsStore::keys(std::string_view prefix) const {
    std::vector<std::string> out;
    // Sorted keys with a common prefix stand side by side, so the scan starts at the first and
    // stops at the first mismatch. With "a", "b.1", "b.2" and "c", the prefix "b." gives the
    // middle two; an empty prefix gives all.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace engine
