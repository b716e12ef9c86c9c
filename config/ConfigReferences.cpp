/*
 * Compares the ids and text keys named in a filled ConfigRoot with the rows and texts that exist
 * in it. Each public function builds a Report over its own result list and a short-lived Checker,
 * which gathers the id sets once and then walks the tables. Problems go to the Report as a JSON
 * path with a message, and the Report caps the list. Nothing in the root is changed, and a problem
 * never stops the walk.
 */
#include "config/ConfigReferences.h"

#include <set>
#include <string_view>

namespace {

// Appends messages up to the cap and counts the rest. With 130 problems the list ends up with 100
// messages and a last line saying "and 30 more errors", so it can hold one entry more than
// kMaxErrors.
class Report {
  public:
    Report(const std::string& documentName, std::vector<std::string>& out) : name_(documentName), out_(out) {}
    // The closing count is written only on destruction, so the Report has to die before its list
    // is handed on.
    ~Report() {
        if (dropped_ > 0) out_.push_back(name_ + ": and " + std::to_string(dropped_) + " more errors");
    }
    void problem(const std::string& path, const std::string& what) {
        if (out_.size() >= ConfigReferences::kMaxErrors) {
            ++dropped_;
            return;
        }
        out_.push_back(name_ + ": " + path + ": " + what);
    }

  private:
    // Both members are references: the name and the list must outlive the Report.
    const std::string& name_;
    std::vector<std::string>& out_;
    std::size_t dropped_ = 0;
};

// Works for any row type with an int id. Duplicate ids collapse into one entry, so this set cannot
// reveal them.
template <class Row>
std::set<int> idsOf(const std::vector<Row>& table) {
    std::set<int> ids;
    for (const Row& row : table) ids.insert(row.id);
    return ids;
}

// Builds the path of a member, such as $.Task[3].desc for index 3. The index is the zero-based
// position in the table, not the row's id.
std::string at(std::string_view table, std::size_t index, std::string_view member) {
    return "$." + std::string(table) + "[" + std::to_string(index) + "]." + std::string(member);
}

class Checker {
  public:
    Checker(const Config::ConfigRoot& root, Report& report)
        : root_(root),
          report_(report),
          props_(idsOf(root.Prop)),
          heroes_(idsOf(root.Hero)),
          islands_(idsOf(root.Island)),
          tasks_(idsOf(root.Task)) {}

    // The order decides which messages survive the cap: with more than 100 bad props, problems of
    // heroes, islands and tasks are only counted.
    void references() {
        props();
        heroes();
        islands();
        tasks();
    }

    // First follows the keys that rows name, then compares the two languages text by text. A key
    // with English but no Chinese text that a row also names is therefore reported twice, once at
    // the row and once under $.Language_zh.
    void texts() {
        const auto& r = root_;
        textKeys("Hero", r.Hero, "name", &Config::Hero::name);
        textKeys("HeroGetWay", r.HeroGetWay, "desc", &Config::HeroGetWay::desc);
        textKeys("Buff", r.Buff, "desc_mix", &Config::Buff::desc_mix);
        textKeys("Buff", r.Buff, "desc_txt", &Config::Buff::desc_txt);
        textKeys("Skin", r.Skin, "name", &Config::Skin::name);
        textKeys("Island", r.Island, "name", &Config::Island::name);
        textKeys("Island", r.Island, "desc", &Config::Island::desc);
        textKeys("Prop", r.Prop, "propName", &Config::Prop::propName);
        textKeys("Prop", r.Prop, "propDescribe", &Config::Prop::propDescribe);
        textKeys("Task", r.Task, "desc", &Config::Task::desc);
        textKeys("Guide", r.Guide, "content", &Config::Guide::content);
        // A text one language has and the other lacks shows as a blank in the other.
        for (const Config::Language::Field& field : Config::Language::fields()) {
            // Both flags are false for a text empty in both languages, which is no problem here;
            // it is reported only where a row names it.
            const bool en = !(r.Language.*field.second).empty();
            const bool zh = !(r.Language_zh.*field.second).empty();
            const std::string key(field.first);
            if (en && !zh) report_.problem("$.Language_zh." + key, "missing: the English text has it");
            if (zh && !en) report_.problem("$.Language." + key, "missing: the Chinese text has it");
        }
    }

  private:
    // Item can be any of the pair records, since only its id is used. Ids 1 and 2, coins and
    // diamonds, get no exemption and need Prop rows as well.
    template <class Item>
    void propList(const std::vector<Item>& list, const std::string& path) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!props_.count(list[i].id))
                report_.problem(path + "[" + std::to_string(i) + "].id",
                                "prop " + std::to_string(list[i].id) + " has no Prop row");
    }
    // The pointer to member selects the list, so one loop serves every table; the member name is
    // passed separately because it is needed as text in the path.
    template <class Row, class Item>
    void propLists(std::string_view table, const std::vector<Row>& rows, std::string_view member,
                   std::vector<Item> Row::*list) {
        for (std::size_t i = 0; i < rows.size(); ++i) propList(rows[i].*list, at(table, i, member));
    }
    void ref(const std::set<int>& ids, int id, const std::string& path, std::string_view table) {
        if (!ids.count(id))
            report_.problem(path, std::string(table) + " " + std::to_string(id) + " has no row");
    }

    // This list is written by hand: a new member holding prop pairs stays unchecked until it is
    // added here.
    void props() {
        const auto& r = root_;
        propLists("UserLevel", r.UserLevel, "levelUpReward", &Config::UserLevel::levelUpReward);
        propLists("UserLevel", r.UserLevel, "eliminate", &Config::UserLevel::eliminate);
        propLists("HeroLevelUpCost", r.HeroLevelUpCost, "costs", &Config::HeroLevelUpCost::costs);
        propLists("HeroLevelUpCost", r.HeroLevelUpCost, "sellReward", &Config::HeroLevelUpCost::sellReward);
        propLists("Skin", r.Skin, "costs", &Config::Skin::costs);
        propLists("Island", r.Island, "unlockCosts", &Config::Island::unlockCosts);
        propLists("Island", r.Island, "stallUnlockCosts", &Config::Island::stallUnlockCosts);
        propLists("IslandLevel", r.IslandLevel, "levelupCosts", &Config::IslandLevel::levelupCosts);
        propLists("BoatLevel", r.BoatLevel, "costs", &Config::BoatLevel::costs);
        propLists("AD", r.AD, "propList", &Config::AD::propList);
        propLists("Task", r.Task, "rewards", &Config::Task::rewards);
        propLists("Shop", r.Shop, "props", &Config::Shop::props);
        propLists("Shop", r.Shop, "prop_pool", &Config::Shop::prop_pool);
        propLists("Shop", r.Shop, "prop_pool_sub", &Config::Shop::prop_pool_sub);
        propLists("Sign", r.Sign, "props", &Config::Sign::props);
        // Const has no rows, so its lists go straight to propList with a fixed path.
        propList(r.Const.boatUnlockCost, "$.Const.boatUnlockCost");
        propList(r.Const.buff_intervalAward_pool, "$.Const.buff_intervalAward_pool");
        propList(r.Const.buff_sellRateAward_pool, "$.Const.buff_sellRateAward_pool");
    }

    void heroes() {
        for (std::size_t i = 0; i < root_.Hero.size(); ++i) {
            const Config::Hero& hero = root_.Hero[i];
            if (!props_.count(hero.fragment))
                report_.problem(at("Hero", i, "fragment"),
                                "hero " + std::to_string(hero.id) + "'s fragment prop " +
                                    std::to_string(hero.fragment) + " has no Prop row");
        }
        for (std::size_t i = 0; i < root_.HeroLevelUpCost.size(); ++i)
            ref(heroes_, root_.HeroLevelUpCost[i].heroId, at("HeroLevelUpCost", i, "heroId"), "hero");
    }

    // Checks three kinds of link: level and reset rows to their island, islands to the heroes they
    // accept, and the maximum to the rows present.
    void islands() {
        for (std::size_t i = 0; i < root_.IslandLevel.size(); ++i)
            ref(islands_, root_.IslandLevel[i].islandId, at("IslandLevel", i, "islandId"), "island");
        for (std::size_t i = 0; i < root_.Reset.size(); ++i)
            ref(islands_, root_.Reset[i].islandId, at("Reset", i, "islandId"), "island");
        for (std::size_t i = 0; i < root_.Island.size(); ++i) {
            const auto& list = root_.Island[i].canPutHeroList;
            for (std::size_t h = 0; h < list.size(); ++h)
                ref(heroes_, list[h], at("Island", i, "canPutHeroList") + "[" + std::to_string(h) + "]",
                    "hero");
        }
        // The overview offers every island up to the maximum; each needs its row. Bounded by the
        // rows there are, not by the number in the file.
        const int maxIslands = root_.Const.maxIslandNum;
        // Counts the gaps to end the loop early. With rows 1 and 2 and a maximum of 1000000, ids
        // 3, 4 and 5 are reported and the loop stops, as 3 gaps exceed 2 rows. An empty table
        // yields one message, for island 1, and a maximum of 0 or less yields none.
        int missing = 0;
        for (int id = 1; id <= maxIslands && missing <= static_cast<int>(root_.Island.size()); ++id)
            if (!islands_.count(id)) {
                ++missing;
                report_.problem("$.Island", "no row for island " + std::to_string(id) +
                                                " of Const.maxIslandNum " + std::to_string(maxIslands));
            }
    }

    void tasks() {
        for (std::size_t i = 0; i < root_.Task.size(); ++i) {
            const int pre = root_.Task[i].limit_preTask;
            if (pre != 0) ref(tasks_, pre, at("Task", i, "limit_preTask"), "task");
        }
    }

    void textKey(const std::string& key, const std::string& path) {
        if (key.empty()) return;  // the row shows no text there
        const std::string* en = root_.Language.find(key);
        const std::string* zh = root_.Language_zh.find(key);
        // Leaving here on a null pointer is also what makes the two dereferences below valid.
        if (!en || !zh) {
            report_.problem(path, "text key \"" + key + "\" is not a text of the game");
            return;
        }
        if (en->empty()) report_.problem(path, "text key \"" + key + "\" has no English text");
        if (zh->empty()) report_.problem(path, "text key \"" + key + "\" has no Chinese text");
    }
    template <class Row>
    void textKeys(std::string_view table, const std::vector<Row>& rows, std::string_view member,
                  std::string Row::*field) {
        for (std::size_t i = 0; i < rows.size(); ++i) textKey(rows[i].*field, at(table, i, member));
    }

    // Held by reference, so the root and the Report must outlive the Checker; here it is a
    // temporary that ends with its statement.
    const Config::ConfigRoot& root_;
    Report& report_;
    const std::set<int> props_, heroes_, islands_, tasks_;
};

}  // namespace

std::vector<std::string> ConfigReferences::problems(const Config::ConfigRoot& root,
                                                    const std::string& documentName) {
    std::vector<std::string> out;
    {
        // The inner block matters: it destroys the Report, which adds the closing count, before
        // the list is returned. Without it the count would come after the return value was formed
        // and could be lost.
        Report report(documentName, out);
        Checker(root, report).references();
    }
    return out;
}

// Kept separate from problems so that a document with placeholder texts can have its references
// checked without this pass; the loader runs it last, and only when nothing earlier failed.
std::vector<std::string> ConfigReferences::textProblems(const Config::ConfigRoot& root,
                                                        const std::string& documentName) {
    std::vector<std::string> out;
    {
        Report report(documentName, out);
        Checker(root, report).texts();
    }
    return out;
}
