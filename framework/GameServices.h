#pragma once

#include <functional>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/SettingsStore.h"

namespace engine {
class AudioBackend;
class Node;
}  // namespace engine

/// Makes a node tree from a template resource path ("templates/Pre_Worker") under `parent`;
/// nullptr when the template cannot be made. The app installs the scene loader's.
using TemplateInstantiator = std::function<engine::Node*(const std::string& path, engine::Node& parent)>;

/// The platform services the game reads, handed in by the app at boot so that nothing in the
/// game reads the real clock, a global random source or the disk directly. The services are
/// owned by the app and outlive the game; this only refers to them.
class GameServices {
  public:
    GameServices(engine::Clock& clock, engine::Random& random, engine::SettingsStore& settings,
                 engine::AudioBackend* audio = nullptr, TemplateInstantiator instantiate = {})
        : clock_(&clock),
          random_(&random),
          settings_(&settings),
          audio_(audio),
          instantiate_(std::move(instantiate)) {}

    engine::Clock& clock() const { return *clock_; }
    engine::Random& random() const { return *random_; }
    engine::SettingsStore& settings() const { return *settings_; }
    /// May be null (headless runs without sound, tests).
    engine::AudioBackend* audio() const { return audio_; }
    void setAudio(engine::AudioBackend* audio) { audio_ = audio; }

    /// Instantiates a template through the installed loader; logs and returns nullptr without one.
    engine::Node* instantiate(const std::string& path, engine::Node& parent) const;
    void setInstantiator(TemplateInstantiator instantiate) { instantiate_ = std::move(instantiate); }
    bool canInstantiate() const { return static_cast<bool>(instantiate_); }

    /// Installs the one instance the game reads; replaces any earlier one.
    static void install(const GameServices& services);
    static void uninstall();
    static bool installed();
    /// The installed services. Reading them before `install` is a programming error (aborts
    /// with a message in the log).
    static GameServices& get();

  private:
    engine::Clock* clock_;
    engine::Random* random_;
    engine::SettingsStore* settings_;
    engine::AudioBackend* audio_;
    TemplateInstantiator instantiate_;
};
