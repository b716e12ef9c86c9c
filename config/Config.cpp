/*
 * Owns the published configuration root and answers lookups against it by id or by group. The get,
 * getGroup and getGroupItem functions of the row types are thin fronts for findById, findGroup and
 * firstInGroup, which find the table through kTable and remember results in the root's own
 * Indexes. Because rows and caches live in the same root, publish replaces both together, and row
 * pointers or group references taken earlier must not be used after it. Until a root is published,
 * lookups run against an empty one and find nothing.
 */
#include "config/Config.h"

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

// Per row type: id → index of the first row with that id, and group key → rows in table order.
template <class Row>
struct TableIndex {
    // Holds positions in the table rather than copies of rows, so a hit costs one hash lookup and
    // one index.
    std::unordered_map<int, std::size_t> byId;
    // A map keeps each group's vector in place while other groups are added, which matters because
    // findGroup hands out references to them.
    std::map<std::string, std::vector<const Row*>, std::less<>> groups;
};

// Which table of the root holds each row type.
template <class Row>
constexpr auto kTable = nullptr;
// Each specialization is a pointer to member, so r.*kTable<Row> selects the table. A row type
// without one keeps the nullptr above, and findById or findGroup for it does not compile.
template <>
constexpr auto kTable<Config::UserLevel> = &Config::ConfigRoot::UserLevel;
template <>
constexpr auto kTable<Config::Hero> = &Config::ConfigRoot::Hero;
template <>
constexpr auto kTable<Config::HeroLevelUpCost> = &Config::ConfigRoot::HeroLevelUpCost;
template <>
constexpr auto kTable<Config::HeroGetWay> = &Config::ConfigRoot::HeroGetWay;
template <>
constexpr auto kTable<Config::Buff> = &Config::ConfigRoot::Buff;
template <>
constexpr auto kTable<Config::Skin> = &Config::ConfigRoot::Skin;
template <>
constexpr auto kTable<Config::Island> = &Config::ConfigRoot::Island;
template <>
constexpr auto kTable<Config::IslandLevel> = &Config::ConfigRoot::IslandLevel;
template <>
constexpr auto kTable<Config::Reset> = &Config::ConfigRoot::Reset;
template <>
constexpr auto kTable<Config::BoatLevel> = &Config::ConfigRoot::BoatLevel;
template <>
constexpr auto kTable<Config::Prop> = &Config::ConfigRoot::Prop;
template <>
constexpr auto kTable<Config::AD> = &Config::ConfigRoot::AD;
template <>
constexpr auto kTable<Config::Task> = &Config::ConfigRoot::Task;
template <>
constexpr auto kTable<Config::Shop> = &Config::ConfigRoot::Shop;
template <>
constexpr auto kTable<Config::Sign> = &Config::ConfigRoot::Sign;
template <>
constexpr auto kTable<Config::Guide> = &Config::ConfigRoot::Guide;

}  // namespace

struct Config::ConfigRoot::Indexes {
    std::tuple<TableIndex<Config::UserLevel>, TableIndex<Config::Hero>, TableIndex<Config::HeroLevelUpCost>,
               TableIndex<Config::HeroGetWay>, TableIndex<Config::Buff>, TableIndex<Config::Skin>,
               TableIndex<Config::Island>, TableIndex<Config::IslandLevel>, TableIndex<Config::Reset>,
               TableIndex<Config::BoatLevel>, TableIndex<Config::Prop>, TableIndex<Config::AD>,
               TableIndex<Config::Task>, TableIndex<Config::Shop>, TableIndex<Config::Sign>,
               TableIndex<Config::Guide>>
        tables;

    template <class Row>
    TableIndex<Row>& of() {
        // Access by type compiles only if the type occurs exactly once in the tuple, so a new
        // table needs one entry there and its own kTable specialization.
        return std::get<TableIndex<Row>>(tables);
    }
};

// Constructor and destructor are defined here because unique_ptr needs the complete Indexes type
// to create and destroy it, and the header only declares it.
Config::ConfigRoot::ConfigRoot() : indexes_(std::make_unique<Indexes>()) {}
Config::ConfigRoot::~ConfigRoot() = default;

// Defaulted in this file, where ConfigRoot is complete, as moving or destroying a member that owns
// one would require.
Config::LoadResult::LoadResult() = default;
Config::LoadResult::LoadResult(LoadResult&&) noexcept = default;
Config::LoadResult& Config::LoadResult::operator=(LoadResult&&) noexcept = default;
Config::LoadResult::~LoadResult() = default;

namespace {

// A function-local static is built on first use, so it is ready even for calls made while other
// globals are still being initialised.
const Config::ConfigRoot& emptyRoot() {
    static const Config::ConfigRoot empty;
    return empty;
}

std::unique_ptr<Config::ConfigRoot>& publishedRoot() {
    static std::unique_ptr<Config::ConfigRoot> owned;
    return owned;
}

// data is null until its own initialiser has run; the fallback covers lookups made that early.
const Config::ConfigRoot& root() {
    return Config::data ? *Config::data : emptyRoot();
}

// The first successful lookup of an id scans the table and caches the index. With ids 5, 7, 7,
// looking up 7 stops at index 1 and later calls go straight there, so the second 7 is not
// reachable by id.
template <class Row>
const Row* findById(int id) {
    const Config::ConfigRoot& r = root();
    const std::vector<Row>& table = r.*kTable<Row>;
    auto& byId = r.indexes().template of<Row>().byId;
    if (auto hit = byId.find(id); hit != byId.end()) return &table[hit->second];
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].id == id) {
            byId.emplace(id, i);
            return &table[i];
        }
    }
    return nullptr;  // not cached: a later lookup of the id scans again
}

// The group stored under `key`, built once from the rows that `matches` accepts.
template <class Row, class Matches>
const std::vector<const Row*>& findGroup(const std::string& key, Matches matches) {
    const Config::ConfigRoot& r = root();
    auto& groups = r.indexes().template of<Row>().groups;
    // The predicate is not run on a hit, so within one row type a key must stand for the same
    // condition on every call.
    if (auto hit = groups.find(key); hit != groups.end()) return hit->second;
    // The entry is created before the scan and stays even if no row matches: an unknown key yields
    // an empty vector and, unlike an unknown id, is not scanned for again.
    std::vector<const Row*>& group = groups[key];
    for (const Row& row : r.*kTable<Row>)
        if (matches(row)) group.push_back(&row);
    return group;
}

// Walks the group in table order, so the earliest row wins among duplicates; an empty group gives
// nullptr.
template <class Row, class Same>
const Row* firstInGroup(const std::vector<const Row*>& group, Same same) {
    for (const Row* row : group)
        if (same(*row)) return row;
    return nullptr;
}

}  // namespace

const Config::ConfigRoot* Config::data = &emptyRoot();

// Takes ownership of the new root and destroys the previous one. A null argument is allowed and
// returns the lookups to the empty root.
void Config::publish(std::unique_ptr<ConfigRoot> newRoot) {
    // Cleared before the assignment below destroys the old root, so that no language pointer into
    // it is left behind.
    Language::currentData = nullptr;
    publishedRoot() = std::move(newRoot);
    // Must follow the assignment, since data still holds the old root's address until this line.
    data = publishedRoot() ? publishedRoot().get() : &emptyRoot();
}

// The reference belongs to the current root and ends with it at the next publish.
const Config::Const& Config::Const::data() {
    return root().Const;
}

// Lookups by id -------------------------------------------------------------------------------

const Config::UserLevel* Config::UserLevel::get(int id) {
    return findById<UserLevel>(id);
}
const Config::Hero* Config::Hero::get(int id) {
    return findById<Hero>(id);
}
const Config::HeroLevelUpCost* Config::HeroLevelUpCost::get(int id) {
    return findById<HeroLevelUpCost>(id);
}
const Config::HeroGetWay* Config::HeroGetWay::get(int id) {
    return findById<HeroGetWay>(id);
}
const Config::Buff* Config::Buff::get(int id) {
    return findById<Buff>(id);
}
const Config::Skin* Config::Skin::get(int id) {
    return findById<Skin>(id);
}
const Config::Island* Config::Island::get(int id) {
    return findById<Island>(id);
}
const Config::IslandLevel* Config::IslandLevel::get(int id) {
    return findById<IslandLevel>(id);
}
const Config::Reset* Config::Reset::get(int id) {
    return findById<Reset>(id);
}
const Config::BoatLevel* Config::BoatLevel::get(int id) {
    return findById<BoatLevel>(id);
}
const Config::Prop* Config::Prop::get(int id) {
    return findById<Prop>(id);
}
const Config::AD* Config::AD::get(int id) {
    return findById<AD>(id);
}
const Config::Task* Config::Task::get(int id) {
    return findById<Task>(id);
}
const Config::Shop* Config::Shop::get(int id) {
    return findById<Shop>(id);
}
const Config::Sign* Config::Sign::get(int id) {
    return findById<Sign>(id);
}
const Config::Guide* Config::Guide::get(int id) {
    return findById<Guide>(id);
}

// Group lookups -------------------------------------------------------------------------------

const std::vector<const Config::HeroLevelUpCost*>& Config::HeroLevelUpCost::getGroup(int heroId) {
    return findGroup<HeroLevelUpCost>(std::to_string(heroId),
                                      [&](const HeroLevelUpCost& row) { return row.heroId == heroId; });
}

// The group is cached but the level is searched for on each call, so the cost grows with the
// number of levels of one hero, not with the whole table.
const Config::HeroLevelUpCost* Config::HeroLevelUpCost::getGroupItem(int heroId, int level) {
    return firstInGroup(getGroup(heroId), [&](const HeroLevelUpCost& row) { return row.level == level; });
}

const std::vector<const Config::Buff*>& Config::Buff::getGroup(int buffId) {
    return findGroup<Buff>(std::to_string(buffId), [&](const Buff& row) { return row.buffId == buffId; });
}

const Config::Buff* Config::Buff::getGroupItem(int buffId, int level) {
    return firstInGroup(getGroup(buffId), [&](const Buff& row) { return row.level == level; });
}

const std::vector<const Config::IslandLevel*>& Config::IslandLevel::getGroup(int islandId,
                                                                             std::string_view property) {
    // Both parts go into the key because the cache is shared by all islands and properties: island
    // 2 with "stall" is stored as "2_stall".
    std::string key = std::to_string(islandId) + "_" + std::string(property);
    return findGroup<IslandLevel>(
        key, [&](const IslandLevel& row) { return row.islandId == islandId && row.property == property; });
}

const Config::IslandLevel* Config::IslandLevel::getGroupItem(int islandId, std::string_view property,
                                                             int level) {
    return firstInGroup(getGroup(islandId, property),
                        [&](const IslandLevel& row) { return row.level == level; });
}

// Groups by island alone, so one group mixes the rows of different properties; getGroupItem then
// narrows it down by property.
const std::vector<const Config::Reset*>& Config::Reset::getGroup(int islandId) {
    return findGroup<Reset>(std::to_string(islandId),
                            [&](const Reset& row) { return row.islandId == islandId; });
}

const Config::Reset* Config::Reset::getGroupItem(int islandId, std::string_view property) {
    return firstInGroup(getGroup(islandId), [&](const Reset& row) { return row.property == property; });
}

const std::vector<const Config::BoatLevel*>& Config::BoatLevel::getGroup(std::string_view property) {
    // The view is copied into a string because the cache keeps its key longer than the caller's
    // text may live.
    return findGroup<BoatLevel>(std::string(property),
                                [&](const BoatLevel& row) { return row.property == property; });
}

const Config::BoatLevel* Config::BoatLevel::getGroupItem(std::string_view property, int level) {
    return firstInGroup(getGroup(property), [&](const BoatLevel& row) { return row.level == level; });
}

const std::vector<const Config::Shop*>& Config::Shop::getGroup(std::string_view needType) {
    return findGroup<Shop>(std::string(needType), [&](const Shop& row) { return row.needType == needType; });
}

const Config::Shop* Config::Shop::getGroupItem(std::string_view needType, std::string_view shopId) {
    return firstInGroup(getGroup(needType), [&](const Shop& row) { return row.shopId == shopId; });
}
