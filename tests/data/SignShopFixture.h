#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataTestFixture.h"

/// The data store over the sign-in and shop fixture (tests/fixtures/data/sign_shop.json): the
/// economy document with a sign-in table of every kind of reward (coin 300, diamonds 20, coin 600.5,
/// 15 shards of hero 11, diamonds 50, coin 1800, hero 11), the shop's rows and the free boxes'
/// boost rows (9: three a day, 600 s apart; 10: two a day, 1800 s apart). Level 2 is current:
/// `coinOffline` 2, `coinOfflineRate` 2, `Gold` 2.
class SignShopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = Config::loadFile(ORCHARD_TEST_DATA_DIR "/data/sign_shop.json", Config::Completeness::PlaceholderTexts);
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
        Config::publish(std::move(loaded.root));
        Data::reset();
        DataHooks::clear();
        Data::installCloudSaveSink(std::make_unique<RecordingCloudSink>(uploads));
        Data::gameData.level = 2;
    }
    void TearDown() override {
        Data::installCloudSaveSink(nullptr);
        DataHooks::clear();
        Data::reset();
    }

    std::string stored(std::string_view key) const { return services.settings.getString(key).value_or(""); }
    std::size_t uploadCount(const std::string& record) const {
        std::size_t n = 0;
        for (const auto& u : uploads) n += u.record == record;
        return n;
    }

    static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
    TestGameServices services;
    std::vector<RecordingCloudSink::Upload> uploads;
};
