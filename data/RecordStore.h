#pragma once

#include <string>
#include <string_view>

#include "data/RecordJson.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

/// How the saved records sit in the settings store, so that a text that cannot be read never crashes
/// the game and never silently costs the player their progress.
///
/// - "<key>" holds the record's current JSON text; every save overwrites it whole. The store writes
///   each value as one row inside a transaction, so a kill can lose the latest writes but never leaves
///   half a text behind.
/// - "<key>.lastGood" holds the last text that this build read successfully: refreshed when a record
///   loads at start, and during play from the text just written and read back (`keepGoodCopy`), so
///   it exists from the first save on and trails the live text by about a minute of play at most.
/// - When "<key>" cannot be read (not JSON, a member of the wrong kind), its text is set aside under
///   "<key>.unreadable.<ms>" (never overwritten, for support to recover by hand), the error is logged,
///   and the record is restored from "<key>.lastGood", which is also written back to "<key>" so the
///   next start does not set the same text aside again. Without a readable copy the key is emptied
///   once its text is set aside, so the text is set aside once and the key then takes the new record.
/// - A missing or empty "<key>" beside a readable "<key>.lastGood" means the current text was lost;
///   the last good copy is restored rather than starting over.
class RecordStore {
  public:
    enum class Outcome {
        Missing,   // nothing stored: the caller creates a new record
        Loaded,    // the current text was read
        Restored,  // the current text was unreadable or lost; the last good copy was read
        Lost,      // unreadable and no readable copy: the text was set aside, the caller starts anew
    };

    RecordStore(engine::SettingsStore& store, const engine::Clock& clock) : store_(store), clock_(clock) {}

    template <class Record>
    Outcome load(std::string_view key, Record& out) {
        return loadWith(
            key, [&out](std::string_view text, std::string& error) { return fromJson(text, out, error); });
    }

    void write(std::string_view key, std::string_view text) { store_.setString(key, text); }

    /// Makes the text now stored under `key` its last good copy, if it reads back as a `Record`;
    /// true when it did.
    template <class Record>
    bool keepGoodCopy(std::string_view key) {
        const std::string text = readText(key);
        Record record{};
        std::string error;
        if (text.empty() || !fromJson(text, record, error)) return false;
        const std::string goodKey = lastGoodKey(key);
        if (store_.getString(goodKey).value_or(std::string()) != text) store_.setString(goodKey, text);
        return true;
    }

    static std::string lastGoodKey(std::string_view key) { return std::string(key) + ".lastGood"; }
    static std::string unreadablePrefix(std::string_view key) { return std::string(key) + ".unreadable."; }

  private:
    template <class Parse>
    Outcome loadWith(std::string_view key, Parse parse);

    std::string readText(std::string_view key) const;
    std::string setAside(std::string_view key, std::string_view text);
    void logUnreadable(std::string_view key, const std::string& error, const std::string& asideKey);

    engine::SettingsStore& store_;
    const engine::Clock& clock_;
};

template <class Parse>
RecordStore::Outcome RecordStore::loadWith(std::string_view key, Parse parse) {
    const std::string text = readText(key);
    const std::string goodKey = lastGoodKey(key);
    std::string error;
    if (!text.empty()) {
        if (parse(text, error)) {
            if (store_.getString(goodKey).value_or(std::string()) != text) store_.setString(goodKey, text);
            return Outcome::Loaded;
        }
        logUnreadable(key, error, setAside(key, text));
    }
    const std::string good = readText(goodKey);
    const bool readable = !good.empty() && parse(good, error);
    if (!good.empty() && !readable) {
        logUnreadable(goodKey, error, setAside(goodKey, good));
        store_.remove(goodKey);
    }
    if (!readable) {
        if (text.empty()) return Outcome::Missing;
        store_.remove(key);  // set aside already: the next start must not set it aside again
        return Outcome::Lost;
    }
    store_.setString(key, good);
    engine::Log::warning("Saved record " + std::string(key) + " restored from " + goodKey);
    return Outcome::Restored;
}
