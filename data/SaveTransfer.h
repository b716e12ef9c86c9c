#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
class SettingsStore;
}

/// A whole save in one JSON file, to move a player's progress between machines or keep it safe:
///
///     {"checksum":"<sha-256 of the rest>","entries":{"CacheKeys_GameData":"{...}",...},
///      "exportedAt":<ms>,"format":"orchard-isles-save","formatVersion":1,"saveVersion":2}
///
/// `entries` holds every record and the player's own settings as the store holds them (texts and
/// integers). Never exported: the account's credentials and tokens, this machine's cloud settings,
/// and the copies kept for recovery. An import is checked whole before anything is replaced:
/// format, checksum, each record readable, and each record within the configuration's bounds.
namespace SaveTransfer {

inline constexpr const char* kFormat = "orchard-isles-save";
inline constexpr int kFormatVersion = 1;
/// A checked import waiting for the next start (`requestImport`).
inline constexpr const char* kPendingKey = "SaveImport_pending";

using Value = std::variant<std::string, std::int64_t>;

/// Why an import was refused, in words a player can be shown; the error line says it in detail.
enum class Refusal {
    None,
    CannotRead,           // the file cannot be read
    NotAnExport,          // not an export of this game, or one lacking its parts
    Damaged,              // changed since it was made (its checksum), or a record in it unreadable
    FromNewerGame,        // made by a newer version of the game
    BeyondConfiguration,  // progress this version's configuration does not allow
};

/// A checked export, ready to replace a save.
struct Checked {
    std::map<std::string, Value> entries;
    int saveVersion = 0;
    std::int64_t exportedAt = 0;
};

/// Whether a settings key travels in an export.
bool exported(std::string_view key);

/// The export of `store` as text.
std::string exportText(const engine::SettingsStore& store, std::int64_t now);
/// Writes the export of `store` to `file` (through a temporary file, so a failed write never
/// leaves half an export under its name). False with `error` naming the file.
bool exportTo(const engine::SettingsStore& store, const std::filesystem::path& file, std::int64_t now,
              std::string& error);

/// Checks an export whole; none with `error` (one line) and `why` when anything is wrong.
std::optional<Checked> check(std::string_view text, std::int64_t now, std::string& error,
                             Refusal* why = nullptr);
std::optional<Checked> checkFile(const std::filesystem::path& file, std::int64_t now, std::string& error,
                                 Refusal* why = nullptr);

/// Replaces the save in `store` with `import`: every exported key of the old save and the old
/// records' recovery copies go, the imported entries come in (each record also as its last good
/// copy) and the save is brought to the current version. Returns the number of entries written.
std::size_t apply(engine::SettingsStore& store, const Checked& import, std::int64_t now);

/// For the settings panel while the game runs: checks `file` and keeps it in the store, to replace
/// the save at the next start (the running game would otherwise write its own records over it).
bool requestImport(engine::SettingsStore& store, const std::filesystem::path& file, std::int64_t now,
                   std::string& error, Refusal* why = nullptr);
/// The import waiting for this start, if any, checked again; the request is taken out either way.
std::optional<Checked> takePending(engine::SettingsStore& store, std::int64_t now, std::string& error);

/// Where the running game keeps its files (set at start), so the settings panel can name an
/// export file: `dataDir() / "exports" / ...`. Empty before a start.
const std::filesystem::path& dataDir();
void setDataDir(std::filesystem::path dir);

/// A fresh export file name in the data directory's "exports" folder for `now`.
std::filesystem::path exportFileFor(std::int64_t now);

}  // namespace SaveTransfer
