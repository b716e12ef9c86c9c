/*
 * Two static functions are placed in the settings panel's action slots and run when its buttons
 * are tapped. An export is finished within one tap, while an import takes two, linked by
 * `confirmFrom_`, which is -1 while no question is open. Both get the time from the game's clock,
 * leave the file work to SaveTransfer and report to the log and to a tip. Tips that name a file go
 * through `withPath`, which measures the wording first and has `shortPath` cut the path to the
 * room left.
 */
#include "ui/setting/SaveFileActions.h"

#include <algorithm>
#include <system_error>

#include "data/SaveTransfer.h"
#include "engine/platform/Log.h"
#include "framework/GameServices.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/setting/Pre_Setting.h"

namespace {

constexpr const char* kEllipsis = "…";
constexpr float kTipSeconds = 3;

/// Why an import was refused, in the player's language.
std::string refusalText(SaveTransfer::Refusal why) {
    using Refusal = SaveTransfer::Refusal;
    switch (why) {
        case Refusal::CannotRead:
            return ui::text("Setting_whyCannotRead");
        case Refusal::NotAnExport:
            return ui::text("Setting_whyNotAnExport");
        case Refusal::FromNewerGame:
            return ui::text("Setting_whyNewer");
        case Refusal::BeyondConfiguration:
            return ui::text("Setting_whyBeyond");
        // `None` is handled like `Damaged`, so a refusal that set no reason still gets a text.
        case Refusal::Damaged:
        case Refusal::None:
            break;
    }
    return ui::text("Setting_whyDamaged");
}

/// A first byte of a UTF-8 character (not a continuation byte).
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

void SaveFileActions::install() {
    // A question left open by an earlier tap must not let the first tap after installing count as
    // a confirmation.
    confirmFrom_ = -1;
    if (SaveTransfer::dataDir().empty()) return;
    Pre_Setting::exportSave = &SaveFileActions::exportSave;
    Pre_Setting::importSave = &SaveFileActions::importSave;
}

std::filesystem::path SaveFileActions::importFile() {
    return SaveTransfer::dataDir() / kImportFileName;
}

void SaveFileActions::exportSave() {
    GameServices& services = GameServices::get();
    const std::int64_t now = services.clock().nowMs();
    const std::filesystem::path file = SaveTransfer::exportFileFor(now);
    std::string error;
    if (!SaveTransfer::exportTo(services.settings(), file, now, error)) {
        engine::Log::warning("The save was not exported: " + error);
        Tips::show(withPath(ui::text("Setting_exportFailed"), file), kTipSeconds);
        return;
    }
    engine::Log::info("The save was exported to " + file.string());
    Tips::show(withPath(ui::text("Setting_exportDone"), file), kTipSeconds);
}

void SaveFileActions::importSave() {
    GameServices& services = GameServices::get();
    const std::int64_t now = services.clock().nowMs();
    const std::filesystem::path file = importFile();
    std::error_code ec;
    // The `error_code` overload does not throw, so a path that cannot be examined is answered as a
    // missing file.
    if (!std::filesystem::is_regular_file(file, ec)) {
        confirmFrom_ = -1;
        Tips::show(withPath(ui::text("Setting_importMissing"), file), kTipSeconds);
        return;
    }
    std::string error;
    SaveTransfer::Refusal why = SaveTransfer::Refusal::None;
    // Holds `error` and `why` by reference, so it reports what the check or request just before it
    // wrote there. It also closes an open question: the next tap starts with the check again.
    auto refuse = [&error, &why] {
        confirmFrom_ = -1;
        engine::Log::warning("The save was not imported: " + error);
        Tips::show(ui::format(ui::text("Setting_importRefused"), {kImportFileName, refusalText(why)}),
                   kTipSeconds);
    };
    // With a first tap at 5000, a second at 15000 confirms and one at 15001 asks again. A clock
    // set back to 4000 also asks again; without `now >= confirmFrom_` the negative difference
    // would pass as recent.
    const bool confirming = confirmFrom_ >= 0 && now >= confirmFrom_ && now - confirmFrom_ <= kConfirmMs;
    if (!confirming) {
        // Checked before asking, so a file that cannot be taken never asks for a confirmation.
        if (!SaveTransfer::checkFile(file, now, error, &why)) return refuse();
        confirmFrom_ = now;
        Tips::show(ui::text("Setting_importConfirm"), kTipSeconds);
        return;
    }
    // Cleared before the request, so one confirmation serves one attempt whatever its result.
    confirmFrom_ = -1;
    if (!SaveTransfer::requestImport(services.settings(), file, now, error, &why)) return refuse();
    engine::Log::info("The save in " + file.string() + " replaces this one at the next start");
    Tips::show(ui::text("Setting_importDone"), kTipSeconds);
}

// Folders are added from the file name outwards while they fit. "/data/game/exports/a.json" (25
// bytes) with a limit of 20 becomes "…/exports/a.json": 18 bytes, as the ellipsis takes three, and
// "game/" would make it 23.
std::string SaveFileActions::shortPath(const std::filesystem::path& path, std::size_t maxLength) {
    const std::string full = path.string();
    if (full.size() <= maxLength) return full;
    const std::string ellipsis = kEllipsis;
    std::string tail = path.filename().string();
    if (tail.size() + ellipsis.size() + 1 > maxLength) {
        const std::size_t keep = maxLength > ellipsis.size() ? maxLength - ellipsis.size() : 0;
        // The start then moves forward past continuation bytes: a character split by the cut is
        // dropped whole and the result only gets shorter.
        std::size_t from = tail.size() - std::min(keep, tail.size());
        while (from < tail.size() && !startsCharacter(tail[from])) ++from;
        return ellipsis + tail.substr(from);
    }
    // A root or an empty path has no file name, which ends the walk.
    for (std::filesystem::path folder = path.parent_path(); folder.has_filename();
         folder = folder.parent_path()) {
        std::string longer = folder.filename().string() + "/" + tail;
        if (longer.size() + ellipsis.size() + 1 > maxLength) break;
        tail = std::move(longer);
    }
    return ellipsis + "/" + tail;
}

std::string SaveFileActions::withPath(const std::string& pattern, const std::filesystem::path& path) {
    const std::size_t around = textWidth(ui::format(pattern, {""}));
    // The room is in narrow characters but `shortPath` counts bytes. No character is wider than
    // its byte count, so a path within the byte limit also fits the width.
    const std::size_t room = kTipWidth > around ? kTipWidth - around : 0;
    return ui::format(pattern, {shortPath(path, room)});
}

std::size_t SaveFileActions::textWidth(std::string_view text) {
    std::size_t width = 0;
    for (char byte : text) {
        if (!startsCharacter(byte)) continue;
        // A lead byte from 0xE0 up starts a character of three or four bytes: "é" counts 1, "中"
        // counts 2. The cast matters where `char` is signed, since such bytes would be negative
        // there.
        width += static_cast<unsigned char>(byte) >= 0xE0 ? 2 : 1;
    }
    return width;
}
