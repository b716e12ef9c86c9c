/*
 * Examines a configuration root for gaps and returns the findings as text, leaving the root
 * unchanged. missingRows runs the table checks in a fixed order, and they all write through one
 * Report, which adds the document name and limits the number of messages. Level tables share
 * checkLevels, whose returned count also tells checkHeroes how many buff levels to expect. The
 * checks read the root passed in, not the published one, so a document can be examined before it
 * goes live.
 */
#include "config/ConfigCheck.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

// These must be spelled as in the ConfigExt lookups, since a property not listed here is not
// checked.
constexpr std::string_view kIslandProperties[] = {"treeNum", "fruitPrice", "workerNum", "stall"};
constexpr std::string_view kBoatProperties[] = {"boatSpeed", "boatmanNum", "boatmanSpeed"};
constexpr int kSignDays = 7;
constexpr std::size_t kMaxErrors = 100;
// Player levels the game can reach; a larger id is a typing slip, not a level to check the gaps below.
constexpr int kMaxPlayerLevel = 100000;

// Collects messages into the caller's vector up to kMaxErrors and counts the rest. It keeps
// references to the name and the vector, so both must outlive it.
class Report {
  public:
    Report(const std::string& documentName, std::vector<std::string>& out) : name_(documentName), out_(out) {}
    // The summary line goes past the limit on purpose: 130 errors give 100 messages and one line
    // for the other 30, 101 entries in all.
    ~Report() {
        if (dropped_ > 0) out_.push_back(name_ + ": and " + std::to_string(dropped_) + " more errors");
    }
    void missing(std::string_view table, const std::string& what) {
        if (out_.size() >= kMaxErrors) {
            ++dropped_;
            return;
        }
        out_.push_back(name_ + ": $." + std::string(table) + ": " + what);
    }

  private:
    const std::string& name_;
    std::vector<std::string>& out_;
    std::size_t dropped_ = 0;
};

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A group's maximum level is its row count, so its levels must be exactly 1..count. Reports the
// gaps and returns the count.
template <class Row, class InGroup>
int checkLevels(const std::vector<Row>& table, InGroup inGroup, Report& report, std::string_view tableName,
                const std::string& groupName) {
    // A set, so a repeated level is stored once while count still rises for each row; the
    // difference shows up as a gap below.
    std::set<int> levels;
    int count = 0;
    for (const Row& row : table) {
        if (!inGroup(row)) continue;
        ++count;
        levels.insert(row.level);
    }
    // An empty group would pass the loop below without a word, so it is reported separately. The 0
    // returned also keeps checkHeroes from asking for buff levels.
    if (count == 0) {
        report.missing(tableName, groupName + " has no rows");
        return 0;
    }
    // If all of 1..count are present in count rows, no level can be repeated or out of range.
    // Levels 1, 2, 2, 5 give a count of 4 and report 3 and 4; the stray 5 is noticed only through
    // those gaps.
    for (int level = 1; level <= count; ++level)
        if (!levels.count(level))
            report.missing(tableName, groupName + " has no row for level " + std::to_string(level) + " of " +
                                          std::to_string(count));
    return count;
}

// Scans the given root directly, because Buff::getGroupItem would answer from the published root
// instead.
bool hasBuff(const Config::ConfigRoot& root, int buffId, int level) {
    return std::any_of(root.Buff.begin(), root.Buff.end(),
                       [&](const Config::Buff& b) { return b.buffId == buffId && b.level == level; });
}

void checkUserLevels(const Config::ConfigRoot& root, Report& report) {
    if (root.UserLevel.empty()) {
        report.missing("UserLevel", "no rows; the player starts at level 1");
        return;
    }
    std::set<int> ids;
    for (const auto& row : root.UserLevel) {
        if (row.id < 1 || row.id > kMaxPlayerLevel) {
            report.missing("UserLevel", "player level " + std::to_string(row.id) + " is outside 1.." +
                                            std::to_string(kMaxPlayerLevel));
            // Left out of the set as well, so a wrong id is reported once and does not raise the
            // number of levels expected.
            continue;
        }
        ids.insert(row.id);
    }
    // Levels run 1..n: n rows leave at most the levels above them to report, and those stop at the
    // first that is there, so the work never grows with an id from the file.
    const int rows = static_cast<int>(ids.size());
    // The bound is the number of distinct ids: 1, 2, 5 give three and report level 3. Unlike in
    // checkLevels, a repeated id does not count, so 1, 2, 2 passes.
    for (int level = 1; level <= rows; ++level)
        if (!ids.count(level))
            report.missing("UserLevel", "no row for player level " + std::to_string(level));
}

void checkIslands(const Config::ConfigRoot& root, Report& report) {
    for (const auto& island : root.Island) {
        for (std::string_view property : kIslandProperties) {
            checkLevels(
                root.IslandLevel,
                [&](const Config::IslandLevel& row) {
                    return row.islandId == island.id && row.property == property;
                },
                report, "IslandLevel", "island " + std::to_string(island.id) + " " + quoted(property));
        }
        // ConfigExt::getIslandStall returns nothing without this row, even when the stall level
        // itself exists.
        bool hasStallReset = std::any_of(root.Reset.begin(), root.Reset.end(), [&](const Config::Reset& row) {
            return row.islandId == island.id && row.property == "stall";
        });
        if (!hasStallReset)
            report.missing("Reset", "island " + std::to_string(island.id) + " has no \"stall\" row");
    }
}

void checkBoat(const Config::ConfigRoot& root, Report& report) {
    for (std::string_view property : kBoatProperties)
        checkLevels(
            root.BoatLevel, [&](const Config::BoatLevel& row) { return row.property == property; }, report,
            "BoatLevel", quoted(property));
}

void checkHeroes(const Config::ConfigRoot& root, Report& report) {
    for (const auto& hero : root.Hero) {
        const std::string name = "hero " + std::to_string(hero.id);
        // This is the row count even when levels are missing, the same figure
        // ConfigExt::getHeroMaxLv gives, so the buffs are checked over the range the game will
        // use.
        int maxLevel = checkLevels(
            root.HeroLevelUpCost, [&](const Config::HeroLevelUpCost& row) { return row.heroId == hero.id; },
            report, "HeroLevelUpCost", name);
        for (int buffId : hero.HeroBuffList)
            for (int level = 1; level <= maxLevel; ++level)
                if (!hasBuff(root, buffId, level))
                    report.missing("Buff", "buff " + std::to_string(buffId) + " of " + name +
                                               " has no row for level " + std::to_string(level));
    }
}

// Skin buffs are required at level 1 only, unlike hero buffs, which need a row for every hero
// level.
void checkSkins(const Config::ConfigRoot& root, Report& report) {
    if (root.Skin.empty()) report.missing("Skin", "no rows; every new player owns the first skin");
    for (const auto& skin : root.Skin)
        for (int buffId : skin.buffList)
            if (!hasBuff(root, buffId, 1))
                report.missing("Buff", "buff " + std::to_string(buffId) + " of skin " +
                                           std::to_string(skin.id) + " has no row for level 1");
}

// Looks for ids 1 to 7 in any order; further Sign rows are ignored.
void checkSignDays(const Config::ConfigRoot& root, Report& report) {
    for (int day = 1; day <= kSignDays; ++day) {
        bool found = std::any_of(root.Sign.begin(), root.Sign.end(),
                                 [&](const Config::Sign& s) { return s.id == day; });
        if (!found) report.missing("Sign", "no row for day " + std::to_string(day));
    }
}

// Compares lengths only: 4 steps with 3 colours give one message, whichever list is the shorter.
void checkConst(const Config::ConfigRoot& root, Report& report) {
    const auto& c = root.Const;
    if (c.boatPowStep.size() != c.boatPowStepColor.size())
        report.missing("Const", "boatPowStep has " + std::to_string(c.boatPowStep.size()) +
                                    " steps but boatPowStepColor has " +
                                    std::to_string(c.boatPowStepColor.size()) + " colours");
}

}  // namespace

std::vector<std::string> ConfigCheck::missingRows(const Config::ConfigRoot& root,
                                                  const std::string& documentName) {
    std::vector<std::string> out;
    {
        // The inner scope ends the Report before the return, so its destructor can still append
        // the summary line to out. Since the limit is shared, many errors in early tables leave
        // later ones merely counted.
        Report report(documentName, out);
        checkUserLevels(root, report);
        checkIslands(root, report);
        checkBoat(root, report);
        checkHeroes(root, report);
        checkSkins(root, report);
        checkSignDays(root, report);
        checkConst(root, report);
    }
    return out;
}
