/*
 * Fills the live records in Data while the game boots: a step loads its stored record into a
 * local, falls back to a fresh or rebuilt one, puts the result into Data and ends with Complete().
 * The user step has to run before the others, because the game step reads the user's guide to
 * decide whether the tutorial starts again, and the task refresh may zero counters in the user
 * record. The installer at the end registers the steps and the hooks that carry on during play,
 * stamping activity, adding up play time and saving on request.
 */
#include "data/DataBootSteps.h"

#include <cctype>

#include "config/Config.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "data/GuideStep.h"
#include "data/StatsDataCtrl.h"
#include "data/TaskDataCtrl.h"
#include "data/TaskDataExt.h"
#include "data/UserDataCtrl.h"
#include "data/UserRecordRebuild.h"
#include "engine/platform/Log.h"
#include "framework/GameServices.h"
#include "framework/MainLoop.h"
#include "framework/SceneGameIndex.h"

namespace {

// Shared by both repeating actions of the CheckOffline completion, the activity stamp and the
// statistics save.
constexpr float kActiveTimeStampSeconds = 10;

std::int64_t now() {
    return GameServices::get().clock().nowMs();
}
std::string today() {
    return GameServices::get().clock().todayText();
}

void createUserData() {
    UserData record;
    // One now() call feeds all three times, so a new player starts with no gap between
    // registration and last activity.
    record.regTm = record.activeTm = record.offlineTm = now();
    // An empty language makes chooseLanguage, later in the same step, take the one of the system.
    record.lang.clear();
    Data::userData = record;
    Data::saveUserData(true);
}

/// The user record was lost but the game record survived: the same player, rebuilt from it.
void rebuildUserData(const GameData& game) {
    engine::SettingsStore& store = GameServices::get().settings();
    const auto regTm = UserRecordRebuild::knownRegTm(store, now());
    Data::userData = UserRecordRebuild::rebuild(game, regTm, now());
    // The rebuild branch of InitUserData does not pass through SetLoginDate, so today is written
    // here; otherwise the next start on the same day would count as a new day and clear the daily
    // counters.
    Data::userData.loginDate = today();
    engine::Log::warning(
        "Saved record " + std::string(CacheKeys::CacheKeys_UserData) +
        " was lost; rebuilt from the game record (" +
        (GuideStep::mainRunning(Data::userData.guide) ? "tutorial not finished" : "tutorial finished") +
        ", " + (regTm ? "registration time kept" : "registration time unknown, taken as now") + ")");
    Data::saveUserData(true);
}

void chooseLanguage() {
    UserData& user = Data::userData;
    // A text of two or more characters counts as a choice already made and is kept. For an empty
    // one, a system locale of "zh-TW" gives "zh" and "fr" gives "en"; without the hook the system
    // text is empty, which also ends in "en".
    if (user.lang.size() <= 1) {
        const std::string system = DataHooks::systemLanguage ? DataHooks::systemLanguage() : std::string();
        user.lang = isChineseLanguage(system) ? "zh" : "en";
    }
    engine::Log::info("========================language<" + user.lang + ">===============");
    Config::Language::use(user.lang);  // Chinese for "zh", English for anything else
}

GameData newGameData() {
    GameData record;
    IslandData first;
    // The first island of the table rather than the wharf's id 0, should a finished tutorial keep it.
    if (!Config::data->Island.empty()) first.id = Config::data->Island.front().id;
    record.islandList.push_back(first);
    record.coin = Config::Const::data().startCoinNum;
    // The first skin is both owned and worn, so currentSkin is found in skinList; with an empty
    // table both keep their defaults.
    if (!Config::data->Skin.empty()) {
        record.skinList.push_back(Config::data->Skin.front().id);
        record.currentSkin = Config::data->Skin.front().id;
    }
    return record;
}

}  // namespace

// The third character must not be a letter, so "zh", "ZH_cn" and "zh-Hans" match while a longer
// word such as "zho" does not. The casts matter because tolower and isalpha are undefined for
// negative char values.
bool isChineseLanguage(std::string_view locale) {
    return locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == 'z' &&
           std::tolower(static_cast<unsigned char>(locale[1])) == 'h' &&
           (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2])));
}

void InitUserData::onStart() {
    UserData loaded;
    if (Data::loadRecord(CacheKeys::CacheKeys_UserData, loaded)) {
        Data::userData = loaded;
        // The first start of a calendar day begins the day's counters afresh, whether or not the
        // task refresh runs today.
        if (loaded.loginDate != today()) {
            Data::userData.dayAdNum = 0;
            Data::userData.dayUseDiamond = 0;
            Data::userData.dayLevelUpCount = 0;
        }
        UserDataCtrl::SetLoginDate(today());
    } else if (auto game = UserRecordRebuild::readableGameRecord(GameServices::get().settings())) {
        rebuildUserData(*game);
    } else {
        createUserData();
    }
    StatsDataCtrl::load(today());
    chooseLanguage();
    Complete();
}

void InitGameData::onStart() {
    GameData loaded;
    // `loaded` is used only when loadRecord returns true, so whatever a failed load left in it
    // cannot reach the live record.
    Data::gameData = Data::loadRecord(CacheKeys::CacheKeys_GameData, loaded) ? loaded : newGameData();
    // Depends on InitUserData having filled the user record. Clearing the list also drops the
    // island that newGameData has just added, while skins and the other fields of a loaded record
    // stay.
    if (GuideStep::mainRunning(Data::userData.guide)) {
        Data::gameData.islandList.clear();
        Data::gameData.coin = Config::Const::data().startCoinNum;
        Data::userData.guide = GuideStep::kFirst;
    }
    if (DataHooks::refreshHomeScreen) DataHooks::refreshHomeScreen();
    Complete();
}

void InitTaskData::onStart() {
    TaskData loaded;
    Data::taskData = Data::loadRecord(CacheKeys::CacheKeys_TaskData, loaded) ? loaded : TaskData{};
    TaskDataExt::clearSeen();
    TaskDataCtrl::refreshTask();
    if (DataHooks::updateTaskRed) DataHooks::updateTaskRed();
    Complete();
}

void InitAdData::onStart() {
    AdData loaded;
    Data::adData = Data::loadRecord(CacheKeys::CacheKeys_AdData, loaded) ? loaded : AdData{};
    // The hook takes the place of the direct call; without one, the counters are still moved to
    // today before the step completes.
    if (DataHooks::refreshAd)
        DataHooks::refreshAd();
    else
        Data::rollOverAdDay(today());
    Data::adBuffData = AdBuffData{};
    Complete();
}

void installDataBootSteps(SceneGameIndex& index) {
    index.installStep<InitUserData>("InitUserData");
    index.installStep<InitGameData>("InitGameData");
    index.installStep<InitTaskData>("InitTaskData");
    index.installStep<InitAdData>("InitAdData");
    // The offline check stamps the active time last in the boot; from then on play keeps it fresh.
    index.installCompletion("CheckOffline", [] {
        MainLoop::addLoopAction(MainLoop::Action(&Data::updateActiveTm), kActiveTimeStampSeconds,
                                kActiveTimeStampSeconds);
        // today() is asked on each run rather than captured once, so a day that begins during play
        // is noted too.
        MainLoop::addLoopAction(MainLoop::Action([] {
                                    StatsDataCtrl::noteDay(today());
                                    StatsDataCtrl::save();
                                }),
                                kActiveTimeStampSeconds, kActiveTimeStampSeconds);
    });
    index.hooks.addGameTime = [](float dt) {
        Data::runTimeData.gameTm += dt;
        StatsDataCtrl::addPlayTime(dt);
    };
    index.hooks.saveUserDataLocally = [] {
        // The order matters: flush makes durable only what was saved before it, so both saves come
        // first.
        Data::saveUserData(false);
        StatsDataCtrl::save();
        // The system may end a backgrounded game without warning: make what is saved durable now.
        Data::flush();
    };
}
