#pragma once

#include <gtest/gtest.h>

#include "config/Config.h"
#include "config/Language.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "support/TestGameServices.h"

/// A fresh data store over injected services and the panel fixture document
/// (tests/fixtures/panels/panels.json). Island 1: trees 1-3 (20, 30 coin), workers 1-2 (40), fruit
/// price 1-5 with a reset every 2 levels (level 2 needs tree 2 and costs 15; level 3, reached by the
/// reset, costs 25 coin and 1 diamond; level 4 costs 40 coin and 2 diamonds, level 5 60 coin), stall 1-2 (100
/// coin each; level 2 needs player level 2 and fruit price 2), stall stars up to 2 at cost rate 1.5. Island 2
/// opens at player level 2 for 1000 coin. Five boat slots: free, 500 coin, 30 diamonds, 5000 and
/// 9000 coin. Heroes 11 (fragment 101) and 12 (fragment 102).
class PanelRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = Config::loadFile(ORCHARD_TEST_DATA_DIR "/panels/panels.json",
                                       Config::Completeness::PlaceholderTexts);
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
        Config::publish(std::move(loaded.root));
        Config::Language::use("en");
        Data::reset();
        DataHooks::clear();
    }
    void TearDown() override {
        DataHooks::clear();
        Data::reset();
    }

    IslandData& openIsland(int id) {
        Data::gameData.islandList.push_back(IslandData{id});
        return *Data::getIslandData(id);
    }

    TestGameServices services;
};
