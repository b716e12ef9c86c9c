// The configuration document shipped with the game must be complete for everything the game
// reaches: it loads cleanly, every text exists in both languages with the placeholders its
// screen fills in, and every row, prop and name that play looks up is there.
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/Config.h"

#include "ConfigTestSupport.h"

namespace {

// ORCHARD_ASSET_DIR has to be defined by the build as a string literal. The tests read the real
// asset folder, not a fixture copy.
const std::string kShippedPath = std::string(ORCHARD_ASSET_DIR) + "/config/config.json";

// Loads the document once for the whole suite and lets each test read it through doc(). The
// document is not published as the current configuration, so these tests work on the loaded root
// alone.
class ShippedDocumentTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The result is shared, so tests must treat it
    // as read-only; doc() returns a const reference for that reason.
    static void SetUpTestSuite() { result_ = new Config::LoadResult(Config::loadFile(kShippedPath)); }
    static void TearDownTestSuite() {
        delete result_;
        result_ = nullptr;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so doc() is not used on a
    // document that failed to load. The detailed errors come from the separate ShippedDocument
    // test.
    void SetUp() override {
        ASSERT_TRUE(result_->ok())
            << "the shipped document does not load; see ShippedDocument.LoadReportsNoErrors";
    }
    const Config::ConfigRoot& doc() const { return *result_->root; }

    // Collects every gap so one run lists them all.
    struct Gaps {
        std::vector<std::string> lines;
        void add(const std::string& line) { lines.push_back(line); }
        // Each entry starts with a line break, so the list can be appended straight after a
        // failure message.
        std::string text() const {
            std::ostringstream out;
            for (const auto& l : lines) out << "\n  " << l;
            return out.str();
        }
    };

    static Config::LoadResult* result_;
};

// A static data member that is not inline needs this one definition outside the class. It stays
// null until SetUpTestSuite runs.
Config::LoadResult* ShippedDocumentTest::result_ = nullptr;

// Uses plain TEST and loads the document itself: under the fixture, SetUp would stop at its
// assertion before the list of errors could be printed.
TEST(ShippedDocument, LoadReportsNoErrors) {
    Config::LoadResult result = Config::loadFile(kShippedPath);
    std::ostringstream errors;
    for (const auto& e : result.errors) errors << "\n  " << e;
    EXPECT_TRUE(result.ok()) << errors.str();
}

TEST_F(ShippedDocumentTest, EveryTextKeyIsWrittenInBothLanguages) {
    Gaps gaps;
    // Each entry pairs a key with a pointer to a member of Language. Applying the same pointer to
    // both records compares like with like, and a newly added key is covered without a change
    // here.
    for (const auto& [key, member] : Config::Language::fields()) {
        if ((doc().Language.*member).empty()) gaps.add("Language." + std::string(key) + " is empty");
        if ((doc().Language_zh.*member).empty()) gaps.add("Language_zh." + std::string(key) + " is empty");
    }
    EXPECT_TRUE(gaps.lines.empty()) << gaps.lines.size() << " texts missing:" << gaps.text();
}

// Checks that the text keys written in rows are real keys. Whether their texts are filled in is
// left to EveryTextKeyIsWrittenInBothLanguages.
TEST_F(ShippedDocumentTest, RowsNameExistingTextKeys) {
    Gaps gaps;
    auto check = [&](const std::string& where, const std::string& key) {
        // The empty key is tested separately so that a blank cell is reported too. Looking in the
        // English record is enough, because both languages have the same type and so the same
        // field table.
        if (key.empty() || !doc().Language.find(key)) gaps.add(where + " names the text key \"" + key + "\"");
    };
    for (const auto& r : doc().Hero) {
        check("Hero " + std::to_string(r.id) + ".name", r.name);
        // The quality is only the end of a key: "High" is looked up as "HeroNameQuality_High". A
        // quality without such a text is therefore reported here as well as in the enum test.
        check("Hero " + std::to_string(r.id) + ".heroQuality", "HeroNameQuality_" + r.heroQuality);
    }
    for (const auto& r : doc().HeroGetWay) check("HeroGetWay " + std::to_string(r.id) + ".desc", r.desc);
    for (const auto& r : doc().Skin) check("Skin " + std::to_string(r.id) + ".name", r.name);
    for (const auto& r : doc().Island) {
        check("Island " + std::to_string(r.id) + ".name", r.name);
        check("Island " + std::to_string(r.id) + ".desc", r.desc);
    }
    for (const auto& r : doc().Prop) check("Prop " + std::to_string(r.id) + ".propName", r.propName);
    for (const auto& r : doc().Task) check("Task " + std::to_string(r.id) + ".desc", r.desc);
    for (const auto& r : doc().Guide) check("Guide " + std::to_string(r.id) + ".content", r.content);
    for (const auto& r : doc().Buff) {
        check("Buff " + std::to_string(r.id) + ".desc_mix", r.desc_mix);
        check("Buff " + std::to_string(r.id) + ".desc_txt", r.desc_txt);
    }
    EXPECT_TRUE(gaps.lines.empty()) << gaps.text();
}

// Placeholders that each screen fills in, by text key: the count of {0}, {1}, ... it needs.
TEST_F(ShippedDocumentTest, FormatsHoldThePlaceholdersTheirScreensFill) {
    // The number is how many placeholders are needed, counted from {0}: 2 means that both {0} and
    // {1} must occur. Raise it when a screen starts to pass a further value.
    std::vector<std::pair<std::string, int>> formats = {
        {"Lv", 1},
        {"workHitPro_less", 2},
        {"workHitPro_full", 2},
        {"Island_tip_limitLv", 1},
        {"IslandPanel_tip_limitLv", 1},
        {"levelUpLimit_tip_UserLv", 1},
        {"levelUpLimit_tip_treeNumLv", 1},
        {"levelUpLimit_tip_fruitPriceLv", 1},
        {"levelUpLimit_tip_workerNumLv", 1},
        {"levelUpLimit_tip_stallLv", 1},
        {"levelUpLimit_tip_boatLv", 1},
        {"levelUpLimit_tip_baotmanNumLv", 1},
        {"levelUpLimit_tip_boatNum", 1},
        {"levelUpLimit_tip_reset", 1},
        {"IslandLvPanel_value_stallLv0", 1},
        {"IslandLvPanel_value_stallLvUp", 2},
        {"IslandLvPanel_value_fruitPriceLvUp", 2},
        {"IslandLvPanel_value_workerNumLvUp", 2},
        {"IslandLvPanel_value_treeNumLvUp", 2},
        {"BoatPanel_value_boatMoveSpeed", 2},
        {"BoatPanel_value_boatmanNum", 2},
        {"BoatPanel_value_boatmanSpeed", 2},
        {"MasterPanel_label_islandMaster", 1},
        {"HeroLevelUpPanel_LevelChange", 2},
        {"HeroLevelUpPanel_CostValue_enough", 2},
        {"HeroLevelUpPanel_CostValue_less", 2},
        {"HeroNameQuality_High", 1},
        {"HeroNameQuality_Normal", 1},
        {"HeroNameQuality_Low", 1},
        {"TaskProTxt_Less", 2},
        {"TaskProTxt_Full", 2},
        {"Sign_DayTitle", 1},
        {"Sign_TipLogin7Day2", 1},
        {"Shop_lessNum", 2},
        {"Shop_lessNum_0", 2},
        {"PanelUserLevel_LevelChange", 2},
        {"OfflinePanel_txtMaxTm", 1},
        {"MoreGold_des", 1},
        {"Guide_nextTm", 1},
        {"NewGuide_FruitPrice", 1},
        {"NewGuide_TreeNum", 1},
        {"NewGuide_HumanNum", 1},
        {"NewGuide_FruitMature", 1},
        {"Sheep_FailTips", 1},
        {"Sheep_PassTime", 2},
    };
    // Task texts show their target; buff texts their values (two per level for sellRatePriceScale),
    // and from one level to the next twice as many.
    for (const auto& task : doc().Task) formats.push_back({task.desc, 1});
    // A buff's two texts need different counts. For sellRatePriceScale, desc_mix needs {0} and
    // {1}, and desc_txt needs {0} to {3} when a next level exists. For other types these are {0}
    // alone, and {0} and {1}.
    for (const auto& buff : doc().Buff) {
        const int perLevel = buff.type == "sellRatePriceScale" ? 2 : 1;
        formats.push_back({buff.desc_mix, perLevel});
        // Looks for a row with the same buffId one level higher. The search covers the whole
        // table, so the order of the rows does not matter.
        bool hasNext = false;
        for (const auto& other : doc().Buff)
            hasNext |= other.buffId == buff.buffId && other.level == buff.level + 1;
        // The highest level has nothing to change to, so its desc_txt is not held to the doubled
        // count.
        if (hasNext) formats.push_back({buff.desc_txt, 2 * perLevel});
    }

    Gaps gaps;
    // The count is part of the entry: many rows sharing one text are checked once, but a text used
    // with two different counts is checked for both.
    std::set<std::pair<std::string, int>> seen;
    for (const auto& [key, count] : formats) {
        if (!seen.insert({key, count}).second) continue;
        for (const auto* record : {&doc().Language, &doc().Language_zh}) {
            // Null means that the name is not a key at all. A key with an empty text is not
            // skipped; it is listed once for each placeholder it lacks.
            const std::string* text = record->find(key);
            if (!text) continue;  // reported by RowsNameExistingTextKeys
            // Comparing addresses tells which of the two records is at hand, since the loop
            // variable carries no name.
            const char* which = record == &doc().Language ? "Language." : "Language_zh.";
            // Only missing placeholders are reported. With a count of 2, a text that holds {0},
            // {1} and {2} passes.
            for (int i = 0; i < count; ++i) {
                const std::string placeholder = "{" + std::to_string(i) + "}";
                if (text->find(placeholder) == std::string::npos)
                    gaps.add(which + key + " lacks " + placeholder + ": \"" + *text + "\"");
            }
        }
    }
    EXPECT_TRUE(gaps.lines.empty()) << gaps.text();
}

// Compares the kind names in the rows with fixed lists, exactly and with case, so "high" or an
// empty cell is reported. A new kind must be added to its list here before rows may use it.
TEST_F(ShippedDocumentTest, KindNamesAreTheGamesEnumNames) {
    const std::set<std::string> propTypes = {"Money", "Fragment", "Skin", "Hero", "Active"};
    const std::set<std::string> buffTypes = {
        "fruitNum",      "fruitPrice", "fruitGrowupSpeed", "manSpeed", "manHitNum", "sellRatePriceScale",
        "intervalAward", "boatSpeed",  "boatmanSpeed",     "boxPrice", "boatCd",    "boatmanNum",
        "sellRateAward"};
    // Used for both IslandLevel and Reset, so the two tables must name island properties in the
    // same way.
    const std::set<std::string> islandProperties = {"treeNum", "fruitPrice", "workerNum", "stall"};
    const std::set<std::string> boatProperties = {"boatSpeed", "boatmanNum", "boatmanSpeed"};
    const std::set<std::string> qualities = {"High", "Normal", "Low"};
    const std::set<std::string> taskTypes = {"Main", "Day"};
    const std::set<std::string> needTypes = {
        "UserLv",      "islandNum",     "islandOpen", "stallLv",       "treeNum",       "workerNum",
        "boatNum",     "skinNum",       "getSkin",    "boatmanNum",    "heroNum",       "heroLv",
        "employeeNum", "dayUseDiamond", "dayAdNum",   "dayLevelUpNum", "dayActiveValue"};
    // One list serves three columns: Task.goWay, HeroGetWay.getWay and Skin.getWay. A name added
    // for one of them becomes acceptable in the others too.
    const std::set<std::string> getWays = {"Cost",     "Task",        "Achievement",   "Shop",
                                           "Shop_mid", "Shop_bottom", "IslandLevelUp", "BoatLevelUp",
                                           "HeroSend", "Skin",        "None"};
    const std::set<std::string> shopCostTypes = {"ad", "diamond"};

    Gaps gaps;
    // Records the gap and goes on, so a single run shows the wrong names of all the tables
    // together with the row and column of each.
    auto check = [&](const std::set<std::string>& names, const std::string& value, const std::string& where) {
        if (!names.count(value)) gaps.add(where + " is \"" + value + "\"");
    };
    for (const auto& r : doc().Prop)
        check(propTypes, r.propType, "Prop " + std::to_string(r.id) + ".propType");
    for (const auto& r : doc().Buff) check(buffTypes, r.type, "Buff " + std::to_string(r.id) + ".type");
    for (const auto& r : doc().IslandLevel)
        check(islandProperties, r.property, "IslandLevel " + std::to_string(r.id) + ".property");
    for (const auto& r : doc().Reset)
        check(islandProperties, r.property, "Reset " + std::to_string(r.id) + ".property");
    for (const auto& r : doc().BoatLevel)
        check(boatProperties, r.property, "BoatLevel " + std::to_string(r.id) + ".property");
    for (const auto& r : doc().Hero)
        check(qualities, r.heroQuality, "Hero " + std::to_string(r.id) + ".heroQuality");
    // A task carries three independent names, and each is checked against its own list, so one row
    // can add up to three gaps.
    for (const auto& r : doc().Task) {
        check(taskTypes, r.taskType, "Task " + std::to_string(r.id) + ".taskType");
        check(needTypes, r.needType, "Task " + std::to_string(r.id) + ".needType");
        check(getWays, r.goWay, "Task " + std::to_string(r.id) + ".goWay");
    }
    for (const auto& r : doc().HeroGetWay)
        check(getWays, r.getWay, "HeroGetWay " + std::to_string(r.id) + ".getWay");
    for (const auto& r : doc().Skin) check(getWays, r.getWay, "Skin " + std::to_string(r.id) + ".getWay");
    for (const auto& r : doc().Shop)
        check(shopCostTypes, r.needType, "Shop " + std::to_string(r.id) + ".needType");
    EXPECT_TRUE(gaps.lines.empty()) << gaps.text();
}

// Every cost or reward id other than coin (1) and diamonds (2) is granted or paid by its Prop row.
TEST_F(ShippedDocumentTest, EveryPropIdInPricesRewardsAndPoolsHasAPropRow) {
    Gaps gaps;
    std::set<int> propIds;
    // The ids are collected first because rows of many tables refer to them; the set also makes
    // repeated ids harmless.
    for (const auto& p : doc().Prop) propIds.insert(p.id);
    // Ids 1 and 2 pass without a row. For any other id the row must exist: if 11 were absent from
    // Prop, each place that uses it would add its own line.
    auto check = [&](const std::string& where, int id) {
        if (id != 1 && id != 2 && !propIds.count(id)) gaps.add(where + " names prop " + std::to_string(id));
    };
    // The parameter is generic because the lists hold different element types; all that is needed
    // is an id in each element. An empty list adds no gap.
    auto each = [&](const std::string& where, const auto& pairs) {
        for (const auto& pair : pairs) check(where, pair.id);
    };
    for (const auto& r : doc().UserLevel) {
        each("UserLevel " + std::to_string(r.id) + ".levelUpReward", r.levelUpReward);
        each("UserLevel " + std::to_string(r.id) + ".eliminate", r.eliminate);
    }
    for (const auto& r : doc().HeroLevelUpCost) {
        each("HeroLevelUpCost " + std::to_string(r.id) + ".costs", r.costs);
        each("HeroLevelUpCost " + std::to_string(r.id) + ".sellReward", r.sellReward);
    }
    for (const auto& r : doc().Skin) each("Skin " + std::to_string(r.id) + ".costs", r.costs);
    for (const auto& r : doc().Island) each("Island " + std::to_string(r.id) + ".unlockCosts", r.unlockCosts);
    for (const auto& r : doc().IslandLevel)
        each("IslandLevel " + std::to_string(r.id) + ".levelupCosts", r.levelupCosts);
    for (const auto& r : doc().BoatLevel) each("BoatLevel " + std::to_string(r.id) + ".costs", r.costs);
    for (const auto& r : doc().AD) each("AD " + std::to_string(r.id) + ".propList", r.propList);
    for (const auto& r : doc().Task) each("Task " + std::to_string(r.id) + ".rewards", r.rewards);
    for (const auto& r : doc().Shop) {
        each("Shop " + std::to_string(r.id) + ".props", r.props);
        each("Shop " + std::to_string(r.id) + ".prop_pool", r.prop_pool);
        each("Shop " + std::to_string(r.id) + ".prop_pool_sub", r.prop_pool_sub);
    }
    for (const auto& r : doc().Sign) each("Sign " + std::to_string(r.id) + ".props", r.props);
    // Const is a single record and not a table, so its lists are named without a row id.
    each("Const.boatUnlockCost", doc().Const.boatUnlockCost);
    each("Const.buff_intervalAward_pool", doc().Const.buff_intervalAward_pool);
    each("Const.buff_sellRateAward_pool", doc().Const.buff_sellRateAward_pool);

    // A Hero prop grants the hero of that id; a hero's fragment is a Fragment prop.
    std::set<int> heroIds;
    // The check runs one way: a Hero prop needs a Hero row with the same id, but a hero without a
    // Hero prop is accepted.
    for (const auto& h : doc().Hero) heroIds.insert(h.id);
    for (const auto& p : doc().Prop)
        if (p.propType == "Hero" && !heroIds.count(p.id))
            gaps.add("Prop " + std::to_string(p.id) + " is a Hero prop without a Hero row");
    for (const auto& h : doc().Hero) {
        // Id and type must match on the same Prop row. A row that has the fragment's id but
        // another propType does not count.
        bool fragmentProp = false;
        for (const auto& p : doc().Prop) fragmentProp |= p.id == h.fragment && p.propType == "Fragment";
        if (!fragmentProp)
            gaps.add("Hero " + std::to_string(h.id) + ".fragment " + std::to_string(h.fragment) +
                     " is not a Fragment prop");
    }
    EXPECT_TRUE(gaps.lines.empty()) << gaps.text();
}

// Covers rows that are fetched by a number fixed in the game's code, and constants whose value
// would break a calculation. Such gaps would not show as wrong references between tables.
TEST_F(ShippedDocumentTest, RowsThatPlayLooksUpByFixedIdExist) {
    Gaps gaps;
    auto hasShop = [&](int id) {
        for (const auto& s : doc().Shop)
            if (s.id == id) return true;
        return false;
    };
    // The free hero box, free diamond box, diamond hero box and ten-draw box.
    for (int id : {1, 2, 101, 110})
        if (!hasShop(id)) gaps.add("Shop has no row " + std::to_string(id));
    // Counts the coin boxes met so far. The first shopId starting with "Gold_" needs a row 2001,
    // the second 2002, and so on. The increment happens inside the condition and only for coin
    // boxes, which is why the message then uses 2000 + goldBox to name the same id.
    int goldBox = 0;
    for (const auto& s : doc().Shop)
        if (s.shopId.rfind("Gold_", 0) == 0 && !hasShop(2001 + goldBox++))
            gaps.add("Shop has no row " + std::to_string(2000 + goldBox) + " for coin box " + s.shopId);
    // Boosts 1-8 and the shop's free boxes 9 and 10.
    for (int id = 1; id <= 10; ++id) {
        bool found = false;
        for (const auto& a : doc().AD) found |= a.id == id;
        if (!found) gaps.add("AD has no row " + std::to_string(id));
    }
    // Islands are opened one after another.
    for (std::size_t i = 0; i < doc().Island.size(); ++i)
        if (doc().Island[i].id != static_cast<int>(i) + 1)
            gaps.add("Island row " + std::to_string(i) + " has id " + std::to_string(doc().Island[i].id));
    // Needed on its own, because the loop over the islands above finds nothing to report in an
    // empty table.
    if (doc().Island.empty()) gaps.add("Island has no rows");
    if (doc().Hero.empty()) gaps.add("Hero has no rows");
    // Zero would be a division by zero in the progress bar, and a negative value would turn its
    // share negative.
    for (const auto& u : doc().UserLevel)
        if (u.exp <= 0)
            gaps.add("UserLevel " + std::to_string(u.id) + ".exp is not positive (the bar divides by it)");

    // Constants that play divides by or counts with.
    const Config::Const& c = doc().Const;
    // Each value is paired with its name, so the message can say which constant is wrong. Zero is
    // refused as well as negative numbers.
    const std::pair<const char*, int> positive[] = {
        {"stallMaxStar", c.stallMaxStar},
        {"boatBaseSpeed", c.boatBaseSpeed},
        {"boatCdTime", c.boatCdTime},
        {"boatPowLimit", c.boatPowLimit},
        {"workerHitFruitNumMax", c.workerHitFruitNumMax},
        {"offlineMaxRewardTime", c.offlineMaxRewardTime},
        {"boatBoxShowRate", c.boatBoxShowRate},
        {"GetRandomHeroNeedDiamond", c.GetRandomHeroNeedDiamond},
    };
    for (const auto& [name, value] : positive)
        if (value <= 0) gaps.add(std::string("Const.") + name + " is not positive");
    // The limit is 2 and not 1 because of the subtraction: N = 1 would divide by 0, while N = 2
    // divides by 1.
    if (c.fruitResetPreLevelNum < 2)
        gaps.add("Const.fruitResetPreLevelNum is below 2 (the bar divides by N - 1)");
    // The prop check passes an empty cost list, since it has no ids to look up, so emptiness is
    // tested here.
    if (c.boatUnlockCost.empty()) gaps.add("Const.boatUnlockCost is empty");
    if (c.boatPowStep.empty()) gaps.add("Const.boatPowStep is empty");
    EXPECT_TRUE(gaps.lines.empty()) << gaps.text();
}

}  // namespace
