/*
 * Checks the level file and quotas from the asset directory against the dealing rules and against
 * difficulty limits. The fixture loads both before each test; one test asks whether each formation
 * can be dealt, the other has rateFormation play many deals of it and compares the share won with
 * fixed bounds. A change to the level file or to the quotas can therefore fail these tests without
 * a change in code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "minigame/YanConfig.h"
#include "minigame/YangSolver.h"

namespace {

constexpr int pictureCount = 16;
// With 200 deals, one deal moves a rate by half a percentage point.
constexpr int deals = 200;

// A path that cannot be opened gives an empty string and no error here. The callers notice:
// nlohmann's parse throws on it, and readYanConfig refuses it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<int> shippedQuotas() {
    const nlohmann::json config =
        nlohmann::json::parse(readFile(std::string(ORCHARD_ASSET_DIR) + "/config/config.json"));
    std::vector<int> quotas;
    // Searches depth first for the key wherever it is nested, and stops once a list with entries
    // is found. The lambda receives itself as self because a lambda cannot call itself by its own
    // name while its type is still being deduced.
    auto find = [&](const nlohmann::json& node, auto& self) -> void {
        if (!quotas.empty()) return;
        if (node.is_object()) {
            auto it = node.find("sheepCardTypeNum");
            if (it != node.end()) {
                quotas = it->get<std::vector<int>>();
                return;
            }
            for (const auto& item : node.items()) self(item.value(), self);
        } else if (node.is_array()) {
            for (const auto& item : node) self(item, self);
        }
    };
    find(config, find);
    return quotas;
}

class ShippedLevelsTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests never run on missing
    // quotas or a half-read document.
    void SetUp() override {
        quotas_ = shippedQuotas();
        ASSERT_FALSE(quotas_.empty());
        std::string error;
        ASSERT_TRUE(readYanConfig(readFile(std::string(ORCHARD_ASSET_DIR) + "/levels/yang_levels.json"),
                                  config_, error))
            << error;
    }
    YanConfig config_;
    std::vector<int> quotas_;
};

TEST_F(ShippedLevelsTest, EveryFormationCanBeDealt) {
    ASSERT_TRUE(config_.playable());
    // The list holds pointers so that the formations are not copied.
    for (const auto* level : {&config_.levelFormations1, &config_.levelFormations2})
        for (const Formation& formation : *level)
            EXPECT_EQ(formationProblem(formation, pictureCount, quotas_), "");
}

TEST_F(ShippedLevelsTest, WarmUpsAreEasyAndRealFormationsHardButFair) {
    for (std::size_t i = 0; i < config_.levelFormations1.size(); ++i) {
        // The last argument says whether props may be used. A rate of 0.95 means at least 190 of
        // the 200 deals won.
        const double rate =
            rateFormation(config_.levelFormations1[i], pictureCount, quotas_, deals, 100 + i, false);
        // Printed before the checks, so the figures can be read when the test passes too.
        std::cout << "level 1 formation " << i << ": " << rate * 100 << "% without props\n";
        EXPECT_GE(rate, 0.95) << "level 1 formation " << i;
        // Every card is picked once: at two seconds a pick a new player is through in under a minute.
        EXPECT_LE(config_.levelFormations1[i].cards.size(), 30u) << "level 1 formation " << i;
    }
    for (std::size_t i = 0; i < config_.levelFormations2.size(); ++i) {
        const Formation& formation = config_.levelFormations2[i];
        const double bare = rateFormation(formation, pictureCount, quotas_, deals, 200 + i, false);
        const double helped = rateFormation(formation, pictureCount, quotas_, deals, 300 + i, true);
        std::cout << "level 2 formation " << i << ": " << bare * 100 << "% without props, " << helped * 100
                  << "% with them\n";
        // Without props, between 10 and 80 of the 200 deals must be won; with them, at least 120.
        EXPECT_GE(bare, 0.05) << "level 2 formation " << i;
        EXPECT_LE(bare, 0.40) << "level 2 formation " << i;
        EXPECT_GE(helped, 0.60) << "level 2 formation " << i;
    }
}

}  // namespace
