#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/Config.h"
#include "data/AdBuffData.h"
#include "data/AdData.h"
#include "data/CloudSaveSink.h"
#include "data/DataEnums.h"
#include "data/GameData.h"
#include "data/RecordStore.h"
#include "data/RunTimeData.h"
#include "data/SaveBounds.h"
#include "data/SignData.h"
#include "data/StatsData.h"
#include "data/TaskData.h"
#include "data/UserData.h"

/// The single store of the player's records, their saving and the lookups every layer needs.
///
/// Saving writes through to the injected settings store (GameServices) on every changed save; the
/// store batches its disk writes in transactions on its own thread, so a save costs the main thread a
/// serialisation and a copy, and a kill loses at most the store's last batch. Unchanged records are
/// never written (the text is compared with the last one written). See RecordStore for how unreadable
/// stored texts are handled.
///
/// Lookups return a pointer into the record lists for immediate use; it is invalidated by the next
/// change of that list, so never keep it.
class Data {
  public:
    static inline UserData userData;
    static inline GameData gameData;
    static inline TaskData taskData;
    static inline AdData adData;
    static inline SignData signData;
    static inline StatsData statsData;
    static inline RunTimeData runTimeData;
    static inline AdBuffData adBuffData;

    static inline std::string preSaveData_UserData;
    static inline std::string preSaveData_GameData;
    static inline std::string preSaveData_TaskData;
    static inline std::string preSaveData_AdData;
    static inline std::string preSaveData_StatsData;

    // ---- saving ----
    /// While one is open, saves of the records are held back; when the outermost closes, each record
    /// saved meanwhile is written once (uploaded when any of its saves asked for it). For one game
    /// action that changes a record several times (a sale pays coin and experience): the write-path
    /// guarantees hold for the action as a whole, at one serialisation instead of one per change.
    class SaveBatch {
      public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };
    static void saveUserData(bool saveToServer);
    static void saveGameData(bool saveToServer);
    static void saveTaskData(bool saveToServer);
    static void saveAdData(bool saveToServer);
    /// No duplicate suppression and no counter: the sign-in record is small and saved rarely.
    static void saveSignData(bool saveToServer);
    /// The statistics record, locally only, with duplicate suppression.
    static void saveStatsData();
    /// Stamps the activity time and saves the user record locally (never uploaded).
    static void updateActiveTm();
    /// Asks the settings store to make everything saved so far durable (pause, quit).
    static void flush();
    /// Makes every record's stored text its last good copy where it reads back (a clean exit).
    static void keepGoodCopies();

    /// Loads a record stored under `key` the robust way (RecordStore); false when nothing usable was
    /// stored and the caller should create a new record. A loaded record is kept within the
    /// configuration (SaveBounds), one warning per change. For the task and sign-in boot steps as well.
    template <class Record>
    static bool loadRecord(std::string_view key, Record& out);

    /// Hands flagged saves to the cloud save from now on; nullptr goes back to local only.
    static void installCloudSaveSink(std::unique_ptr<CloudSaveSink> sink);

    /// Back to the state of a fresh start: default records, empty last-written texts. For tests and
    /// for starting the game again inside one process.
    static void reset();

    // ---- daily rollover ----
    /// The task side of a new day: when `taskData.dayStr` is not `today`, moves it to today, clears
    /// the daily task lists and activity, and zeroes the user's three daily counters (no event, no
    /// save: the task refresh saves the task record, the user record carries the zeros to its next
    /// save). Returns whether a new day began. The task refresh calls it first.
    static bool rollOverTaskDay(std::string_view today);
    /// The boost counters' new day: clears the counts and saves them with upload. Returns whether a
    /// new day began. Runs in the boot and before every read or update of a boost counter.
    static bool rollOverAdDay(std::string_view today);
    /// Adds daily activity points (a reward of an "Active" prop): fires `Changed_dayActive` and saves
    /// the task record locally.
    static void addTaskDayActive(int num);

    // ---- lookups ----
    static IslandData* getIslandData(int islandId);
    static HeroData* getHeroDataWithHeroId(int heroId);
    /// 0 asks for the wharf's hero, -1 for the first hero placed nowhere.
    static HeroData* getHeroDataWithIslandId(int islandId);

    // ---- cost checks (amount x scale compared unrounded with what the player holds) ----
    static bool isCostsEnough(const std::vector<Config::IdNum_Double>& costs, double costScale = 1);
    static bool isCostsEnough(const std::vector<Config::IdNum>& costs, double costScale = 1);
    static bool isCostsEnough(const Config::IdNum_Double& cost, double costScale = 1);
    static bool isCostsEnough(const Config::IdNum& cost, double costScale = 1);
    /// The shortfall of the first uncovered pair, in list order; 0 when everything is covered.
    static double isCostsEnoughNum(const std::vector<Config::IdNum_Double>& costs, double costScale = 1);
    static double isCostsEnoughNum(const std::vector<Config::IdNum>& costs, double costScale = 1);
    static double isCostsEnoughNum(const Config::IdNum_Double& cost, double costScale = 1);
    static double isCostsEnoughNum(const Config::IdNum& cost, double costScale = 1);

    static int getFragmentNum(int propId);
    static int getFragmentNumByHeroId(int heroId);

    // ---- hero checks ----
    static bool isHeroCanActive(int heroId);
    static bool isHeroCanLevelUp(const HeroData& hero);

    // ---- upgrade limits ----
    static bool isIslandPropertyCanLevelUp(int islandId, IslandProperty property, int level);
    static bool isBoatLevelUpPassLimit(BoatProperty property, int lv);
    static std::string getBoatLevelUpLimitDesc(BoatProperty property, int lv);

    /// What the player holds of a prop id that costs can name (coin, diamonds, fragments), or none for
    /// props that are never paid (their cost pairs count as covered).
    static bool heldAmount(int propId, double& held);

    /// The robust record storage over the installed settings store.
    static RecordStore recordStore();

  private:
    static std::int64_t nowMs();
    static void logBoundsChanges(const std::vector<std::string>& changes);
};

template <class Record>
bool Data::loadRecord(std::string_view key, Record& out) {
    const RecordStore::Outcome outcome = recordStore().load(key, out);
    if (outcome != RecordStore::Outcome::Loaded && outcome != RecordStore::Outcome::Restored) return false;
    SaveBounds::Changes changes;
    SaveBounds::clampRecord(key, out, nowMs(), changes);
    logBoundsChanges(changes);
    return true;
}
