#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AssetRoot.h"
#include "config/ConfigTypes.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/SettingsStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

class CloudServices;
namespace engine {
class AudioBackend;
class CredentialStore;
class DirectoryLock;
class PointerInput;
}  // namespace engine
class GameServices;
class SceneGameIndex;
class Sound;

/// A clock that starts at the real time and then moves only as the game is stepped, so a
/// headless run of an hour sees an hour pass on its calendar too.
class SteppedClock final : public engine::Clock {
  public:
    explicit SteppedClock(std::int64_t startMs) : startMs_(startMs) {}
    std::int64_t nowMs() const override { return startMs_ + static_cast<std::int64_t>(elapsed_ * 1000.0); }
    void advance(double seconds) { elapsed_ += seconds; }
    /// Moves the calendar as a player setting the device clock would: at once, by `ms`.
    void shift(std::int64_t ms) { startMs_ += ms; }

  private:
    std::int64_t startMs_;
    double elapsed_ = 0;
};

/// One running game: the platform services, the configuration, the save, the scene and its
/// boot. Headless runs, the window, screenshots and the simulator all drive one of these.
class GameSession {
  public:
    struct Options {
        std::filesystem::path assetDir = defaultAssetRoot();
        std::optional<std::filesystem::path> dataDir;  // default: the user's data directory
        std::optional<std::uint64_t> seed;
        /// Headless runs use a clock that follows the stepped time; the window uses the real one.
        bool steppedClock = true;
        /// Where the stepped clock starts (local milliseconds); default: the real time now.
        std::optional<std::int64_t> clockStartMs;
        engine::AudioBackend* audio = nullptr;
        /// The main tutorial counts as skipped from its start (the first island opens at once).
        bool skipTutorial = false;
        /// Replaces the save with the heaviest one the configuration allows before the boot.
        bool lateGame = false;
        /// The game's server (`--cloud URL`), remembered in the settings store; "" or "off" forgets it.
        /// Without one the game plays offline.
        std::optional<std::string> cloudUrl;
        /// Where the account is kept and the machine's id; by default the user's keyring (or private
        /// file) and the system's id. Tests give their own.
        std::function<std::unique_ptr<engine::CredentialStore>()> credentialStore;
        std::optional<std::string> machineId;
        /// Gives the configuration document read and checked; by default `start` reads the
        /// shipped one itself. See `configurationInBackground`.
        std::function<Config::LoadResult()> configuration;
    };

    /// The shipped configuration document of `assetDir`, read and checked on a thread of its own
    /// from now on (it touches nothing shared), so the caller can open its window meanwhile. The
    /// function waits for it; give it as `Options::configuration`.
    static std::function<Config::LoadResult()> configurationInBackground(
        const std::filesystem::path& assetDir);
    static constexpr const char* kConfigDocument = "config/config.json";

    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Why a start failed, for the exit code.
    enum class StartProblem {
        None,
        Failed,        // assets, configuration or the save could not be loaded
        DataDirInUse,  // another copy of the game runs on the same data directory
        NewerSave,     // the save was written by a newer version of the game
    };

    /// Loads the configuration, opens the save and builds the scene. On failure returns false with
    /// every problem in `error`, one per line.
    bool start(std::string& error);
    StartProblem startProblem() const { return startProblem_; }
    /// One frame of `dt` seconds (the boot runs on the first).
    void step(float dt);
    /// Moves the stepped clock by `ms` at once; false for a run on the real clock.
    bool moveClock(std::int64_t ms);
    /// Makes everything saved so far durable (with fresh good copies of the records); why it is
    /// not, when writing fails.
    std::optional<engine::WriteProblem> finishSaving();

    engine::Scene& scene() { return scene_; }
    engine::Resources& resources() { return resources_; }
    engine::PointerInput& input() { return *input_; }
    engine::SettingsStore& settings() { return *settings_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    SceneGameIndex* gameIndex() const;
    /// The cloud of this run; null while playing offline.
    CloudServices* cloud() const { return cloud_.get(); }

    static constexpr const char* kMainScene = "scenes/main";
    static constexpr const char* kSaveFile = "save.db";
    /// Behind and around the world: the sea's own colour, so the bars beside a window wider than
    /// 9:16 and the sky past the world's end while it springs back read as more sea.
    static constexpr engine::Color kBackdrop{0.298f, 0.765f, 0.902f, 1};

  private:
    bool openStore(std::string& error);
    /// Replaces the save with an import the settings panel asked for in the last run.
    void applyPendingImport();
    void openCloud();
    void registerComponents();
    void installSystems();
    void installBoot();

    Options options_;
    engine::Resources resources_;
    engine::AnimatorControllerLibrary animators_{resources_};
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::SceneLoader> loader_;
    std::unique_ptr<engine::Clock> clock_;
    SteppedClock* steppedClock_ = nullptr;
    engine::Random random_;
    std::unique_ptr<engine::DirectoryLock> dataDirLock_;  // outlives the store: it guards the files
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<CloudServices> cloud_;
    std::filesystem::path dataDir_;
    engine::Scene scene_;
    engine::PointerInput* input_ = nullptr;
    StartProblem startProblem_ = StartProblem::None;
};
