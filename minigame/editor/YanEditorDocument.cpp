/*
 * Keeps a two-level document in memory together with a cursor of level and slot, and moves it to
 * and from one file. `open` resets both document and cursor before it reads, `chooseLevel`,
 * `chooseFormation` and `addSlot` move the cursor, and `store` overwrites the slot under it.
 * Nothing reaches the file until `save` writes the whole document.
 */
#include "minigame/editor/YanEditorDocument.h"

#include <cerrno>
#include <cstdlib>

#include "engine/platform/AtomicFile.h"

namespace {

YanConfig emptyDocument() {
    YanConfig config;
    config.levelFormations1.resize(YanEditorDocument::newSlots);
    config.levelFormations2.resize(YanEditorDocument::newSlots);
    return config;
}

const Formation kEmptyFormation;

}  // namespace

YanEditorDocument::YanEditorDocument() : config_(emptyDocument()) {}

std::string YanEditorDocument::open(const std::filesystem::path& file,
                                    const std::optional<std::string>& seedText) {
    // Set before any read, so `save` has a path even when opening fails; the check in `save` then
    // decides whether the file may be replaced.
    file_ = file;
    level_ = 1;
    formationIdx_ = 0;
    config_ = emptyDocument();
    std::error_code ec;
    // With `ec` passed in, a failed lookup does not throw: it gives false and is handled like a
    // missing file.
    if (!std::filesystem::exists(file, ec)) {
        std::string error;
        if (seedText && readYanConfig(*seedText, config_, error))
            return file.string() + " does not exist yet: editing the shipped levels, saved there";
        return file.string() + " does not exist yet: a new document, saved there";
    }
    std::string text, error;
    if (!engine::readWholeFile(file, text, error))
        return error + ": a new document, and it will not be replaced";
    if (!readYanConfig(text, config_, error))
        return file.string() + " is not a level document (" + error +
               "): a new document, and it will not be replaced";
    return "editing " + file.string();
}

const std::vector<Formation>& YanEditorDocument::slots() const {
    return level_ == 1 ? config_.levelFormations1 : config_.levelFormations2;
}

std::vector<Formation>& YanEditorDocument::currentSlots() {
    return level_ == 1 ? config_.levelFormations1 : config_.levelFormations2;
}

// A list can be shorter than the cursor, as when a file holds no formations for a level, hence the
// shared empty fallback. Otherwise the reference points into the slot list, so `addSlot`, `open`
// or a growing `store` can invalidate it.
const Formation& YanEditorDocument::currentFormation() const {
    const auto& list = slots();
    return formationIdx_ < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(formationIdx_)]
                                                         : kEmptyFormation;
}

bool YanEditorDocument::chooseLevel(int level) {
    if (level == level_ || (level != 1 && level != 2)) return false;
    level_ = level;
    // The two levels can have different slot counts, so the old index might lie outside the new
    // list.
    formationIdx_ = 0;
    return true;
}

bool YanEditorDocument::chooseFormation(int index) {
    if (index == formationIdx_ || index < 0 || index >= std::max<int>(1, static_cast<int>(slots().size())))
        return false;
    formationIdx_ = index;
    return true;
}

void YanEditorDocument::addSlot() {
    currentSlots().emplace_back();
    formationIdx_ = static_cast<int>(currentSlots().size()) - 1;
}

void YanEditorDocument::store(Formation formation) {
    auto& list = currentSlots();
    // With an empty list the cursor is still 0, so the list grows to one slot before the write.
    if (formationIdx_ >= static_cast<int>(list.size()))
        list.resize(static_cast<std::size_t>(formationIdx_) + 1);
    list[static_cast<std::size_t>(formationIdx_)] = std::move(formation);
}

std::optional<std::int32_t> YanEditorDocument::parseShapeNum(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const std::string digits = text.substr(first, last - first + 1);
    // `strtoll` sets `errno` on overflow but does not clear it on success, so an old value would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    // `errno` catches numbers beyond 64 bits, `end` catches leftovers as in `12a` or `1 2`, and
    // the range test catches 3000000000, which fits 64 bits but not 32. A sign is accepted, so
    // `-3` gives -3.
    if (errno != 0 || end != digits.c_str() + digits.size() || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

YanEditorDocument::SaveResult YanEditorDocument::save() {
    if (file_.empty()) return {false, "no file to save to"};
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        std::string onDisk, error;
        // A scratch config takes the parsed file, so this check leaves the edits in `config_`
        // alone. It runs on each save because the file may have changed since `open`.
        YanConfig readable;
        if (!engine::readWholeFile(file_, onDisk, error) || !readYanConfig(onDisk, readable, error))
            return {false, "not saved: " + file_.string() + " cannot be read back as a level document (" +
                               error + "), so it is not replaced"};
    }
    const std::string text = writeYanConfig(config_, -1);
    std::string error;
    if (!engine::writeFileAtomically(file_, text, error)) return {false, "not saved: " + error};
    std::string written;
    YanConfig check;
    // The new file is already in place here, so a false result from this check follows a finished
    // write, unlike the earlier refusals.
    if (!engine::readWholeFile(file_, written, error) || written != text ||
        !readYanConfig(written, check, error))
        return {false, "saved, but " + file_.string() + " does not read back as written: check the disk"};
    return {true, "saved " + file_.string()};
}
