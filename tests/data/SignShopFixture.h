#pragma once

#include "DataTestFixture.h"

/// The data store over the sign-in and shop fixture (tests/fixtures/data/sign_shop.json): the
/// economy document with a sign-in table of every kind of reward (coin 300, diamonds 20, coin 600.5,
/// 15 shards of hero 11, diamonds 50, coin 1800, hero 11), the shop's rows and the free boxes'
/// boost rows (9: three a day, 600 s apart; 10: two a day, 1800 s apart). Level 2 is current:
/// `coinOffline` 2, `coinOfflineRate` 2, `Gold` 2.
class SignShopTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        Data::gameData.level = 2;
    }
    const char* document() const override { return ORCHARD_TEST_DATA_DIR "/data/sign_shop.json"; }

    static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
};
