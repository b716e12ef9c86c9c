/*
 * Exports or imports the save from the command line, without building a game session. Both runs go
 * through `openSave`, which resolves the data directory, locks it, opens the store and brings its
 * schema up to date, and hands back either all of that or an exit code. The import loads and
 * publishes the configuration first, then checks the file, copies the current save and only then
 * applies the new records. A failure at any step before the last leaves the records as they were.
 */
#include "app/SaveTransferRun.h"

#include <cstdio>
#include <memory>

#include "app/AssetRoot.h"
#include "app/GameSession.h"
#include "app/SaveBackups.h"
#include "app/StartFailure.h"
#include "config/Config.h"
#include "data/SaveSchema.h"
#include "data/SaveTransfer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace {

/// The data directory locked and its store open and up to date; or the exit code why not.
struct OpenSave {
    std::filesystem::path dir;
    // Declared before the store so that it is destroyed after it: the directory stays locked until
    // the store is closed.
    std::unique_ptr<engine::DirectoryLock> lock;
    std::unique_ptr<engine::SqliteSettingsStore> store;
    // 0 means the store is open; otherwise it is the exit code, the reason is already printed, and
    // `store` is null.
    int failure = 0;
};

// Prints to standard error for a nonzero code and to standard output for 0, and returns the code
// so that callers can report and leave in one statement.
int say(int code, const std::string& line) {
    std::fprintf(code ? stderr : stdout, "orchard: %s\n", line.c_str());
    return code;
}

OpenSave openSave(const CommandLine& commandLine, std::int64_t now) {
    OpenSave save;
    std::optional<std::filesystem::path> named;
    if (commandLine.dataDir) named = *commandLine.dataDir;
    auto dir = engine::DataDir::resolve(engine::DataDir::fromEnvironment(named));
    if (!dir) {
        save.failure = say(ExitCode::kFailed, dir.error);
        return save;
    }
    save.dir = dir.path;
    // The lock comes before the open, so a directory held by another run is refused before its
    // save is touched.
    auto locked = engine::DirectoryLock::acquire(save.dir);
    if (!locked.lock) {
        save.failure = say(locked.inUse ? ExitCode::kBadInput : ExitCode::kFailed, locked.error);
        return save;
    }
    save.lock = std::move(locked.lock);
    auto opened = engine::SqliteSettingsStore::open(save.dir / GameSession::kSaveFile);
    if (!opened.store) {
        save.failure =
            say(ExitCode::kFailed,
                opened.error + (opened.damaged ? " (start the game to restore it from a backup)" : ""));
        return save;
    }
    const SaveSchema::Result schema = SaveSchema::prepare(*opened.store, now);
    if (schema.outcome == SaveSchema::Outcome::Newer) {
        save.failure =
            say(ExitCode::kNewerSave, (save.dir / GameSession::kSaveFile).string() +
                                          " was written by a newer version of the game (save version " +
                                          std::to_string(schema.found) + "); it is left as it is");
        return save;
    }
    // Handed over last, so no failure path above returns a store.
    save.store = std::move(opened.store);
    return save;
}

}  // namespace

int runSaveExport(const CommandLine& commandLine) {
    const std::int64_t now = engine::SystemClock().nowMs();
    OpenSave save = openSave(commandLine, now);
    if (save.failure) return save.failure;
    std::string error;
    if (!SaveTransfer::exportTo(*save.store, *commandLine.exportSave, now, error))
        return say(ExitCode::kFailed, error);
    return say(0, "exported the save in " + save.dir.string() + " to " + *commandLine.exportSave);
}

int runSaveImport(const CommandLine& commandLine) {
    const std::int64_t now = engine::SystemClock().nowMs();
    // The records are checked against the configuration they will be played with.
    const std::filesystem::path assets =
        commandLine.assetDir ? std::filesystem::path(*commandLine.assetDir) : defaultAssetRoot();
    auto config = Config::loadAsset("config/config.json", assets.string());
    if (!config.ok())
        return say(ExitCode::kFailed, "the configuration cannot be loaded: " + config.errors.front());
    Config::publish(std::move(config.root));

    OpenSave save = openSave(commandLine, now);
    if (save.failure) return save.failure;
    std::string error;
    // The whole file is checked before the backup and the replacement, so a refused import costs
    // nothing.
    const auto checked = SaveTransfer::checkFile(*commandLine.importSave, now, error);
    if (!checked) return say(ExitCode::kBadInput, error + "; nothing was replaced");
    // The backup reads the file through its own connection and sees only what has been written
    // there.
    save.store->flush();
    // Nothing is replaced without a copy of what it replaces.
    const auto backup =
        SaveBackups(save.dir).take(save.dir / GameSession::kSaveFile, now, error, "before-import");
    if (!backup) return say(ExitCode::kFailed, error + "; nothing was replaced");
    const std::size_t entries = SaveTransfer::apply(*save.store, *checked, now);
    // `apply` returns just the number of entries, so a failed write has to be asked of the store.
    if (auto problem = save.store->writeProblem())
        return say(ExitCode::kFailed, "the import could not be saved: " + problem->detail);
    return say(0, "imported " + std::to_string(entries) + " entries from " + *commandLine.importSave +
                      " into " + save.dir.string() + "; the replaced save is kept as " +
                      backup->file.string());
}
