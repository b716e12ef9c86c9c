#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/Clock.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Random.h"
#include "framework/GameServices.h"

/// For tests of any layer: owns a manual clock, a seeded random source and an in-memory store,
/// installs them as the game's services for its lifetime and restores "none installed" after.
///
///   TestGameServices services;               // clock at 2024-01-01 08:00:00 local, seed 1
///   services.clock.advance(1000);
class TestGameServices {
  public:
    /// 2024-01-01 08:00:00 on the local clock.
    static constexpr std::int64_t kDefaultStartMs = 1704096000000;

    explicit TestGameServices(std::int64_t startMs = kDefaultStartMs, std::uint64_t seed = 1,
                              engine::AudioBackend* audio = nullptr)
        : clock(startMs), random(seed) {
        GameServices::install(GameServices(clock, random, settings, audio));
    }
    ~TestGameServices() { GameServices::uninstall(); }
    TestGameServices(const TestGameServices&) = delete;
    TestGameServices& operator=(const TestGameServices&) = delete;

    GameServices& services() const { return GameServices::get(); }
    void setInstantiator(TemplateInstantiator instantiate) {
        GameServices::get().setInstantiator(std::move(instantiate));
    }

    engine::ManualClock clock;
    engine::Random random;
    engine::MemorySettingsStore settings;
};
