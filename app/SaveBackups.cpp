/*
 * Copies the save into a folder of dated files, thins them out, and puts one back when the save
 * will not open. The file name is the only record of a copy's age: `take` writes the time into it,
 * and `list` reads it back and sorts by it. `takeIfDue`, `prune` and `restoreDamaged` all rely on
 * that newest-first order. Databases are opened here read-only and by path, on connections
 * separate from any the game holds.
 */
#include "app/SaveBackups.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <system_error>

#include "engine/platform/Clock.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".db";

/// "<kind>-<ms>.db" → ms.
std::optional<std::int64_t> takenAt(const fs::path& file) {
    if (file.extension() != kExtension) return std::nullopt;
    const std::string stem = file.stem().string();
    // The last dash counts, because the kind may hold dashes itself: "before-import-1700.db" gives
    // 1700.
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string::npos) return std::nullopt;
    std::int64_t ms = 0;
    const char* begin = stem.data() + dash + 1;
    const char* end = stem.data() + stem.size();
    auto [ptr, ec] = std::from_chars(begin, end, ms);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return ms;
}

/// Runs `sql` with `text` bound to its first parameter.
bool execWith(sqlite3* db, const char* sql, const std::string& text, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    // The message must be read before the finalize. Finalizing a null statement does nothing, so a
    // failed prepare can leave by the same way.
    if (!ok) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return ok;
}

void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

/// Moves `from` to `to` when it exists; false with `error` when it could not be moved.
bool moveIfThere(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return true;
    fs::rename(from, to, ec);
    if (ec) error = from.string() + ": " + ec.message();
    return !ec;
}

std::string dateTimeText(std::int64_t ms) {
    // The second modulo brings times before 1970 into 0..86399: -1000 ms gives -1, then 86399,
    // shown as 23:59.
    const std::int64_t secondsOfDay = ((ms / 1000) % 86400 + 86400) % 86400;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(secondsOfDay / 3600),
                  static_cast<int>(secondsOfDay / 60 % 60));
    return engine::Clock::dayText(ms) + " " + clock;
}

}  // namespace

std::vector<SaveBackups::Backup> SaveBackups::list(const std::string& kind) const {
    std::vector<Backup> out;
    std::error_code ec;
    // A folder that does not exist yet yields no entries, so the list is simply empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_, ec)) {
        if (!entry.is_regular_file(ec) || !entry.path().filename().string().starts_with(kind + "-")) continue;
        if (auto ms = takenAt(entry.path())) out.push_back({entry.path(), *ms});
    }
    std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) { return a.takenMs > b.takenMs; });
    return out;
}

std::optional<SaveBackups::Backup> SaveBackups::take(const fs::path& store, std::int64_t nowMs,
                                                     std::string& error, const std::string& kind) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        error = dir_.string() + ": cannot make the backup folder: " + ec.message();
        return std::nullopt;
    }
    Backup backup{dir_ / (kind + "-" + std::to_string(nowMs) + kExtension), nowMs};
    for (int n = 1; fs::exists(backup.file, ec); ++n)  // two copies in one millisecond
        backup.file = dir_ / (kind + "-" + std::to_string(nowMs) + "." + std::to_string(n) + kExtension);
    const fs::path partial = backup.file.string() + ".partial";
    // `VACUUM INTO` refuses a target that already has content, so a leftover of an interrupted run
    // would make this copy fail.
    removeQuietly(partial);

    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(store.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, 2000);
        ok = execWith(db, "VACUUM INTO ?1", partial.string(), error);
    } else {
        error = db ? sqlite3_errmsg(db) : "out of memory";
    }
    // SQLite usually hands out a handle even when the open fails, so it is closed on both paths;
    // closing null does nothing.
    sqlite3_close(db);
    if (ok) {
        // Only a finished copy gets the ".db" name. Until then its extension is ".partial", which
        // `takenAt` rejects, so `list` cannot offer half a copy for a restore.
        fs::rename(partial, backup.file, ec);
        if (ec) error = ec.message();
        ok = !ec;
    }
    if (!ok) {
        removeQuietly(partial);
        error = store.string() + ": cannot back up into " + dir_.string() + ": " + error;
        return std::nullopt;
    }
    return backup;
}

std::optional<SaveBackups::Backup> SaveBackups::takeIfDue(const fs::path& store, std::int64_t nowMs,
                                                          std::string& error) {
    const std::vector<Backup> backups = list();
    // A newest copy from the future (a clock set back) is no reason to wait.
    const bool due =
        backups.empty() || nowMs - backups.front().takenMs >= kEveryMs || backups.front().takenMs > nowMs;
    // An empty result means either that no copy was due or that one failed; only the failure
    // writes `error`.
    if (!due) return std::nullopt;
    auto taken = take(store, nowMs, error);
    if (taken) prune(nowMs);
    return taken;
}

void SaveBackups::prune(std::int64_t nowMs) {
    const std::vector<Backup> backups = list();  // newest first
    std::set<fs::path> keep;
    // Two rules fill one set. With copies from today at 20:00, 19:00, 18:00 and 17:00 and from
    // yesterday at 22:00 and 21:00, this loop keeps today's first three. The day loop then adds
    // yesterday's 22:00, the first seen of its day, and 17:00 and 21:00 are removed.
    for (std::size_t i = 0; i < backups.size() && i < kNewestKept; ++i) keep.insert(backups[i].file);
    std::set<std::string> days;
    const std::int64_t oldest = nowMs - std::int64_t{kDaysKept} * 86400'000;
    for (const Backup& b : backups)
        if (b.takenMs > oldest && days.insert(engine::Clock::dayText(b.takenMs)).second) keep.insert(b.file);
    for (const Backup& b : backups)
        if (!keep.count(b.file)) removeQuietly(b.file);
}

bool SaveBackups::sound(const fs::path& file, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    // Opening reads hardly anything of the file, so garbage often shows up only here. The check
    // answers with a single row, "ok" or the first problem found.
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW;
    const unsigned char* answer = ok ? sqlite3_column_text(stmt, 0) : nullptr;
    const std::string text = answer ? reinterpret_cast<const char*>(answer) : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (text == "ok") return true;
    why = text;
    return false;
}

std::string SaveBackups::restoreDamaged(const fs::path& store, const std::string& why, std::int64_t nowMs) {
    const fs::path aside = store.string() + ".unreadable." + std::to_string(nowMs);
    std::string error;
    // A missing file counts as moved. In the loop below the call stands before `&& moved`, so each
    // journal file is still tried after an earlier move has failed.
    bool moved = moveIfThere(store, aside, error);
    // The journal belongs to the file it came with; beside a restored copy it would be replayed.
    for (const char* suffix : {"-wal", "-shm"})
        moved = moveIfThere(store.string() + suffix, aside.string() + suffix, error) && moved;
    const std::string head = store.filename().string() + " could not be opened (" + why + ")";
    if (!moved) return head + " and could not be set aside (" + error + ")";
    // Only the rotating "save" copies are candidates. One that is unsound or cannot be copied
    // gives way to the next older one.
    for (const Backup& backup : list()) {
        std::string unsound;
        if (!sound(backup.file, unsound)) continue;
        std::error_code ec;
        fs::copy_file(backup.file, store, fs::copy_options::overwrite_existing, ec);
        if (ec) continue;
        return head + "; set aside as " + aside.filename().string() + " and restored from the backup of " +
               dateTimeText(backup.takenMs) + " (" + backup.file.filename().string() + ")";
    }
    return head + "; set aside as " + aside.filename().string() +
           "; no readable backup, so a new save begins";
}
