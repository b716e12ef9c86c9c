/*
 * Checks that the current skin of the record reaches both the boats in the scene and the cards at
 * the wharf. The record is filled first, then the main scene is loaded and stepped once, after
 * which two boats exist. Boats are judged by which skin child is active, cards by the sprite of
 * their icon. The two follow a change at different moments: boats when the skin is set, cards when
 * the skin update event fires.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/ui/Image.h"
#include "framework/Events.h"
#include "world/BoatSailingManager.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Wharf.h"
#include "world/WorldHarness.h"
#include "world/WorldRegistry.h"

namespace {

/// The names of the boat's active skin children: exactly one is expected.
std::vector<std::string> shownSkins(const Pre_Boat& boat) {
    // Returns every active name rather than the first, so a boat showing two hulls at once fails
    // the comparison just as one showing none does.
    std::vector<std::string> names;
    const engine::Node* skins = boat.skinList.get();
    if (!skins) return names;
    for (std::size_t i = 0; i < skins->childCount(); ++i)
        if (skins->child(i)->activeSelf()) names.push_back(skins->child(i)->name());
    return names;
}

// Looks the card up through the wharf on each call, so it sees the present sprite. A broken link
// on the way gives "<no icon>", which makes the failed comparison readable instead of crashing the
// test.
std::string cardIcon(int card) {
    const auto* item = WorldRegistry::wharf()->boatStateList[static_cast<std::size_t>(card)].get();
    const engine::Node* icon = item ? item->icon.get() : nullptr;
    const auto* image = icon ? icon->getComponent<engine::Image>() : nullptr;
    return image ? image->sprite() : std::string("<no icon>");
}

class BoatSkinTest : public ::testing::Test {
  protected:
    void boot(int currentSkin) {
        IslandData d;
        d.id = 1;
        Data::gameData.islandList = {d};
        Data::gameData.boatNum = 2;
        // Written before the scene loads, because the boats and cards take their first skin from
        // the record while they start.
        Data::gameData.currentSkin = currentSkin;
        ASSERT_TRUE(w.loadScene("scenes/main"));
        w.step();
        ASSERT_EQ(BoatSailingManager::boats().size(), 2u);
    }
    void expectShown(int skinId) {
        for (Pre_Boat* boat : BoatSailingManager::boats())
            EXPECT_EQ(shownSkins(*boat), std::vector<std::string>{"skin_" + std::to_string(skinId)});
        // Cards 0 and 1 belong to the two boats set up in boot.
        for (int card : {0, 1})
            EXPECT_EQ(cardIcon(card), "boatSkinIcon/wharfPanelIcon/" + std::to_string(skinId))
                << "card " << card;
    }

    WorldHarness w;
};

class BoatSkinRecordTest : public BoatSkinTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// {the record's current skin, the skin shown}: a record naming no Skin row (an old save's
// default 1, say) shows the first row rather than a boat without a hull.
INSTANTIATE_TEST_SUITE_P(Records, BoatSkinRecordTest,
                         ::testing::Values(std::pair{301, 301}, std::pair{304, 304}, std::pair{1, 301},
                                           std::pair{0, 301}),
                         [](const auto& p) {
                             // Test names may hold only letters and digits here, so the pair {1,
                             // 301} becomes Recorded1Shows301.
                             return "Recorded" + std::to_string(p.param.first) + "Shows" +
                                    std::to_string(p.param.second);
                         });

TEST_P(BoatSkinRecordTest, BoatsAndWharfCardsShowTheCurrentSkinOfTheSkinTable) {
    auto [recorded, shown] = GetParam();
    boot(recorded);
    expectShown(shown);
}

TEST_F(BoatSkinTest, AChosenSkinReachesTheBoatsAtOnceAndTheCardsWhenTheSkinPanelCloses) {
    boot(301);
    // Goes through the game's own setter and steps no frame afterwards: the boats must have
    // changed by the time the call returns.
    GameDataCtrl::setCurrentSkin(305);
    for (Pre_Boat* boat : BoatSailingManager::boats())
        EXPECT_EQ(shownSkins(*boat), std::vector<std::string>{"skin_305"});
    EXPECT_EQ(cardIcon(0), "boatSkinIcon/wharfPanelIcon/301") << "the cards wait for the panel to close";
    Events::trig_Update_Skin();
    expectShown(305);
}

}  // namespace
