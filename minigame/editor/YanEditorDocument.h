#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "minigame/YanConfig.h"

/// The level document the editor works on, the slot being drawn, and its file: opened once,
/// written whole and atomically on each save.
class YanEditorDocument {
  public:
    /// Formation slots per level of a document started from nothing.
    static constexpr int newSlots = 10;

    /// A document of `newSlots` empty slots per level, not tied to a file yet.
    YanEditorDocument();

    /// Opens the document that `file` holds. A missing file starts a new document that the first
    /// save creates, seeded from `seedText` when given (the shipped levels, say). A file that exists
    /// but does not read as a level document starts a new document too, and saving refuses to
    /// replace that file. The returned line says which of these happened.
    std::string open(const std::filesystem::path& file, const std::optional<std::string>& seedText = {});

    int currentLevel() const { return level_; }
    int currentFormationIdx() const { return formationIdx_; }
    /// The slots of the current level.
    const std::vector<Formation>& slots() const;
    /// The formation in the current slot (an empty one when the slot is empty).
    const Formation& currentFormation() const;
    /// To `level` (1 or 2) and its first slot; false when it is the current level already or not a level.
    bool chooseLevel(int level);
    /// To slot `index` of the current level; false when it is current already or not a slot.
    bool chooseFormation(int index);
    /// Appends an empty slot to the current level and makes it current.
    void addSlot();
    /// Puts `formation` in the current slot.
    void store(Formation formation);

    /// Reads the input field's text as a `shapeNum`: a whole number in 32 bits, blanks around allowed.
    static std::optional<std::int32_t> parseShapeNum(const std::string& text);

    struct SaveResult {
        bool ok = false;
        std::string message;  // "saved ...", or why nothing was written
    };
    /// Writes the whole document as compact JSON to the file, through a temporary file and a
    /// rename, then reads it back to check. Refuses (writing nothing) when the file on disk exists
    /// but cannot be read back as a level document, so work that is not ours is never lost.
    SaveResult save();

    const YanConfig& config() const { return config_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    std::vector<Formation>& currentSlots();

    YanConfig config_;
    std::filesystem::path file_;
    int level_ = 1;
    int formationIdx_ = 0;
};
