#include "data/RecordStore.h"

#include "engine/platform/Log.h"

std::string RecordStore::readText(std::string_view key) const {
    if (auto text = store_.getString(key)) return *text;
    // A record key holding an integer is as unreadable as bad JSON, and must be kept just the same.
    if (auto number = store_.getInt(key)) return std::to_string(*number);
    return {};
}

std::string RecordStore::setAside(std::string_view key, std::string_view text) {
    const std::string base = unreadablePrefix(key) + std::to_string(clock_.nowMs());
    std::string asideKey = base;
    for (int n = 1; store_.has(asideKey); ++n) asideKey = base + "." + std::to_string(n);
    store_.setString(asideKey, text);
    return asideKey;
}

void RecordStore::logUnreadable(std::string_view key, const std::string& error, const std::string& asideKey) {
    engine::Log::error("Saved record " + std::string(key) + " could not be read (" + error + "); kept as " +
                       asideKey);
}
