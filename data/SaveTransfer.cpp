/*
 * Turns a store's save into one checksummed JSON text and back. `exported` is the single filter
 * for which keys travel: the export, the check and the replacement all ask it, so an import can
 * neither bring in nor wipe a setting that an export would leave out. An import passes through two
 * starts: `requestImport` checks the file and parks its raw text in the store, then `takePending`
 * takes it out and checks it again, and the `Checked` it returns is what `apply` writes. `check`
 * never touches the store, so a refused import leaves the save as it was.
 */
#include "data/SaveTransfer.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "data/DataEnums.h"
#include "data/RecordJson.h"
#include "data/RecordStore.h"
#include "data/SaveBounds.h"
#include "data/SaveSchema.h"
#include "data/SeenTime.h"
#include "data/Sha256.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"

namespace SaveTransfer {

namespace {

using Json = nlohmann::json;

// A key added here also needs its own branch in the untemplated `recordSound`, whose last line
// reads whatever is left as `SignData`.
constexpr std::string_view kRecordKeys[] = {CacheKeys::CacheKeys_UserData, CacheKeys::CacheKeys_GameData,
                                            CacheKeys::CacheKeys_TaskData, CacheKeys::CacheKeys_AdData,
                                            CacheKeys::CacheKeys_SignData};
// An import lacking either of these is refused; the other records may be missing and are then
// simply absent after `apply`.
constexpr std::string_view kRequiredKeys[] = {CacheKeys::CacheKeys_UserData, CacheKeys::CacheKeys_GameData};
// The player's own settings beside the records, by exact key and by prefix.
constexpr std::string_view kSettingKeys[] = {"CacheKey_TempHeroLessTm", "CacheKey_Music", "CacheKey_Sound",
                                             SeenTime::kKey};
// Any key that begins this way travels and is wiped by `apply`, so the name chosen for a new
// setting decides whether it belongs to the save.
constexpr std::string_view kSettingPrefixes[] = {"Count_", "yang", "Yang", "Yan", "redDot"};

// A local static is built on first use, so the path can be set or read at any point of the start,
// whatever the order of other statics.
std::filesystem::path& dataDirHolder() {
    static std::filesystem::path dir;
    return dir;
}

bool isRecordKey(std::string_view key) {
    for (std::string_view record : kRecordKeys)
        if (key == record) return true;
    return false;
}

// `dump()` without an indent writes object keys sorted and no spaces, so the digest depends on the
// content alone: a file that was only reindented still matches. Changing how this text is made
// would refuse every export written before.
std::string checksumOf(const Json& withoutChecksum) {
    return sha256Hex(withoutChecksum.dump());
}

/// Whether `text` reads as the record stored under `key`, and stays within the configuration.
/// Whether `text` reads as the record stored under `key`, and stays within the configuration:
/// `Refusal::None` when it does.
template <class Record>
Refusal recordSound(std::string_view key, const std::string& text, std::int64_t now, std::string& error) {
    Record record;
    std::string why;
    if (!fromJson(text, record, why)) {
        error = "the record " + std::string(key) + " cannot be read: " + why;
        return Refusal::Damaged;
    }
    // Clamping is used here only as a test. It alters the local `record`, which is then thrown
    // away, and one reported change is enough to refuse. With three changes the error shows the
    // first and adds "(and 2 more)".
    SaveBounds::Changes changes;
    SaveBounds::clampRecord(key, record, now, changes);
    if (changes.empty()) return Refusal::None;
    error = "outside what the configuration allows: " + changes.front() +
            (changes.size() > 1 ? " (and " + std::to_string(changes.size() - 1) + " more)" : "");
    return Refusal::BeyondConfiguration;
}

Refusal recordSound(std::string_view key, const std::string& text, std::int64_t now, std::string& error) {
    if (key == CacheKeys::CacheKeys_UserData) return recordSound<UserData>(key, text, now, error);
    if (key == CacheKeys::CacheKeys_GameData) return recordSound<GameData>(key, text, now, error);
    if (key == CacheKeys::CacheKeys_TaskData) return recordSound<TaskData>(key, text, now, error);
    if (key == CacheKeys::CacheKeys_AdData) return recordSound<AdData>(key, text, now, error);
    return recordSound<SignData>(key, text, now, error);
}

/// Sets `error` and `why` for a refused import.
std::optional<Checked> refuse(std::string& error, Refusal* why, Refusal kind, std::string line) {
    // `line` is taken by value, so a caller may pass `error` itself as the new text, as `check`
    // does for an unsound record.
    error = std::move(line);
    if (why) *why = kind;
    return std::nullopt;
}

bool readFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    // Binary mode keeps the bytes as they are, with no translation of line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the file";
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

// The save version and a waiting import match nothing here: the version travels in a field of its
// own, and a parked import must not end up inside another export.
bool exported(std::string_view key) {
    if (isRecordKey(key)) return true;
    for (std::string_view setting : kSettingKeys)
        if (key == setting) return true;
    for (std::string_view prefix : kSettingPrefixes)
        if (key.starts_with(prefix)) return true;
    return false;
}

std::string exportText(const engine::SettingsStore& store, std::int64_t now) {
    Json entries = Json::object();
    for (const std::string& key : store.keys()) {
        if (!exported(key)) continue;
        // Text is tried first, then integer; a key that reads as neither is left out. The JSON
        // type chosen here tells `check` which kind of value to restore.
        if (auto text = store.getString(key))
            entries[key] = *text;
        else if (auto number = store.getInt(key))
            entries[key] = *number;
    }
    // The version recorded is the one the store holds, not the one this build writes, so that
    // `apply` knows which migrations the entries still need.
    Json doc = {{"format", kFormat},
                {"formatVersion", kFormatVersion},
                {"saveVersion", SaveSchema::storedVersion(store)},
                {"exportedAt", now},
                {"entries", std::move(entries)}};
    // The digest is taken while the document has no "checksum" field; `check` erases that field
    // before it computes its own.
    doc["checksum"] = checksumOf(doc);
    return doc.dump(1) + "\n";
}

bool exportTo(const engine::SettingsStore& store, const std::filesystem::path& file, std::int64_t now,
              std::string& error) {
    std::string text;
    // The whole text is made before any file is opened, so a failure here leaves an earlier export
    // untouched.
    try {
        text = exportText(store, now);
    } catch (const Json::exception& e) {  // a stored text that is not UTF-8
        error = "the save cannot be exported: " + std::string(e.what());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits in the same folder as the target, so the rename stays within one
    // file system.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the test brings out errors, such as a full disk, that buffered output
        // would not have shown yet. The enclosing block then closes the stream before the rename.
        out.flush();
        if (!out) {
            error = partial.string() + ": cannot write the export";
            std::filesystem::remove(partial, ec);
            return false;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        // The message is built before the removal below, which reuses `ec`.
        error = file.string() + ": cannot write the export: " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

std::optional<Checked> check(std::string_view text, std::int64_t now, std::string& error, Refusal* why) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return refuse(error, why, Refusal::NotAnExport, "not an exported save: not a JSON object");
    if (doc.value("format", std::string()) != kFormat)
        return refuse(error, why, Refusal::NotAnExport, "not an exported save of this game");
    // On this non-const document, `[]` adds a null for a missing field, so absent and wrongly
    // typed fields fail the same type test.
    const Json& formatVersion = doc["formatVersion"];
    if (!formatVersion.is_number_integer())
        return refuse(error, why, Refusal::NotAnExport, "the export has no format version");
    // Tested before the checksum, so an export in a later format is reported as newer and not as
    // damaged.
    if (formatVersion.get<std::int64_t>() > kFormatVersion)
        return refuse(error, why, Refusal::FromNewerGame,
                      "the export was made by a newer version of the game (format " +
                          std::to_string(formatVersion.get<std::int64_t>()) + ")");
    if (!doc["checksum"].is_string())
        return refuse(error, why, Refusal::Damaged, "the export has no checksum");
    const std::string checksum = doc["checksum"].get<std::string>();
    // Fields not yet looked at must stay so until the digests are compared: reading a missing one
    // with `[]` would add a null to the document and change its digest.
    doc.erase("checksum");
    if (checksumOf(doc) != checksum)
        return refuse(error, why, Refusal::Damaged, "the export is damaged: its checksum does not match");

    Checked checked;
    const Json& saveVersion = doc["saveVersion"];
    if (!saveVersion.is_number_integer() || saveVersion.get<std::int64_t>() < 0)
        return refuse(error, why, Refusal::NotAnExport, "the export has no save version");
    if (saveVersion.get<std::int64_t>() > SaveSchema::kCurrent)
        return refuse(error, why, Refusal::FromNewerGame,
                      "the export holds a save of a newer version of the game (save version " +
                          std::to_string(saveVersion.get<std::int64_t>()) + ")");
    // The two tests above leave only 0 to `kCurrent`, so the narrowing to int loses nothing.
    checked.saveVersion = saveVersion.get<int>();
    if (doc["exportedAt"].is_number_integer()) checked.exportedAt = doc["exportedAt"].get<std::int64_t>();
    const Json& entries = doc["entries"];
    if (!entries.is_object()) return refuse(error, why, Refusal::NotAnExport, "the export has no entries");
    // One foreign key or one value of another type, such as a fraction or a list, refuses the
    // whole import; nothing is skipped quietly.
    for (const auto& [key, value] : entries.items()) {
        if (!exported(key))
            return refuse(error, why, Refusal::NotAnExport,
                          "the export holds an entry this game does not take: " + key);
        if (value.is_string())
            checked.entries[key] = value.get<std::string>();
        else if (value.is_number_integer())
            checked.entries[key] = value.get<std::int64_t>();
        else
            return refuse(error, why, Refusal::NotAnExport,
                          "the entry " + key + " is neither a text nor a whole number");
    }
    for (std::string_view key : kRequiredKeys)
        if (!checked.entries.count(std::string(key)))
            return refuse(error, why, Refusal::NotAnExport, "the export has no " + std::string(key));
    for (std::string_view key : kRecordKeys) {
        auto it = checked.entries.find(std::string(key));
        if (it == checked.entries.end()) continue;
        const std::string* recordText = std::get_if<std::string>(&it->second);
        if (!recordText)
            return refuse(error, why, Refusal::NotAnExport,
                          "the record " + std::string(key) + " is not a text");
        if (const Refusal kind = recordSound(key, *recordText, now, error); kind != Refusal::None)
            return refuse(error, why, kind, error);
    }
    return checked;
}

std::optional<Checked> checkFile(const std::filesystem::path& file, std::int64_t now, std::string& error,
                                 Refusal* why) {
    std::string text;
    if (!readFile(file, text, error)) return refuse(error, why, Refusal::CannotRead, error);
    // `check` knows no file name, so it is put in front here; the error from `readFile` already
    // carries it.
    auto checked = check(text, now, error, why);
    if (!checked) error = file.string() + ": " + error;
    return checked;
}

std::size_t apply(engine::SettingsStore& store, const Checked& import, std::int64_t now) {
    // The old save goes first, recovery copies included. If the import has no task record, say,
    // neither the old one nor its copy may stay behind to mix with the imported progress.
    for (const std::string& key : store.keys()) {
        // The 9 is the length of ".lastGood"; both must follow the suffix that
        // `RecordStore::lastGoodKey` adds.
        const bool oldCopy = key.ends_with(".lastGood") && isRecordKey(key.substr(0, key.size() - 9));
        if (exported(key) || oldCopy) store.remove(key);
    }
    for (const auto& [key, value] : import.entries) {
        if (const std::string* text = std::get_if<std::string>(&value)) {
            store.setString(key, *text);
            if (isRecordKey(key)) store.setString(RecordStore::lastGoodKey(key), *text);
        } else {
            store.setInt(key, std::get<std::int64_t>(value));
        }
    }
    // The version must be stamped before `prepare` reads it. An import of version 1 runs only the
    // step to 2, while one already at 2 passes through unchanged.
    store.setInt(SaveSchema::kVersionKey, import.saveVersion);
    SaveSchema::prepare(store, now);
    store.flush();
    return import.entries.size();
}

bool requestImport(engine::SettingsStore& store, const std::filesystem::path& file, std::int64_t now,
                   std::string& error, Refusal* why) {
    std::string text;
    if (!readFile(file, text, error)) {
        if (why) *why = Refusal::CannotRead;
        return false;
    }
    if (!check(text, now, error, why)) {
        error = file.string() + ": " + error;
        return false;
    }
    // The raw text is kept, checksum included, so the next start can repeat the full check. A
    // second request replaces the first.
    store.setString(kPendingKey, text);
    store.flush();
    return true;
}

std::optional<Checked> takePending(engine::SettingsStore& store, std::int64_t now, std::string& error) {
    const auto text = store.getString(kPendingKey);
    if (!text) return std::nullopt;
    // Taken out before the check, so a text that fails is reported once and not again at every
    // start. With no request, `error` is left untouched, which tells that case from a refusal.
    store.remove(kPendingKey);
    auto checked = check(*text, now, error);
    if (!checked) error = "the save import asked for last time was not made: " + error;
    return checked;
}

const std::filesystem::path& dataDir() {
    return dataDirHolder();
}

void setDataDir(std::filesystem::path dir) {
    dataDirHolder() = std::move(dir);
}

// The day is for the reader; the raw `now` after it keeps several exports of one day apart.
std::filesystem::path exportFileFor(std::int64_t now) {
    return dataDir() / "exports" /
           ("save-" + engine::Clock::dayText(now) + "-" + std::to_string(now) + ".json");
}

}  // namespace SaveTransfer
