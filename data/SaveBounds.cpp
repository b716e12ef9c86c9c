/*
 * Repairs out-of-range values of saved records in place and appends one line to the caller's
 * `changes` for each repair. Every `clamp` overload works through a `Recorder`, which ties the
 * change to its note so that nothing is altered silently. Lists are filtered before their
 * surviving entries are clamped, because many limits are looked up by the entry's id. Checks that
 * depend on `Config` are skipped while `Config::data` is null; sign, time and tutorial checks run
 * regardless.
 */
#include "data/SaveBounds.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "config/Config.h"
#include "config/ConfigExt.h"
#include "data/DataEnums.h"
#include "data/GuideStep.h"
#include "data/SavedTime.h"

namespace SaveBounds {

namespace {

/// Writes one line per change of one record.
class Recorder {
  public:
    // The key is copied, but `changes` is held by reference and must outlive the recorder. Lines
    // are only appended, so one list can gather the changes of several records.
    Recorder(std::string_view key, Changes& changes) : key_(key), changes_(changes) {}

    void note(const std::string& path, const std::string& what) {
        changes_.push_back("Saved record " + key_ + ": " + path + " " + what);
    }

    /// Clamps `value` into [low, high] (high below low means low), noting a change.
    template <class T>
    void within(const std::string& path, T& value, T low, T high, const char* why) {
        // `std::clamp` is undefined when high is below low. A maximum level of 0 with a minimum of
        // 1 thus becomes the range [1, 1], and a saved 7 ends as 1.
        if (high < low) high = low;
        const T clamped = std::clamp(value, low, high);
        // A value already in range leaves no note, so clamping a repaired record again adds
        // nothing here.
        if (clamped == value) return;
        note(path, numberText(value) + " is outside " + why + "; now " + numberText(clamped));
        value = clamped;
    }

    template <class T>
    void atLeastZero(const std::string& path, T& value) {
        // There is no upper limit, for amounts that the configuration does not bound.
        if (value >= 0) return;
        note(path, numberText(value) + " is below 0; now 0");
        value = 0;
    }

    // `absent` is stored without being checked itself, so the caller must pass a time that is
    // already good, or the field's own marker for "none".
    void saneTime(const std::string& path, std::int64_t& value, std::int64_t now, std::int64_t absent,
                  const char* absentMeans) {
        if (SavedTime::sane(value, now)) return;
        note(path, std::to_string(value) + " is no sane time; taken as absent (" + absentMeans + ")");
        value = absent;
    }

  private:
    template <class T>
    static std::string numberText(T value) {
        return std::to_string(value);
    }

    std::string key_;
    Changes& changes_;
};

std::string at(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

/// Drops the entries of `list` that `keep` refuses, noting each with its original index.
template <class T, class Keep>
void dropUnless(Recorder& rec, const std::string& path, std::vector<T>& list, Keep keep) {
    // `keep` runs once per entry, in list order. Predicates that remember the ids they have seen
    // rely on this: the first of two duplicates stays and the later one goes. A predicate that
    // refuses an entry must also fill `why`, which becomes the note.
    std::vector<T> kept;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string why;
        if (keep(list[i], why))
            kept.push_back(list[i]);
        else
            rec.note(at(path, i), why + "; dropped");
    }
    // Survivors keep their order but close the gaps, so notes written after this use the new
    // indexes: if entry 0 is dropped, the former entry 1 is reported as [0] from here on.
    list = std::move(kept);
}

bool configured() {
    return Config::data != nullptr;
}

int highestUserLevel() {
    // An empty table gives 1 here and in `lowestUserLevel`, so the allowed range is then just
    // level 1. Both functions dereference `Config::data` and may only run once `configured()`
    // holds.
    int high = 1;
    for (const Config::UserLevel& row : Config::data->UserLevel) high = std::max(high, row.id);
    return high;
}

int lowestUserLevel() {
    if (Config::data->UserLevel.empty()) return 1;
    int low = Config::data->UserLevel.front().id;
    for (const Config::UserLevel& row : Config::data->UserLevel) low = std::min(low, row.id);
    return low;
}

// Expects an island whose id is in the configuration, since the maximum levels are looked up by
// it. Tree, worker and fruit price levels start at 1, while the stall's level and stars may be 0.
void clampIsland(Recorder& rec, const std::string& path, IslandData& island) {
    const int id = island.id;
    const int stars = Config::Const::data().stallMaxStar;
    rec.within(path + ".treeNumLv", island.treeNumLv, 1, ConfigExt::getIslandTreeNumMaxLv(id),
               "the island's tree levels");
    rec.within(path + ".workerNumLv", island.workerNumLv, 1, ConfigExt::getIslandWorkerNumMaxLv(id),
               "the island's worker levels");
    rec.within(path + ".fruitPriceLv", island.fruitPriceLv, 1, ConfigExt::getIslandFruitPriceMaxLv(id),
               "the island's fruit price levels");
    rec.within(path + ".stallLv", island.stallLv, 0, ConfigExt::getIslandStallMaxLv(id),
               "the island's stall levels");
    rec.within(path + ".stallStar", island.stallStar, 0, stars, "the stall stars");
    rec.atLeastZero(path + ".fruitPriceStar", island.fruitPriceStar);
}

void clampIslands(Recorder& rec, GameData& game) {
    std::set<int> seen;
    dropUnless(rec, "$.islandList", game.islandList, [&](const IslandData& island, std::string& why) {
        if (!Config::Island::get(island.id)) {
            why = "island " + std::to_string(island.id) + " is not in the configuration";
            return false;
        }
        // `insert` both tests and records the id; unknown ids were refused above and never enter
        // the set.
        if (!seen.insert(island.id).second) {
            why = "island " + std::to_string(island.id) + " is opened twice";
            return false;
        }
        return true;
    });
    for (std::size_t i = 0; i < game.islandList.size(); ++i)
        clampIsland(rec, at("$.islandList", i), game.islandList[i]);
}

// Must run after `clampIslands`: a hero's place is compared with the islands that survived, so a
// hero on a dropped island is moved off it.
void clampHeroes(Recorder& rec, GameData& game) {
    std::set<int> seen;
    dropUnless(rec, "$.heroList", game.heroList, [&](const HeroData& hero, std::string& why) {
        if (!Config::Hero::get(hero.id)) {
            why = "hero " + std::to_string(hero.id) + " is not in the configuration";
            return false;
        }
        if (!seen.insert(hero.id).second) {
            why = "hero " + std::to_string(hero.id) + " is owned twice";
            return false;
        }
        return true;
    });
    std::set<int> taken;  // places with a hero already: one hero per island and on the wharf
    for (std::size_t i = 0; i < game.heroList.size(); ++i) {
        HeroData& hero = game.heroList[i];
        const std::string path = at("$.heroList", i);
        rec.within(path + ".level", hero.level, 1, std::max(1, ConfigExt::getHeroMaxLv(hero.id)),
                   "the hero's levels");
        // -1 means placed nowhere, and any number of heroes may share it, so it never enters
        // `taken`.
        if (hero.islandId == -1) continue;
        const bool placeExists =
            hero.islandId == 0 ||
            std::any_of(game.islandList.begin(), game.islandList.end(),
                        [&](const IslandData& island) { return island.id == hero.islandId; });
        // The place is claimed only if it exists. With two heroes on island 2, the earlier in the
        // list keeps it and the later gets -1; that hero stays owned and only loses the place.
        std::string why;
        if (!placeExists)
            why = "island " + std::to_string(hero.islandId) + " is not opened";
        else if (!taken.insert(hero.islandId).second)
            why = "the place " + std::to_string(hero.islandId) + " has a hero already";
        if (why.empty()) continue;
        rec.note(path + ".islandId", why + "; the hero is placed nowhere");
        hero.islandId = -1;
    }
}

void clampFragments(Recorder& rec, GameData& game) {
    dropUnless(rec, "$.heroFragmentList", game.heroFragmentList, [](const Fragment& stack, std::string& why) {
        const Config::Prop* prop = Config::Prop::get(stack.propId);
        // A prop that exists but has another type is refused as well. Several stacks of the same
        // prop are all kept, unlike repeated islands, heroes or skins.
        if (prop && prop->propType == enumName(PropType::Fragment)) return true;
        why = "prop " + std::to_string(stack.propId) + " is no hero fragment";
        return false;
    });
    for (std::size_t i = 0; i < game.heroFragmentList.size(); ++i)
        rec.atLeastZero(at("$.heroFragmentList", i) + ".num", game.heroFragmentList[i].num);
}

void clampSkins(Recorder& rec, GameData& game) {
    std::set<int> seen;
    dropUnless(rec, "$.skinList", game.skinList, [&](int skin, std::string& why) {
        if (!Config::Skin::get(skin)) {
            why = "skin " + std::to_string(skin) + " is not in the configuration";
            return false;
        }
        if (!seen.insert(skin).second) {
            why = "skin " + std::to_string(skin) + " is owned twice";
            return false;
        }
        return true;
    });
    const bool owned =
        std::find(game.skinList.begin(), game.skinList.end(), game.currentSkin) != game.skinList.end();
    // An empty `skinList` is accepted as long as the current skin is configured, so a record that
    // lists no owned skins keeps its choice.
    if (owned || (game.skinList.empty() && Config::Skin::get(game.currentSkin))) return;
    // Prefers the first owned skin, then the first configured one: with [3, 5] owned and 9
    // current, the result is 3. With neither available the current skin stays, which the next line
    // turns into a silent return.
    const int fallback = !game.skinList.empty()        ? game.skinList.front()
                         : !Config::data->Skin.empty() ? Config::data->Skin.front().id
                                                       : game.currentSkin;
    if (fallback == game.currentSkin) return;
    rec.note("$.currentSkin",
             "skin " + std::to_string(game.currentSkin) + " is not owned; now " + std::to_string(fallback));
    game.currentSkin = fallback;
}

void clampFleet(Recorder& rec, GameData& game) {
    // The number of unlock costs is the number of boats: with 6 costs a saved 9 becomes 6. An
    // empty cost list still allows one boat.
    const int boats = static_cast<int>(Config::Const::data().boatUnlockCost.size());
    rec.within("$.boatNum", game.boatNum, 1, std::max(1, boats), "the boats the configuration has");
    rec.within("$.boatSpeedLv", game.boatSpeedLv, 1, ConfigExt::getBoatSpeedMaxLv(), "the boat speed levels");
    rec.within("$.boatmanNumLv", game.boatmanNumLv, 1, ConfigExt::getBoatmanNumMaxLv(),
               "the boatman number levels");
    rec.within("$.boatmanSpeedLv", game.boatmanSpeedLv, 1, ConfigExt::getBoatmanSpeedMaxLv(),
               "the boatman speed levels");
}

}  // namespace

void clamp(std::string_view key, GameData& game, Changes& changes) {
    Recorder rec(key, changes);
    // `isfinite` is needed beside the sign test, because positive infinity is not below 0. The
    // note leaves out the old amount.
    if (!std::isfinite(game.coin) || game.coin < 0) {
        rec.note("$.coin", "is not a coin amount; now 0");
        game.coin = 0;
    }
    rec.atLeastZero("$.diamond", game.diamond);
    rec.atLeastZero("$.exp", game.exp);
    // Past this point `Config::data` is dereferenced, and ids could not be told from unknown ones
    // without it.
    if (!configured()) return;
    rec.within("$.level", game.level, lowestUserLevel(), highestUserLevel(), "the player levels");
    clampIslands(rec, game);
    clampHeroes(rec, game);
    clampFragments(rec, game);
    clampSkins(rec, game);
    clampFleet(rec, game);
}

void clamp(std::string_view key, UserData& user, std::int64_t now, Changes& changes) {
    Recorder rec(key, changes);
    rec.saneTime("$.regTm", user.regTm, now, now, "created now");
    // `activeTm` has to be settled before the next line, where it is the fallback for `offlineTm`.
    // If both are bad, both end up as `now`.
    rec.saneTime("$.activeTm", user.activeTm, now, now, "active now: no time away");
    rec.saneTime("$.offlineTm", user.offlineTm, now, user.activeTm, "collected at the last activity");
    rec.atLeastZero("$.dayAdNum", user.dayAdNum);
    rec.atLeastZero("$.dayUseDiamond", user.dayUseDiamond);
    rec.atLeastZero("$.dayLevelUpCount", user.dayLevelUpCount);
    // The upper limit is a constant from the code, so this overload needs no configuration.
    rec.within("$.guide", user.guide, 0, GuideStep::kAllFinished, "the tutorial's steps");
}

void clamp(std::string_view key, TaskData& task, Changes& changes) {
    Recorder rec(key, changes);
    rec.atLeastZero("$.dayActive", task.dayActive);
    if (!configured()) return;
    // Keeps no memory of ids, so one predicate can serve all four lists; a repeated task id,
    // within a list or across them, is left alone.
    const auto known = [](int id, std::string& why) {
        if (Config::Task::get(id)) return true;
        why = "task " + std::to_string(id) + " is not in the configuration";
        return false;
    };
    dropUnless(rec, "$.mainTaskList", task.mainTaskList, known);
    dropUnless(rec, "$.mainDoneTaskList", task.mainDoneTaskList, known);
    dropUnless(rec, "$.dayTaskList", task.dayTaskList, known);
    dropUnless(rec, "$.dayDoneTaskList", task.dayDoneTaskList, known);
}

void clamp(std::string_view key, AdData& ad, std::int64_t now, Changes& changes) {
    Recorder rec(key, changes);
    if (configured())
        dropUnless(rec, "$.adCountList", ad.adCountList, [](const CountItem& item, std::string& why) {
            if (Config::AD::get(item.id)) return true;
            why = "boost " + std::to_string(item.id) + " is not in the configuration";
            return false;
        });
    // Runs with or without the configuration, on whatever entries remain.
    for (std::size_t i = 0; i < ad.adCountList.size(); ++i) {
        CountItem& item = ad.adCountList[i];
        rec.atLeastZero(at("$.adCountList", i) + ".count", item.count);
        // 0 marks a boost never used and is skipped, so an untouched entry produces no note. A bad
        // time is reset to that same 0.
        if (item.tm != 0) rec.saneTime(at("$.adCountList", i) + ".tm", item.tm, now, 0, "never used");
    }
}

void clamp(std::string_view key, SignData& sign, Changes& changes) {
    Recorder rec(key, changes);
    constexpr std::size_t kDays = 7;
    if (sign.days.size() > kDays) {
        rec.note("$.days",
                 "holds " + std::to_string(sign.days.size()) + " days; the oldest dropped to keep 7");
        // Entries are removed from the front, so the end of the list counts as the newest: of 9
        // days the first 2 go. The size test above keeps the iterator inside the list.
        sign.days.erase(sign.days.begin(), sign.days.end() - static_cast<std::ptrdiff_t>(kDays));
    }
    rec.atLeastZero("$.count", sign.count);
}

void clamp(std::string_view key, StatsData& stats, Changes& changes) {
    Recorder rec(key, changes);
    rec.atLeastZero("$.playTm", stats.playTm);
    rec.atLeastZero("$.coinEarned", stats.coinEarned);
    rec.atLeastZero("$.boxNum", stats.boxNum);
    rec.atLeastZero("$.dayNum", stats.dayNum);
}

}  // namespace SaveBounds
