/*
 * Exercises save backups at two levels: directly, with invented clock times, and through whole
 * runs of the game that meet a save they cannot open. Each test builds its files in a scratch
 * directory and later reads the coin count back, which tells which save a file holds. The process
 * tests judge a run by its exit code, its error text and the files it leaves in the data
 * directory, so message wording and file names are part of what they pin down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "GameProcess.h"
#include "app/SaveBackups.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "support/SampleSave.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kHourMs = 3600'000;
constexpr std::int64_t kDayMs = 24 * kHourMs;
// The simulated run ends 23 hours after the start of its tenth day, so the three newest copies
// share one day. A start that put the last copy just after midnight would spread them over two
// days, and the count of nine kept copies could change.
constexpr std::int64_t kStartMs = 1767225600000;  // a local midnight

// A failed ASSERT returns from this helper only: the test is marked failed, but its caller carries
// on.
void writeStore(const fs::path& file, double coin) {
    auto opened = engine::SqliteSettingsStore::open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    writeSampleSave(*opened.store, coin);
}

/// Overwrites `length` bytes of `file` from `offset` with a pattern no database page holds.
void spoil(const fs::path& file, std::streamoff offset, std::size_t length) {
    // Opening with in and out together keeps the existing contents; out alone would truncate the
    // file, and the rest of the database would be lost with the spoiled bytes.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(offset);
    const std::string junk(length, '\xA5');
    io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

}  // namespace

TEST(SaveBackups, KeepTheNewestThreeAndOnePerDayForAWeek) {
    ScratchDir dir("orchard-backups");
    const fs::path store = fs::path(dir.path()) / "save.db";
    writeStore(store, 100);
    SaveBackups backups{fs::path(dir.path())};
    std::string error;
    // Clean exits every 20 minutes for ten days: a copy at most once an hour.
    std::set<std::int64_t> taken;
    // Three tries an hour for 240 hours make 720 calls, of which one in three is expected to yield
    // a copy. The set keeps the times in order for the checks below.
    for (std::int64_t t = kStartMs; t < kStartMs + 10 * kDayMs; t += kHourMs / 3)
        if (auto b = backups.takeIfDue(store, t, error)) taken.insert(b->takenMs);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(taken.size(), 240u) << "one an hour";

    // The last copy is hour 239 counted from the start, which is 23:00 on the tenth day.
    const std::int64_t now = *taken.rbegin();
    std::set<std::string> days;
    const auto kept = backups.list();
    ASSERT_EQ(kept.size(), 3u + 6u) << "three newest, and the newest of each of the six days before today";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(kept[i].takenMs, now - static_cast<std::int64_t>(i) * kHourMs);
    for (const auto& b : kept) {
        // The oldest copy expected is 23:00 six days earlier, at now minus 144 hours, inside the
        // strict bound of 168.
        EXPECT_GT(b.takenMs, now - 7 * kDayMs);
        days.insert(engine::Clock::dayText(b.takenMs));
        std::string why;
        EXPECT_TRUE(SaveBackups::sound(b.file, why)) << why;
    }
    // Today counts once although it has three copies, and the six earlier days add one each.
    EXPECT_EQ(days.size(), 7u);
    EXPECT_EQ(coinInSave(kept.back().file), 100) << "a backup is the whole store";
}

TEST(SaveBackups, AnUnopenableSaveIsSetAsideAndTheNewestReadableBackupRestored) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
    };
    // SQLite's file header is the first 100 bytes, so the second case overwrites exactly that. The
    // third leaves the header intact and spoils bytes 4104 to 6103, so the damage is not visible
    // from the start of the file.
    const Case cases[] = {
        {"replaced by garbage",
         [](const fs::path& f) {
             fs::remove(f);
             std::ofstream(f, std::ios::binary) << std::string(9000, 'x');
         }},
        {"its header damaged", [](const fs::path& f) { spoil(f, 0, 100); }},
        {"a damaged page", [](const fs::path& f) { spoil(f, 4096 + 8, 2000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps the counts of backups and set-aside files at one.
        ScratchDir dir("orchard-restore");
        const fs::path store = fs::path(dir.path()) / "save.db";
        writeStore(store, 5040);
        // A clean exit leaves a backup of the save as it is.
        GameProcessResult run = runGame({"--headless", "--seconds", "1", "--data-dir", dir.path()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(SaveBackups(fs::path(dir.path())).list().size(), 1u);
        // Read after the run, not assumed to be 5040, because the game may earn coins during its
        // second of play.
        const double saved = coinInSave(store);
        ASSERT_GE(saved, 5040);
        // A broken newer backup is passed over.
        std::ofstream(fs::path(dir.path()) / "backups" / "save-99999999999999.db") << "not a database";

        c.damage(store);
        run = runGame({"--headless", "--seconds", "1", "--data-dir", dir.path()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("save.db could not be opened ("), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("and restored from the backup of "), std::string::npos) << run.err;
        // Not an equality: the second run plays on from the restored backup before it saves again.
        EXPECT_GE(coinInSave(store), saved) << "the progress of the backup is back";
        int asideFiles = 0;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            asideFiles += entry.path().filename().string().starts_with("save.db.unreadable.");
        EXPECT_EQ(asideFiles, 1) << "the damaged file is kept, not deleted";
    }
}

TEST(SaveBackups, WithoutABackupAnUnopenableSaveIsSetAsideAndANewSaveBegins) {
    ScratchDir dir("orchard-restore");
    const fs::path store = fs::path(dir.path()) / "save.db";
    std::ofstream(store, std::ios::binary) << std::string(5000, '\x01');
    const GameProcessResult run = runGame({"--headless", "--seconds", "1", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("no readable backup, so a new save begins"), std::string::npos) << run.err;
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (!entry.path().filename().string().starts_with("save.db.unreadable.")) continue;
        // The size must still be the 5000 bytes written above, which shows that the set-aside file
        // is the old one and not an empty or new save.
        kept = fs::file_size(entry.path()) == 5000;
    }
    EXPECT_TRUE(kept);
}
