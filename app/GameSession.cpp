/*
 * Owns everything one running game needs and ties it to the process-wide holders the game code
 * reads. start() publishes the configuration, opens the locked save, applies a waiting import or
 * cloud copy, installs the services and then loads the scene and hooks up its boot steps; each
 * stage uses what the earlier ones made. step() advances the clock and then the scene. The
 * destructor takes it down in the opposite direction: the scene first, then the services and
 * static state, and the save last. After a failed start() the session can still be destroyed, so
 * the destructor tests which parts exist.
 */
#include "app/GameSession.h"

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "app/GameStatics.h"
#include "app/SaveBackups.h"
#include "app/sim/LateGameSave.h"
#include "cloud/CloudServices.h"
#include "cloud/Count.h"
#include "config/Config.h"
#include "config/ConfigComponents.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "data/DataBootSteps.h"
#include "data/DataHooks.h"
#include "data/SaveSchema.h"
#include "data/SaveTransfer.h"
#include "engine/anim/AnimatedGraphic.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/platform/SystemLocale.h"
#include "engine/scene/EngineComponents.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DisplayOptions.h"
#include "framework/FrameworkComponents.h"
#include "framework/GameServices.h"
#include "framework/MainLoop.h"
#include "framework/SceneGameIndex.h"
#include "framework/SceneGameObjs.h"
#include "minigame/YangHooks.h"
#include "minigame/YangRegistration.h"
#include "ui/FlowRegistration.h"
#include "ui/PanelOpeners.h"
#include "ui/PanelRegistration.h"
#include "ui/SaveProblemBanner.h"
#include "ui/UiRegistration.h"
#include "ui/UiScreens.h"
#include "ui/guide/CheckGuide.h"
#include "ui/setting/SaveFileActions.h"
#include "ui/setting/Sound.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistration.h"

namespace {

/// The problems one per line, the first few only: one broken template can repeat the same
/// error hundreds of times.
std::string joinLines(const std::vector<std::string>& lines) {
    constexpr std::size_t kShown = 12;
    std::string out;
    // The newline goes before each line but the first. Fifteen errors give twelve lines and "...
    // and 3 more".
    for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) out += (i ? "\n" : "") + lines[i];
    if (lines.size() > kShown) out += "\n... and " + std::to_string(lines.size() - kShown) + " more";
    return out;
}

/// The raw text of `<asset root>/<path>.json`: documents that read themselves and report their own
/// errors (the mini-game's levels) get the text as it is on disk.
std::optional<std::string> resourceText(const engine::Resources& resources, std::string_view path) {
    // The path is checked before it is joined to the asset root. A refused path and a file that
    // cannot be opened look the same to the caller: no text.
    if (!engine::Resources::isSafePath(path)) return std::nullopt;
    std::ifstream in(resources.assetRoot() / (std::string(path) + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::uint64_t seedFrom(const std::optional<std::uint64_t>& seed) {
    // A given seed is used unchanged, zero included, so a run can be repeated. The clock's tick
    // count is the fallback.
    if (seed) return *seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

GameSession::GameSession(Options options)
    : options_(std::move(options)), resources_(options_.assetDir), random_(seedFrom(options_.seed)) {
    // The clock is owned by clock_; steppedClock_ is a second, non-owning pointer to it, set in
    // stepped mode only. step() and moveClock() use it to tell whether game time is theirs to
    // move.
    if (options_.steppedClock) {
        auto stepped =
            std::make_unique<SteppedClock>(options_.clockStartMs.value_or(engine::SystemClock().nowMs()));
        steppedClock_ = stepped.get();
        clock_ = std::move(stepped);
    } else {
        clock_ = std::make_unique<engine::SystemClock>();
    }
}

GameSession::~GameSession() {
    // The scene goes first so that nothing in it outlives the services it reads.
    scene_.root().destroy();
    // Carried out at once, while the cloud, sound and services still exist, because no later
    // step() will do it.
    scene_.flushDestroys();
    // The cloud and the sound were built on settings_, so they go before the store is closed.
    cloud_.reset();
    sound_.reset();
    // Before the flush, so that what it writes is included. A start that failed before the
    // services were made skips it.
    if (services_) Data::keepGoodCopies();
    if (settings_) settings_->flush();
    // Every static holder back to its start, so the next session in this process begins as a
    // fresh process would.
    resetGameStatics();
    GameServices::uninstall();
    if (settings_) {
        settings_.reset();  // closed, so the copy sees everything written
        // Only a session that started completely earns a backup: after a failed start the file may
        // be one this game could not use. The directory lock is a member and is released after
        // this body, so no other game can write during the copy.
        if (startProblem_ == StartProblem::None) {
            std::string error;
            SaveBackups(dataDir_).takeIfDue(dataDir_ / kSaveFile, clock_->nowMs(), error);
            if (!error.empty()) engine::Log::warning(error);
        }
    }
}

bool GameSession::start(std::string& error) {
    // Set first, so each early return below counts as a failure. openStore() replaces it with a
    // more exact reason where it has one, and None is set on the last line before success.
    startProblem_ = StartProblem::Failed;
    // The caller may supply the loading, for instance the function made by
    // configurationInBackground(), so that reading the configuration can overlap with other work.
    auto config = options_.configuration ? options_.configuration()
                                         : Config::loadAsset(kConfigDocument, options_.assetDir.string());
    if (!config.ok()) {
        error = joinLines(config.errors);
        return false;
    }
    Config::publish(std::move(config.root));
    // Pictures named by the configuration are looked up in the same asset folder as the rest.
    ResLoad::useResources(&resources_);
    if (!openStore(error)) return false;
    // Needs the open store and has to come before the boot steps are installed, so that the game
    // reads the written save and not the earlier one.
    if (options_.lateGame) writeLateGameSave(*settings_, *clock_);
    openCloud();

    loader_ = std::make_unique<engine::SceneLoader>(registry_, resources_);
    // Prefabs are created through loader_, so the loader is made first. The lambda holds `this`,
    // which is fine as the services belong to this session.
    services_ = std::make_unique<GameServices>(
        *clock_, random_, *settings_, options_.audio,
        [this](const std::string& path, engine::Node& parent) -> engine::Node* {
            return loader_->instantiate(path, parent).root;
        });
    GameServices::install(*services_);
    sound_ = std::make_unique<Sound>(options_.audio, *settings_);
    DisplayOptions::load(*settings_);
    sound_->installHooks();

    // Component types and scene systems have to be in place before loadScene(), which builds the
    // nodes that use them.
    registerComponents();
    installSystems();
    scene_.root().setName("Canvas");
    scene_.root().setSize(engine::ScreenSpace::kDesignSize);
    auto loaded = loader_->loadScene(scene_, kMainScene);
    if (!loaded.ok()) {
        error = joinLines(loaded.errors);
        return false;
    }
    // The screens are added to the loaded scene, so this cannot move above loadScene().
    if (!buildScreens(scene_.root())) {
        error = "the screens over the world could not be made (see the log)";
        return false;
    }
    // The banner is attached only when the scene has its object table and that table names a home
    // node; otherwise the start goes on without it.
    if (SceneGameObjs* objs = SceneGameObjs::instance())
        if (engine::Node* home = objs->Pre_Home_src.get()) SaveProblemBanner::attach(*home);
    installBoot();
    startProblem_ = StartProblem::None;
    return true;
}

std::function<Config::LoadResult()> GameSession::configurationInBackground(
    const std::filesystem::path& assetDir) {
    // std::function needs a callable that can be copied and a future cannot be, hence the shared
    // pointer. get() may be called once, so the returned function is good for one start. It waits
    // if loading is still going on, and dropping it unused also waits for the load to end.
    auto loading = std::make_shared<std::future<Config::LoadResult>>(std::async(
        std::launch::async, [dir = assetDir.string()] { return Config::loadAsset(kConfigDocument, dir); }));
    return [loading] { return loading->get(); };
}

// The order protects the save: find the folder, lock it, open the file, check its version, and
// only then keep the store. Until settings_ is assigned, the destructor has nothing to flush or
// back up.
bool GameSession::openStore(std::string& error) {
    auto dir = engine::DataDir::resolve(engine::DataDir::fromEnvironment(options_.dataDir));
    if (!dir) {
        error = dir.error;
        return false;
    }
    dataDir_ = dir.path;
    // One game per data directory: two would overwrite each other's progress key by key.
    auto locked = engine::DirectoryLock::acquire(dataDir_);
    if (!locked.lock) {
        // Told apart from other lock errors so that the caller can say that another game is
        // running on this folder.
        if (locked.inUse) startProblem_ = StartProblem::DataDirInUse;
        error = locked.error;
        return false;
    }
    dataDirLock_ = std::move(locked.lock);
    const std::filesystem::path file = dataDir_ / kSaveFile;
    auto opened = engine::SqliteSettingsStore::open(file);
    // A damaged file gets one repair from the backups and one more attempt to open. Other failures
    // to open are reported as they are, and the file is not touched.
    if (!opened.store && opened.damaged) {
        engine::Log::warning(SaveBackups(dataDir_).restoreDamaged(file, opened.error, clock_->nowMs()));
        opened = engine::SqliteSettingsStore::open(file);
    }
    if (!opened.store) {
        error = opened.error;
        return false;
    }
    // Before anything writes: a save from a newer version must stay exactly as it is.
    const SaveSchema::Result schema = SaveSchema::prepare(*opened.store, clock_->nowMs());
    // The opened store is local and closes on return, with settings_ still empty, so neither
    // start() nor the destructor writes to this save.
    if (schema.outcome == SaveSchema::Outcome::Newer) {
        startProblem_ = StartProblem::NewerSave;
        error = file.string() + " was written by a newer version of the game (save version " +
                std::to_string(schema.found) + ", this one reads up to " +
                std::to_string(SaveSchema::kCurrent) + "); it is left as it is: play it with that version";
        return false;
    }
    for (const std::string& line : schema.lines) engine::Log::info(line);
    settings_ = std::move(opened.store);
    SaveTransfer::setDataDir(dataDir_);
    applyPendingImport();
    return true;
}

void GameSession::applyPendingImport() {
    std::string error;
    const std::int64_t now = clock_->nowMs();
    const auto pending = SaveTransfer::takePending(*settings_, now, error);
    // No pending import and no error is the ordinary case and passes silently. A request that
    // could not be read is logged, and the game starts with the save it has.
    if (!pending) {
        if (!error.empty()) engine::Log::error(error);
        return;
    }
    // The backup copies the file, so what the store still holds must be written out first.
    settings_->flush();
    // Nothing is replaced without a copy of what it replaces.
    const auto backup = SaveBackups(dataDir_).take(dataDir_ / kSaveFile, now, error, "before-import");
    // Without a backup the import is given up and the present save stays in use; the start itself
    // does not fail.
    if (!backup) {
        engine::Log::error(error + "; the import asked for was not made");
        return;
    }
    const std::size_t entries = SaveTransfer::apply(*settings_, *pending, now);
    engine::Log::warning("The save was replaced by the import asked for (" + std::to_string(entries) +
                         " entries); the replaced save is kept as " + backup->file.string());
}

void GameSession::registerComponents() {
    engine::registerEngineComponents(registry_);
    registerFrameworkComponents(registry_);
    registerConfigComponents(registry_);
    registerWorldComponents(registry_);
    registerFlowComponents(registry_);
    registerUiComponents(registry_);
    registerPanelComponents(registry_);
    registerMinigameComponents(registry_);
}

void GameSession::installSystems() {
    // A borrowed pointer: the pointer input is installed in the scene and not owned here.
    input_ = &engine::PointerInput::install(scene_);
    engine::TweenSystem::of(scene_);
    // Animator keyframes reach pictures and texts through the UI components.
    auto& animators = engine::AnimatorSystem::of(scene_);
    animators.setGraphicAccess(engine::GraphicAccess::forComponents<engine::Image, engine::Text>());
    animators.setControllerLibrary(&animators_);
}

void GameSession::installBoot() {
    // Found by searching the loaded scene, so this runs after loadScene(). Without an index there
    // is nothing to attach boot steps to.
    SceneGameIndex* index = gameIndex();
    if (!index) return;
    // This hook and the static ones below capture `this`. They must not be called after the
    // session is gone, which is why the destructor destroys the scene and resets the statics.
    index->hooks.startMusic = [this] { sound_->playBg(); };
    // A new player gets the device's language.
    DataHooks::systemLanguage = [] { return engine::systemLocale(); };
    installDataBootSteps(*index);
    installWorldBootSteps(*index);
    installUiBoot(*index, [this](std::string_view path) { return resources_.hasJson(path); });
    SaveFileActions::install();
    ui_open::installWorldHooks();
    installMinigame();
    YangHooks::mainMusic = [this](bool on) { on ? sound_->playBg() : sound_->stopBg(); };
    YangHooks::resourceText = [this](std::string_view path) { return resourceText(resources_, path); };
    installFlowBootSteps(*index);
    CheckGuide::skipMainGuide = options_.skipTutorial;
    // Receives null when no server is set, because openCloud() then made no cloud services.
    installCloudBootSteps(*index, cloud_.get());
}

void GameSession::openCloud() {
    // A cloud copy the player chose last time takes the local save's place before the boot reads it.
    CloudRestore::applyPending(*settings_, clock_->nowMs());
    // The pointer is null without --cloud, so the loader can tell "not given" from a given value.
    CloudSettings settings =
        CloudSettings::load(*settings_, options_.cloudUrl ? &*options_.cloudUrl : nullptr);
    // No server address means no cloud for this session; cloud_ stays empty, and the game runs on
    // the local save.
    if (settings.serverUrl.empty()) return;
    CloudServices::Options cloud;
    cloud.settings = std::move(settings);
    cloud.machineId = options_.machineId;
    // The factory is optional and is called only once a server is known, so an offline game does
    // not open the credential store.
    if (options_.credentialStore) cloud.credentials = options_.credentialStore();
    cloud_ = std::make_unique<CloudServices>(std::move(cloud), *settings_, *clock_);
}

SceneGameIndex* GameSession::gameIndex() const {
    return scene_.root().getComponentInChildren<SceneGameIndex>();
}

bool GameSession::moveClock(std::int64_t ms) {
    // On the system clock nothing is moved, and false tells the caller so.
    if (!steppedClock_) return false;
    steppedClock_->shift(ms);
    return true;
}

std::optional<engine::WriteProblem> GameSession::finishSaving() {
    // Before the store is open there is nothing to save, and so no problem to report.
    if (!settings_) return std::nullopt;
    if (services_) Data::keepGoodCopies();
    // Flushed before asking, so that the answer covers the latest writes. The destructor saves in
    // the same order, but this call leaves the session running and returns the result.
    settings_->flush();
    return settings_->writeProblem();
}

void GameSession::step(float dt) {
    // The clock moves first, so that code run by this scene step already reads the new time. On
    // the system clock, time passes by itself and only the scene is stepped.
    if (steppedClock_) steppedClock_->advance(dt);
    scene_.step(dt);
}
