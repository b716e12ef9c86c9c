#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "config/Config.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "framework/GameServices.h"

/// The data store over a real SQLite file in a folder of its own, opened again for each "start"
/// of the game, with the economy fixture as the configuration.
class SqliteSaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("orchard-save-test-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir);
        auto loaded = Config::loadFile(ORCHARD_TEST_DATA_DIR "/data/economy.json",
                                       Config::Completeness::PlaceholderTexts);
        ASSERT_TRUE(loaded.ok());
        Config::publish(std::move(loaded.root));
        start();
    }
    void TearDown() override {
        stop();
        Data::reset();
        DataHooks::clear();
        std::filesystem::remove_all(dir);
    }

    /// A new start: the store opened afresh, the records in memory forgotten.
    void start() {
        stop();
        auto opened = engine::SqliteSettingsStore::open(dir / "save.db");
        ASSERT_TRUE(opened.store) << opened.error;
        store = std::move(opened.store);
        GameServices::install(GameServices(clock, random, *store));
        Data::reset();
    }
    void stop() {
        if (!store) return;
        GameServices::uninstall();
        store.reset();  // closing writes everything behind
    }

    std::filesystem::path dir;
    engine::ManualClock clock{1704096000000};
    engine::Random random{1};
    std::unique_ptr<engine::SqliteSettingsStore> store;
};
