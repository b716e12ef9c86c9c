#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

/// What the settings panel's "Export save" and "Import save" buttons do in a running game, each
/// answered with a tip:
///
/// - Export writes the whole save to `<data dir>/exports/save-<day>-<ms>.json` and names the file.
/// - Import takes `<data dir>/import.json` (the tip says where to put it when it is not there).
///   The file is checked first, so a file that would be refused is refused at once with its
///   reason; a sound file asks for a second tap within `kConfirmMs`, since it replaces the
///   progress. The confirmed import is kept in the save and made at the next start, with a backup
///   of the save it replaces.
class SaveFileActions {
  public:
    static constexpr const char* kImportFileName = "import.json";
    /// How long a first tap on Import waits for the tap that confirms it.
    static constexpr std::int64_t kConfirmMs = 10000;
    /// How wide a tip may grow on the design's width, in narrow characters (a Chinese one counts
    /// two); a path in a tip is shortened to keep the whole within it.
    static constexpr std::size_t kTipWidth = 70;

    /// Puts both actions on the settings panel; nothing when the game has no data directory.
    static void install();

    static void exportSave();
    static void importSave();

    /// Where the import is looked for.
    static std::filesystem::path importFile();
    /// `path` in at most `maxLength` bytes, keeping its last folders and file name behind "…/"
    /// (the end of the file name alone when even that is too long); never cuts a character.
    static std::string shortPath(const std::filesystem::path& path, std::size_t maxLength);
    /// The text `pattern` with `path` in its {0}, the path shortened so that the whole fits in
    /// `kTipWidth`.
    static std::string withPath(const std::string& pattern, const std::filesystem::path& path);
    /// The width of `text` in narrow characters: two for each character of three bytes or more in
    /// UTF-8 (Chinese, full-width signs), one for any other.
    static std::size_t textWidth(std::string_view text);

  private:
    static inline std::int64_t confirmFrom_ = -1;  // when the tap asking for confirmation came
};
