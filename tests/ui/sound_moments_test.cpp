#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiHarness.h"
#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/GuideStep.h"
#include "framework/MainLoop.h"
#include "ui/PanelOpeners.h"
#include "ui/Pre_Home.h"
#include "ui/boost/Pre_Ad.h"
#include "world/FocusView.h"
#include "world/Pre_Island.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

namespace {

/// The shipped screens over the shipped world with the first island open, every sound the game
/// asks for written down by its sound-table name ("playCoinGet"; the boat countdown as
/// "playChuanzhidaojishi(true)" or "(false)").
class SoundMoments;

struct Moment {
    const char* name;
    /// Save data set before the boot (the first island is always open).
    void (*prepare)();
    /// What the player does or lets happen; the sounds asked for from then on are checked.
    void (*act)(SoundMoments&);
    const char* sound;
    int times;  // how often it plays for that moment; 0: at least once; -1: never
};

class SoundMoments : public ::testing::TestWithParam<Moment> {
  public:
    void SetUp() override {
        Data::gameData.islandList = {IslandData{1}};
        Data::userData.guide = GuideStep::kAllFinished;
        if (GetParam().prepare) GetParam().prepare();
        ASSERT_TRUE(ui.bootClear());
        WorldHooks& hooks = WorldHooks::instance();
        hooks.playSound = [this](const std::string& name) { played.push_back(name); };
        hooks.playChuanzhidaojishi = [this](bool on) {
            played.push_back(on ? "playChuanzhidaojishi(true)" : "playChuanzhidaojishi(false)");
        };
        ui.step(2);
        played.clear();
    }

    int count(const std::string& sound) const {
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
    void tapPath(const std::string& path) {
        engine::Node* node = ui.find(path);
        ASSERT_TRUE(node) << path;
        ASSERT_TRUE(node->activeInHierarchy()) << path;
        ui.tap(*node);
        ui.step(2);
    }
    /// Opens the panel, lets it settle, forgets the sounds so far and taps the button.
    void upgradeIn(bool (*open)(), const std::string& button) {
        ASSERT_TRUE(open());
        ui.step(30);
        played.clear();
        tapPath(button);
    }
    /// The view zooms onto the first island (as opening its panel does); plays on until `sound` is
    /// asked for, at most `seconds` of game time.
    void focusedPlayUntil(const std::string& sound, float seconds) {
        ASSERT_TRUE(FocusView::instance());
        FocusView::instance()->focusIsland(1);
        ui.stepUntil([&] { return count(sound) > 0; }, seconds);
    }

    UiHarness ui;
    std::vector<std::string> played;
};

bool openFirstIsland() {
    return ui_open::islandLevelUp(1);
}
bool openFleet() {
    return ui_open::boatLevelUp();
}
void rich() {
    Data::gameData.coin = 1e12;
    Data::gameData.diamond = 100000;
}
const std::string kIsland = "PanelLayer/Pre_IslandLevelUp/root/sheet/";
const std::string kFleet = "PanelLayer/Pre_BoatLevelUp/root/sheet/";

const Moment kMoments[] = {
    {"CoinEarned", nullptr,
     [](SoundMoments& t) {
         GameDataCtrl::addCoin(10);
         t.ui.step(2);
     },
     "playCoinGet", 1},
    {"DiamondsGained", nullptr,
     [](SoundMoments& t) {
         GameDataCtrl::addDiamond(5);
         t.ui.step(2);
     },
     "playCoinGet", 1},
    {"CoinSpentPlaysNoCoinSound", rich,
     [](SoundMoments& t) {
         GameDataCtrl::payCost(Config::IdNum_Double{1, 10});
         t.ui.step(2);
     },
     "playCoinGet", -1},
    {"TreeCountLevelUp", rich,
     [](SoundMoments& t) { t.upgradeIn(openFirstIsland, kIsland + "treeNum/btnLevelUp"); }, "playManLevelUp",
     1},
    {"WorkerCountLevelUp", rich,
     [](SoundMoments& t) { t.upgradeIn(openFirstIsland, kIsland + "workerNum/btnLevelUp"); },
     "playManLevelUp", 1},
    {"FruitPriceLevelUp", rich,
     [](SoundMoments& t) { t.upgradeIn(openFirstIsland, kIsland + "fruitPrice/btnLevelUp"); },
     "playTreeOrBoatLevelUp", 1},
    {"BoatSpeedLevelUp", rich,
     [](SoundMoments& t) { t.upgradeIn(openFleet, kFleet + "boatSpeed/btnLevelUp"); },
     "playTreeOrBoatLevelUp", 1},
    {"BoatmanSpeedLevelUp", rich,
     [](SoundMoments& t) { t.upgradeIn(openFleet, kFleet + "boatmanSpeed/btnLevelUp"); },
     "playTreeOrBoatLevelUp", 1},
    {"BoatmanCountLevelUp",
     [] {
         rich();
         Data::gameData.level = 6;  // the second boatman waits for player level 6 and boat level 3
         Data::gameData.boatSpeedLv = 3;
     },
     [](SoundMoments& t) { t.upgradeIn(openFleet, kFleet + "boatmanNum/btnLevelUp"); }, "playManLevelUp", 1},
    {"IslandUnlock",
     [] {
         rich();
         Data::gameData.level = Config::Island::get(2)->unlockLevelLimit;
     },
     [](SoundMoments& t) {
         Pre_Island* second = WorldRegistry::island(1);
         ASSERT_TRUE(second);
         second->onClickUnlockIsland();
         t.ui.step(2);
     },
     "playIslandOpen", 1},
    {"PanelButton", nullptr,
     [](SoundMoments& t) {
         t.ui.tap(*Pre_Home::instance()->btnTask.get());
         t.ui.step(2);
     },
     "playButton", 1},
    {"RandomBoxShownInTheWorld",
     [] {
         for (const auto& row : Config::data->AD)
             Data::gameData.level = std::max(Data::gameData.level, row.limit_level);
     },
     [](SoundMoments& t) {
         Data::runTimeData.gameTm = 100000;  // past every offer's play-time gate
         Pre_Ad::instance()->tick();
         t.ui.step(2);
     },
     "playBoxOut", 1},
    {"AManHeroCallsOutOnTheFocusedIsland",
     [] {
         Data::gameData.heroList = {HeroData{1001, 1, 1}};
     },
     [](SoundMoments& t) { t.focusedPlayUntil("playHeroManCall", 60); }, "playHeroManCall", 0},
    {"AWomanHeroCallsOutOnTheFocusedIsland",
     [] {
         Data::gameData.heroList = {HeroData{1002, 1, 1}};
     },
     [](SoundMoments& t) { t.focusedPlayUntil("playHeroWomanCall", 60); }, "playHeroWomanCall", 0},
    {"TheBoatCountsDownItsLastSecondsAtTheFocusedIsland", nullptr,
     [](SoundMoments& t) { t.focusedPlayUntil("playChuanzhidaojishi(true)", 120); },
     "playChuanzhidaojishi(true)", 0},
    // Out of the view's focus the boat and the hero stay quiet.
    {"TheBoatIsQuietAtAnIslandOutOfFocus", nullptr,
     [](SoundMoments& t) { t.ui.stepUntil([&] { return t.count("playChuanzhidaojishi(true)") > 0; }, 120); },
     "playChuanzhidaojishi(true)", -1},
    {"AHeroIsQuietOnAnIslandOutOfFocus",
     [] {
         Data::gameData.heroList = {HeroData{1001, 1, 1}};
     },
     [](SoundMoments& t) { t.ui.stepUntil([&] { return t.count("playHeroManCall") > 0; }, 60); },
     "playHeroManCall", -1},
};

TEST_P(SoundMoments, PlaysItsSoundAtItsMoment) {
    const Moment& m = GetParam();
    m.act(*this);
    std::string heard;
    for (const std::string& s : played)
        if (s != "playChuanzhidaojishi(false)") heard += s + " ";  // asked every frame a boat sails
    SCOPED_TRACE("heard: " + heard);
    if (m.times < 0) {
        EXPECT_EQ(count(m.sound), 0);
    } else if (m.times == 0) {
        EXPECT_GE(count(m.sound), 1);
    } else {
        EXPECT_EQ(count(m.sound), m.times);
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundMoments, ::testing::ValuesIn(kMoments),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
