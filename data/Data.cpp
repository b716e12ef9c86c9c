/*
 * Keeps the player's records in memory, stores them as JSON, hands flagged saves to the cloud
 * sink, and answers what the player holds, can pay for or can level up. Most saves pass through
 * saveRecord: held while a SaveBatch is open, dropped when the text is unchanged, otherwise given
 * a raised counter, stored, copied when due and uploaded if asked. The records are shared static
 * state that callers may edit directly, so an edit reaches the store only through a save call.
 */
#include "data/Data.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "config/PropId.h"
#include "data/PlaceholderText.h"
#include "data/SeenTime.h"
#include "engine/platform/Log.h"
#include "framework/Events.h"
#include "framework/GameServices.h"

namespace {

// Owns the sink. It is empty until one is installed, so the save paths test it before uploading.
std::unique_ptr<CloudSaveSink>& cloudSink() {
    static std::unique_ptr<CloudSaveSink> sink;
    return sink;
}

/// The text of `record` with its save counter, the last member, raised by one. Rewrites the tail of
/// the text already made instead of serialising the whole record a second time.
template <class Record>
std::string withRaisedCounter(Record& record, std::string text) {
    // Built before the counter goes up, because it has to match the text already made. With the
    // counter at 7, {"a":1,"v":7} loses its tail "v":7} and gains "v":8}.
    const std::string oldTail = "\"v\":" + std::to_string(record.v) + "}";
    // The counter stays at the 32-bit maximum once there, since another increment would overflow.
    if (record.v < std::numeric_limits<std::int32_t>::max()) ++record.v;
    if (text.size() >= oldTail.size() &&
        text.compare(text.size() - oldTail.size(), oldTail.size(), oldTail) == 0) {
        text.resize(text.size() - oldTail.size());
        text += "\"v\":" + std::to_string(record.v) + "}";
        return text;
    }
    // Reached when the text does not end in the counter, for example after a member was added
    // behind it. This costs a second serialisation but still returns the raised value.
    return toJson(record);
}

// How far a record's last good copy may trail its live text, in milliseconds of the clock.
constexpr std::int64_t kGoodCopyEveryMs = 60'000;

/// When each record's good copy was last refreshed in this session.
std::map<std::string, std::int64_t, std::less<>>& goodCopyTimes() {
    static std::map<std::string, std::int64_t, std::less<>> times;
    return times;
}

/// Refreshes the last good copy on a record's first save of the session and then once a minute
/// (every save when `now`), from the text read back from the store.
template <class Record>
void keepGoodCopy(std::string_view key, bool now) {
    const std::int64_t at = GameServices::get().clock().nowMs();
    auto& times = goodCopyTimes();
    auto last = times.find(key);
    // The last test handles a clock that was set back: a reading of 50'000 against a noted 90'000
    // gives -40'000, which is below the limit, and without the test no copy would be made until
    // the clock caught up.
    if (!now && last != times.end() && at - last->second < kGoodCopyEveryMs && at >= last->second) return;
    // The time is noted only when the copy succeeded, so a failed one is tried again at the next
    // save.
    if (Data::recordStore().keepGoodCopy<Record>(key)) times[std::string(key)] = at;
}

/// Saves asked for while a SaveBatch is open, per record.
struct HeldSave {
    bool held = false;
    bool upload = false;
};
int& openBatches() {
    static int depth = 0;
    return depth;
}
template <class Record>
HeldSave& heldSaveOf() {
    // The template gives each record type its own slot.
    static HeldSave held;
    return held;
}
/// True when the save is held back for the batch to write.
template <class Record>
bool holdForBatch(bool saveToServer) {
    if (openBatches() == 0) return false;
    HeldSave& held = heldSaveOf<Record>();
    held.held = true;
    // Once set, the flag stays set until the batch writes, so a later local-only save cannot
    // cancel an upload asked for earlier.
    held.upload = held.upload || saveToServer;
    return true;
}
/// Takes a held save: whether there is one, and whether it uploads.
template <class Record>
bool takeHeldSave(bool& upload) {
    HeldSave& held = heldSaveOf<Record>();
    const bool was = held.held;
    upload = held.upload;
    // Emptied on taking, or the next batch would write this record again without being asked.
    held = {};
    return was;
}

/// Save with duplicate suppression: unchanged content writes and uploads nothing.
template <class Record>
void saveRecord(Record& record, std::string_view key, std::string& preSave, bool saveToServer,
                void (CloudSaveSink::*upload)(std::string_view)) {
    // Tested before serialising, so a held save costs almost nothing and the batch later writes
    // the record as it stands at that time.
    if (holdForBatch<Record>(saveToServer)) return;
    std::string text = toJson(record);
    if (text == preSave) return;
    // The remembered text carries the raised counter, as does the record. After a save from 7 to 8
    // both say 8, so an untouched record compares equal next time.
    preSave = withRaisedCounter(record, std::move(text));
    Data::recordStore().write(key, preSave);
    keepGoodCopy<Record>(key, false);
    if (saveToServer && upload && cloudSink()) (cloudSink().get()->*upload)(preSave);
}

bool isFragmentProp(int propId) {
    const Config::Prop* prop = Config::Prop::get(propId);
    return prop && prop->propType == enumName(PropType::Fragment);
}

template <class Pair>
bool pairCovered(const Pair& cost, double scale, double& shortfall) {
    shortfall = 0;
    double held = 0;
    // An id that heldAmount does not track counts as covered, so it never blocks a payment.
    if (!Data::heldAmount(cost.id, held)) return true;
    const double need = static_cast<double>(cost.num) * scale;
    if (need <= held) return true;
    // A cost of 100 at scale 1.5 with 120 held needs 150 and leaves a shortfall of 30.
    shortfall = need - held;
    return false;
}

template <class Pair>
bool listCovered(const std::vector<Pair>& costs, double scale, double& shortfall) {
    // Stops at the first pair that is not covered, so the shortfall is that pair's alone and not a
    // total.
    for (const Pair& cost : costs)
        if (!pairCovered(cost, scale, shortfall)) return false;
    shortfall = 0;
    return true;
}

}  // namespace

std::int64_t Data::nowMs() {
    return GameServices::get().clock().nowMs();
}

void Data::logBoundsChanges(const std::vector<std::string>& changes) {
    for (const std::string& line : changes) engine::Log::warning(line);
}

Data::SaveBatch::SaveBatch() {
    // Batches may nest; only the last one to close writes.
    ++openBatches();
}

Data::SaveBatch::~SaveBatch() {
    // The count must drop before the saves below: with it still above 0, holdForBatch would hold
    // them again and nothing would be written.
    if (--openBatches() > 0) return;
    bool upload = false;
    // Each takeHeldSave overwrites `upload`, so one record's flag does not carry over to the next.
    if (takeHeldSave<UserData>(upload)) saveUserData(upload);
    if (takeHeldSave<GameData>(upload)) saveGameData(upload);
    if (takeHeldSave<TaskData>(upload)) saveTaskData(upload);
    if (takeHeldSave<AdData>(upload)) saveAdData(upload);
    if (takeHeldSave<SignData>(upload)) saveSignData(upload);
    if (takeHeldSave<StatsData>(upload)) saveStatsData();
}

RecordStore Data::recordStore() {
    GameServices& services = GameServices::get();
    // Made anew on each call from the services in place at that moment; no store is kept between
    // calls.
    return RecordStore(services.settings(), services.clock());
}

void Data::saveUserData(bool saveToServer) {
    saveRecord(userData, CacheKeys::CacheKeys_UserData, preSaveData_UserData, saveToServer,
               &CloudSaveSink::saveUserData);
}

void Data::saveGameData(bool saveToServer) {
    saveRecord(gameData, CacheKeys::CacheKeys_GameData, preSaveData_GameData, saveToServer,
               &CloudSaveSink::saveGameData);
}

void Data::saveTaskData(bool saveToServer) {
    saveRecord(taskData, CacheKeys::CacheKeys_TaskData, preSaveData_TaskData, saveToServer,
               &CloudSaveSink::saveTaskData);
}

void Data::saveAdData(bool saveToServer) {
    saveRecord(adData, CacheKeys::CacheKeys_AdData, preSaveData_AdData, saveToServer,
               &CloudSaveSink::saveAdData);
}

void Data::saveSignData(bool saveToServer) {
    // Sign data does not use saveRecord: there is no comparison with the previous text and no
    // counter to raise, so each call outside a batch writes, and uploads if asked.
    if (holdForBatch<SignData>(saveToServer)) return;
    const std::string text = toJson(signData);
    recordStore().write(CacheKeys::CacheKeys_SignData, text);
    keepGoodCopy<SignData>(CacheKeys::CacheKeys_SignData, false);
    if (saveToServer && cloudSink()) cloudSink()->saveSignData(text);
}

void Data::saveStatsData() {
    // Statistics stay local: the flag is false and there is no upload method to call.
    saveRecord(statsData, CacheKeys::CacheKeys_StatsData, preSaveData_StatsData, false, nullptr);
}

void Data::updateActiveTm() {
    userData.activeTm = GameServices::get().clock().nowMs();
    // Passes on the stored reading instead of asking the clock again, so both hold the same time.
    SeenTime::observe(userData.activeTm);
    saveUserData(false);
}

void Data::flush() {
    GameServices::get().settings().flush();
}

void Data::installCloudSaveSink(std::unique_ptr<CloudSaveSink> sink) {
    // Destroys the sink installed before. Passing null turns uploads off.
    cloudSink() = std::move(sink);
}

void Data::keepGoodCopies() {
    // `true` skips the one-minute wait. Changes not yet saved are not in the copy, as it is made
    // from the stored text.
    keepGoodCopy<UserData>(CacheKeys::CacheKeys_UserData, true);
    keepGoodCopy<GameData>(CacheKeys::CacheKeys_GameData, true);
    keepGoodCopy<TaskData>(CacheKeys::CacheKeys_TaskData, true);
    keepGoodCopy<AdData>(CacheKeys::CacheKeys_AdData, true);
    keepGoodCopy<SignData>(CacheKeys::CacheKeys_SignData, true);
    keepGoodCopy<StatsData>(CacheKeys::CacheKeys_StatsData, true);
}

void Data::reset() {
    // With the times gone, the next save of each record refreshes its good copy at once.
    goodCopyTimes().clear();
    userData = {};
    gameData = {};
    taskData = {};
    adData = {};
    signData = {};
    statsData = {};
    runTimeData = {};
    adBuffData = {};
    // If these were kept, a new record that serialises to the last saved text would be taken for
    // unchanged and not written.
    preSaveData_UserData.clear();
    preSaveData_GameData.clear();
    preSaveData_TaskData.clear();
    preSaveData_AdData.clear();
    preSaveData_StatsData.clear();
}

bool Data::rollOverTaskDay(std::string_view today) {
    // Any difference starts a new day, an earlier date included. Nothing is saved here, unlike in
    // rollOverAdDay, so after true both taskData and userData still need a save.
    if (taskData.dayStr == today) return false;
    taskData.dayStr = std::string(today);
    taskData.dayTaskList.clear();
    taskData.dayDoneTaskList.clear();
    taskData.dayActive = 0;
    userData.dayAdNum = 0;
    userData.dayUseDiamond = 0;
    userData.dayLevelUpCount = 0;
    return true;
}

bool Data::rollOverAdDay(std::string_view today) {
    if (adData.dayStr == today) return false;
    adData.dayStr = std::string(today);
    adData.adCountList.clear();
    saveAdData(true);
    return true;
}

void Data::addTaskDayActive(int num) {
    // Added in 64 bits and then clamped, so 2'147'483'640 plus 10 stops at 2'147'483'647 instead
    // of wrapping.
    const std::int64_t sum = std::int64_t{taskData.dayActive} + num;
    taskData.dayActive = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // The new total is in place before the event goes out, so listeners can read it from taskData.
    Events::trig_Changed_dayActive();
    saveTaskData(false);
}

// The pointer leads into the live list: edits reach the record directly, and it must not be kept
// across changes to that list.
IslandData* Data::getIslandData(int islandId) {
    for (IslandData& island : gameData.islandList)
        if (island.id == islandId) return &island;
    return nullptr;
}

HeroData* Data::getHeroDataWithHeroId(int heroId) {
    for (HeroData& hero : gameData.heroList)
        if (hero.id == heroId) return &hero;
    return nullptr;
}

// Answers the first hero in list order with this id; HeroData::kWharf works here as well as an
// island's id.
HeroData* Data::getHeroDataWithIslandId(int islandId) {
    for (HeroData& hero : gameData.heroList)
        if (hero.islandId == islandId) return &hero;
    return nullptr;
}

bool Data::heldAmount(int propId, double& held) {
    // Coin and diamond have no row in the Prop table, so the fragment test further down would not
    // recognise them.
    if (propId == PropId::kCoin) {
        held = gameData.coin;
        return true;
    }
    if (propId == PropId::kDiamond) {
        held = gameData.diamond;
        return true;
    }
    if (isFragmentProp(propId)) {
        held = getFragmentNum(propId);
        return true;
    }
    // `held` is left untouched here, so callers must look at the result before reading it.
    return false;
}

// An empty list counts as covered.
bool Data::isCostsEnough(const std::vector<Config::IdNum_Double>& costs, double costScale) {
    double shortfall = 0;
    return listCovered(costs, costScale, shortfall);
}
bool Data::isCostsEnough(const std::vector<Config::IdNum>& costs, double costScale) {
    double shortfall = 0;
    return listCovered(costs, costScale, shortfall);
}
bool Data::isCostsEnough(const Config::IdNum_Double& cost, double costScale) {
    double shortfall = 0;
    return pairCovered(cost, costScale, shortfall);
}
bool Data::isCostsEnough(const Config::IdNum& cost, double costScale) {
    double shortfall = 0;
    return pairCovered(cost, costScale, shortfall);
}

// Answers 0 when everything is covered, otherwise the gap of the first uncovered entry. Costs of
// 100 coin and 50 diamonds at scale 1, with 80 and 10 held, give 20.
double Data::isCostsEnoughNum(const std::vector<Config::IdNum_Double>& costs, double costScale) {
    double shortfall = 0;
    listCovered(costs, costScale, shortfall);
    return shortfall;
}
double Data::isCostsEnoughNum(const std::vector<Config::IdNum>& costs, double costScale) {
    double shortfall = 0;
    listCovered(costs, costScale, shortfall);
    return shortfall;
}
double Data::isCostsEnoughNum(const Config::IdNum_Double& cost, double costScale) {
    double shortfall = 0;
    pairCovered(cost, costScale, shortfall);
    return shortfall;
}
double Data::isCostsEnoughNum(const Config::IdNum& cost, double costScale) {
    double shortfall = 0;
    pairCovered(cost, costScale, shortfall);
    return shortfall;
}

int Data::getFragmentNum(int propId) {
    for (const Fragment& stack : gameData.heroFragmentList)
        if (stack.propId == propId) return stack.num;
    // No stack and an empty stack look the same to callers.
    return 0;
}

int Data::getFragmentNumByHeroId(int heroId) {
    const Config::Hero* hero = Config::Hero::get(heroId);
    return hero ? getFragmentNum(hero->fragment) : 0;
}

bool Data::isHeroCanActive(int heroId) {
    // The level 1 row holds the price of activation. Whether the hero is already owned is not
    // checked here.
    const Config::HeroLevelUpCost* row = Config::HeroLevelUpCost::getGroupItem(heroId, 1);
    return row && isCostsEnough(row->costs, 1);
}

bool Data::isHeroCanLevelUp(const HeroData& hero) {
    // The number of rows serves as the highest level, which relies on one row per level starting
    // at 1. With 10 rows a level 10 hero is refused and a level 9 hero is tested against row 10.
    const int maxLevel = static_cast<int>(Config::HeroLevelUpCost::getGroup(hero.id).size());
    if (hero.level >= maxLevel) return false;
    const Config::HeroLevelUpCost* row = Config::HeroLevelUpCost::getGroupItem(hero.id, hero.level + 1);
    return row && isCostsEnough(row->costs, 1);
}

bool Data::isIslandPropertyCanLevelUp(int islandId, IslandProperty property, int level) {
    const Config::IslandLevel* row = Config::IslandLevel::getGroupItem(islandId, enumName(property), level);
    const IslandData* island = getIslandData(islandId);
    if (!row || !island) return false;
    // Each limit is met by an equal level. Only limits are tested here; the cost needs its own
    // check.
    return island->treeNumLv >= row->limit_treeNum && island->fruitPriceLv >= row->limit_fruitPrice &&
           island->workerNumLv >= row->limit_workerNum && island->stallLv >= row->limit_stall &&
           gameData.level >= row->limit_userLevel;
}

bool Data::isBoatLevelUpPassLimit(BoatProperty property, int lv) {
    const Config::BoatLevel* row = Config::BoatLevel::getGroupItem(enumName(property), lv);
    if (!row) return false;
    // These are the four limits getBoatLevelUpLimitDesc explains. Change both together, or a
    // refused upgrade may come without a reason.
    return gameData.boatSpeedLv >= row->limit_boatLevel && gameData.boatmanNumLv >= row->limit_boatmanNum &&
           gameData.boatNum >= row->limit_boatNum && gameData.level >= row->limit_userLevel;
}

std::string Data::getBoatLevelUpLimitDesc(BoatProperty property, int lv) {
    const Config::BoatLevel* row = Config::BoatLevel::getGroupItem(enumName(property), lv);
    // An empty text can mean no row for this level or no limit in the way; isBoatLevelUpPassLimit
    // tells them apart, with false for the first and true for the second.
    if (!row) return {};
    const Config::Language& texts = Config::Language::data();
    // Only the first unmet limit is reported: if boat level and user level both fall short, the
    // player reads about the boat level.
    if (gameData.boatSpeedLv < row->limit_boatLevel)
        return fillPlaceholder0(texts.levelUpLimit_tip_boatLv, row->limit_boatLevel);
    if (gameData.boatmanNumLv < row->limit_boatmanNum)
        return fillPlaceholder0(texts.levelUpLimit_tip_baotmanNumLv, row->limit_boatmanNum);
    if (gameData.boatNum < row->limit_boatNum)
        return fillPlaceholder0(texts.levelUpLimit_tip_boatNum, row->limit_boatNum);
    if (gameData.level < row->limit_userLevel)
        return fillPlaceholder0(texts.levelUpLimit_tip_UserLv, row->limit_userLevel);
    return {};
}
