#pragma once

#include <gtest/gtest.h>

#include "boost/AdDataCtrl.h"
#include "config/Config.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "support/TestGameServices.h"

/// A fresh data store over injected services and the boost fixture document
/// (tests/fixtures/boost/boost.json, only the tables the boosts read): rows 1 to 9 of the AD table with short
/// cooldowns and small daily limits, three player levels whose offline coin makes the coin offers' halves.
class BoostTest : public ::testing::Test {
  protected:
    static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

    void SetUp() override {
        auto loaded =
            Config::loadFile(ORCHARD_TEST_DATA_DIR "/boost/boost.json", Config::Completeness::NotChecked);
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
        Config::publish(std::move(loaded.root));
        Data::reset();
        DataHooks::clear();
        AdDataCtrl::forgetPlayTimes();
    }
    void TearDown() override {
        AdDataCtrl::forgetPlayTimes();
        DataHooks::clear();
        Data::reset();
    }
    /// Plays `seconds` of game time without moving the device's clock.
    void play(float seconds) { Data::runTimeData.gameTm += seconds; }

    TestGameServices services;
};
