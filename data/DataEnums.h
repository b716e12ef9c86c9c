/*
 * Defines the enums of the data model, the text tables that tie their members to names, and the
 * keys under which records are stored. Next to each enum stands an enumEntries overload, picked by
 * the type of its unnamed argument, whose value is not used. enumName and parseEnum hand the work
 * to ExtEnum, so callers can go from member to text and back without knowing the tables. A new
 * member therefore needs two edits, one in the enum and one in its table, and the compiler does
 * not complain when the second is forgotten.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "framework/ExtEnum.h"

// Enums of the data model. Configuration texts name members by these exact names (case included):
// `enumName(BuffType::boatCd)` is "boatCd", `parseEnum<BuffType>("boatCd")` the member (ExtEnum works too).

enum class HeroQuality {
    // Numbering starts at 1, so a value-initialised HeroQuality, which is 0, matches no member.
    Low = 1,
    Normal = 2,
    High = 3,
};
// The array's length is deduced from the entries, so adding a line is enough and there is no count
// to keep in step.
constexpr auto enumEntries(HeroQuality) {
    return std::array{
        EnumEntry<HeroQuality>{"Low", HeroQuality::Low},
        EnumEntry<HeroQuality>{"Normal", HeroQuality::Normal},
        EnumEntry<HeroQuality>{"High", HeroQuality::High},
    };
}

enum class PropType {
    Money = 1,
    Fragment = 2,
    Skin = 3,
    Hero = 4,
    // Rewards of this type are paid as daily activity points, through Data::addTaskDayActive.
    Active = 5,
};
constexpr auto enumEntries(PropType) {
    return std::array{
        EnumEntry<PropType>{"Money", PropType::Money},   EnumEntry<PropType>{"Fragment", PropType::Fragment},
        EnumEntry<PropType>{"Skin", PropType::Skin},     EnumEntry<PropType>{"Hero", PropType::Hero},
        EnumEntry<PropType>{"Active", PropType::Active},
    };
}

enum class PropQuality {
    // Starts at 4 and has lower-case names, unlike HeroQuality; a number of one quality enum must
    // not be cast to the other, as 3 is High there and nothing here.
    purple = 4,
    orange = 5,
    red = 6,
};
constexpr auto enumEntries(PropQuality) {
    return std::array{
        EnumEntry<PropQuality>{"purple", PropQuality::purple},
        EnumEntry<PropQuality>{"orange", PropQuality::orange},
        EnumEntry<PropQuality>{"red", PropQuality::red},
    };
}

// The property that Data::isIslandPropertyCanLevelUp checks. Some names return in other enums with
// other numbers: treeNum is 1 here but 4 in TaskNeedType, and workerNum is 3 here but 5 there.
enum class IslandProperty {
    treeNum = 1,
    fruitPrice = 2,
    workerNum = 3,
    stall = 4,
};
constexpr auto enumEntries(IslandProperty) {
    return std::array{
        EnumEntry<IslandProperty>{"treeNum", IslandProperty::treeNum},
        EnumEntry<IslandProperty>{"fruitPrice", IslandProperty::fruitPrice},
        EnumEntry<IslandProperty>{"workerNum", IslandProperty::workerNum},
        EnumEntry<IslandProperty>{"stall", IslandProperty::stall},
    };
}

// The property that the boat limit checks in Data take. All three names also occur in BuffType
// with different numbers: boatSpeed is 1 here and 8 there, boatmanNum 2 and 12, boatmanSpeed 3 and
// 9. Convert between the two by name, not by casting the number.
enum class BoatProperty {
    boatSpeed = 1,
    boatmanNum = 2,
    boatmanSpeed = 3,
};
constexpr auto enumEntries(BoatProperty) {
    return std::array{
        EnumEntry<BoatProperty>{"boatSpeed", BoatProperty::boatSpeed},
        EnumEntry<BoatProperty>{"boatmanNum", BoatProperty::boatmanNum},
        EnumEntry<BoatProperty>{"boatmanSpeed", BoatProperty::boatmanSpeed},
    };
}

// The same text can give different members depending on the enum asked for: "boatSpeed" parsed as
// BuffType is 8, parsed as BoatProperty it is 1. Only fruitPrice happens to have the same number,
// 2, here and in IslandProperty.
enum class BuffType {
    fruitNum = 1,
    fruitPrice = 2,
    fruitGrowupSpeed = 3,
    manSpeed = 4,
    manHitNum = 5,
    sellRatePriceScale = 6,
    intervalAward = 7,
    boatSpeed = 8,
    boatmanSpeed = 9,
    boxPrice = 10,
    boatCd = 11,
    boatmanNum = 12,
    sellRateAward = 13,
};
constexpr auto enumEntries(BuffType) {
    return std::array{
        EnumEntry<BuffType>{"fruitNum", BuffType::fruitNum},
        EnumEntry<BuffType>{"fruitPrice", BuffType::fruitPrice},
        EnumEntry<BuffType>{"fruitGrowupSpeed", BuffType::fruitGrowupSpeed},
        EnumEntry<BuffType>{"manSpeed", BuffType::manSpeed},
        EnumEntry<BuffType>{"manHitNum", BuffType::manHitNum},
        EnumEntry<BuffType>{"sellRatePriceScale", BuffType::sellRatePriceScale},
        EnumEntry<BuffType>{"intervalAward", BuffType::intervalAward},
        EnumEntry<BuffType>{"boatSpeed", BuffType::boatSpeed},
        EnumEntry<BuffType>{"boatmanSpeed", BuffType::boatmanSpeed},
        EnumEntry<BuffType>{"boxPrice", BuffType::boxPrice},
        EnumEntry<BuffType>{"boatCd", BuffType::boatCd},
        EnumEntry<BuffType>{"boatmanNum", BuffType::boatmanNum},
        EnumEntry<BuffType>{"sellRateAward", BuffType::sellRateAward},
    };
}

// Moving is 0, so a value-initialised state is a real one and cannot stand for "not set".
enum class BoatState {
    Moving = 0,
    Cd = 1,
    Waiting = 2,
};
constexpr auto enumEntries(BoatState) {
    return std::array{
        EnumEntry<BoatState>{"Moving", BoatState::Moving},
        EnumEntry<BoatState>{"Cd", BoatState::Cd},
        EnumEntry<BoatState>{"Waiting", BoatState::Waiting},
    };
}

// These names begin in lower case, so "moving" belongs to this enum and "Moving" to BoatState,
// although both have the value 0.
enum class WorkerState {
    moving = 0,
    hit = 1,
    pick = 2,
    put = 3,
};
constexpr auto enumEntries(WorkerState) {
    return std::array{
        EnumEntry<WorkerState>{"moving", WorkerState::moving},
        EnumEntry<WorkerState>{"hit", WorkerState::hit},
        EnumEntry<WorkerState>{"pick", WorkerState::pick},
        EnumEntry<WorkerState>{"put", WorkerState::put},
    };
}

// The order Front, Back, Left, Right is repeated by the walking groups of BoatmanAction.
enum class WorkerMoveFace {
    Front = 0,
    Back = 1,
    Left = 2,
    Right = 3,
};
constexpr auto enumEntries(WorkerMoveFace) {
    return std::array{
        EnumEntry<WorkerMoveFace>{"Front", WorkerMoveFace::Front},
        EnumEntry<WorkerMoveFace>{"Back", WorkerMoveFace::Back},
        EnumEntry<WorkerMoveFace>{"Left", WorkerMoveFace::Left},
        EnumEntry<WorkerMoveFace>{"Right", WorkerMoveFace::Right},
    };
}

// Walking, carrying and running each come in four directions, in the order of WorkerMoveFace, so a
// group is its first value plus the face: Left is 2, which gives MoveLeft 2, MoveLeft_Box 6 + 2 =
// 8 and RunLeft 10 + 2 = 12. Taking and idling exist only for Back and Right, so the same sum does
// not work for them. Inserting a member inside a group would break the pattern.
enum class BoatmanAction {
    MoveFront = 0,
    MoveBack = 1,
    MoveLeft = 2,
    MoveRight = 3,
    TakeBack = 4,
    TakeRight = 5,
    MoveFront_Box = 6,
    MoveBack_Box = 7,
    MoveLeft_Box = 8,
    MoveRight_Box = 9,
    RunFront = 10,
    RunBack = 11,
    RunLeft = 12,
    RunRight = 13,
    IdleBack = 14,
    IdleRight = 15,
};
constexpr auto enumEntries(BoatmanAction) {
    return std::array{
        EnumEntry<BoatmanAction>{"MoveFront", BoatmanAction::MoveFront},
        EnumEntry<BoatmanAction>{"MoveBack", BoatmanAction::MoveBack},
        EnumEntry<BoatmanAction>{"MoveLeft", BoatmanAction::MoveLeft},
        EnumEntry<BoatmanAction>{"MoveRight", BoatmanAction::MoveRight},
        EnumEntry<BoatmanAction>{"TakeBack", BoatmanAction::TakeBack},
        EnumEntry<BoatmanAction>{"TakeRight", BoatmanAction::TakeRight},
        EnumEntry<BoatmanAction>{"MoveFront_Box", BoatmanAction::MoveFront_Box},
        EnumEntry<BoatmanAction>{"MoveBack_Box", BoatmanAction::MoveBack_Box},
        EnumEntry<BoatmanAction>{"MoveLeft_Box", BoatmanAction::MoveLeft_Box},
        EnumEntry<BoatmanAction>{"MoveRight_Box", BoatmanAction::MoveRight_Box},
        EnumEntry<BoatmanAction>{"RunFront", BoatmanAction::RunFront},
        EnumEntry<BoatmanAction>{"RunBack", BoatmanAction::RunBack},
        EnumEntry<BoatmanAction>{"RunLeft", BoatmanAction::RunLeft},
        EnumEntry<BoatmanAction>{"RunRight", BoatmanAction::RunRight},
        EnumEntry<BoatmanAction>{"IdleBack", BoatmanAction::IdleBack},
        EnumEntry<BoatmanAction>{"IdleRight", BoatmanAction::IdleRight},
    };
}

// Main is 0, so a value-initialised TaskType is a main task.
enum class TaskType {
    Main = 0,
    Day = 1,
};
constexpr auto enumEntries(TaskType) {
    return std::array{
        EnumEntry<TaskType>{"Main", TaskType::Main},
        EnumEntry<TaskType>{"Day", TaskType::Day},
    };
}

// Values jump from 13 to 16, so the numbers cannot serve as indexes into the table below, nor can
// a loop count through them. dayAdNum, for example, is 16 but stands at index 14.
enum class TaskNeedType {
    UserLv = 0,
    islandNum = 1,
    islandOpen = 2,
    stallLv = 3,
    treeNum = 4,
    workerNum = 5,
    boatNum = 6,
    skinNum = 7,
    getSkin = 8,
    boatmanNum = 9,
    heroNum = 10,
    heroLv = 11,
    employeeNum = 12,
    dayUseDiamond = 13,
    dayAdNum = 16,
    // The matching counter in the user record is spelled dayLevelUpCount, so the two are not
    // linked by name.
    dayLevelUpNum = 17,
    dayActiveValue = 18,
};
constexpr auto enumEntries(TaskNeedType) {
    return std::array{
        EnumEntry<TaskNeedType>{"UserLv", TaskNeedType::UserLv},
        EnumEntry<TaskNeedType>{"islandNum", TaskNeedType::islandNum},
        EnumEntry<TaskNeedType>{"islandOpen", TaskNeedType::islandOpen},
        EnumEntry<TaskNeedType>{"stallLv", TaskNeedType::stallLv},
        EnumEntry<TaskNeedType>{"treeNum", TaskNeedType::treeNum},
        EnumEntry<TaskNeedType>{"workerNum", TaskNeedType::workerNum},
        EnumEntry<TaskNeedType>{"boatNum", TaskNeedType::boatNum},
        EnumEntry<TaskNeedType>{"skinNum", TaskNeedType::skinNum},
        EnumEntry<TaskNeedType>{"getSkin", TaskNeedType::getSkin},
        EnumEntry<TaskNeedType>{"boatmanNum", TaskNeedType::boatmanNum},
        EnumEntry<TaskNeedType>{"heroNum", TaskNeedType::heroNum},
        EnumEntry<TaskNeedType>{"heroLv", TaskNeedType::heroLv},
        EnumEntry<TaskNeedType>{"employeeNum", TaskNeedType::employeeNum},
        EnumEntry<TaskNeedType>{"dayUseDiamond", TaskNeedType::dayUseDiamond},
        EnumEntry<TaskNeedType>{"dayAdNum", TaskNeedType::dayAdNum},
        EnumEntry<TaskNeedType>{"dayLevelUpNum", TaskNeedType::dayLevelUpNum},
        EnumEntry<TaskNeedType>{"dayActiveValue", TaskNeedType::dayActiveValue},
    };
}

// None is the last value, 10, and not 0; a value-initialised GetWay means Cost, so "no way" has to
// be set explicitly.
enum class GetWay {
    Cost = 0,
    Task = 1,
    Achievement = 2,
    Shop = 3,
    Shop_mid = 4,
    Shop_bottom = 5,
    IslandLevelUp = 6,
    BoatLevelUp = 7,
    HeroSend = 8,
    Skin = 9,
    None = 10,
};
constexpr auto enumEntries(GetWay) {
    return std::array{
        EnumEntry<GetWay>{"Cost", GetWay::Cost},
        EnumEntry<GetWay>{"Task", GetWay::Task},
        EnumEntry<GetWay>{"Achievement", GetWay::Achievement},
        EnumEntry<GetWay>{"Shop", GetWay::Shop},
        EnumEntry<GetWay>{"Shop_mid", GetWay::Shop_mid},
        EnumEntry<GetWay>{"Shop_bottom", GetWay::Shop_bottom},
        EnumEntry<GetWay>{"IslandLevelUp", GetWay::IslandLevelUp},
        EnumEntry<GetWay>{"BoatLevelUp", GetWay::BoatLevelUp},
        EnumEntry<GetWay>{"HeroSend", GetWay::HeroSend},
        EnumEntry<GetWay>{"Skin", GetWay::Skin},
        EnumEntry<GetWay>{"None", GetWay::None},
    };
}

// The 10 at the end of DiamondHeroBox10 is part of its name: its id is 11, while id 10 is
// DiamondHeroBox.
enum class ShopIds {
    AdRandomHeroBox = 8,
    AdDiamondBox = 9,
    DiamondHeroBox = 10,
    DiamondHeroBox10 = 11,
};
constexpr auto enumEntries(ShopIds) {
    return std::array{
        EnumEntry<ShopIds>{"AdRandomHeroBox", ShopIds::AdRandomHeroBox},
        EnumEntry<ShopIds>{"AdDiamondBox", ShopIds::AdDiamondBox},
        EnumEntry<ShopIds>{"DiamondHeroBox", ShopIds::DiamondHeroBox},
        EnumEntry<ShopIds>{"DiamondHeroBox10", ShopIds::DiamondHeroBox10},
    };
}

// ad is 0, so a value-initialised cost type reads as paid by ad, not by diamonds.
enum class ShopCostType {
    ad = 0,
    diamond = 1,
};
constexpr auto enumEntries(ShopCostType) {
    return std::array{
        EnumEntry<ShopCostType>{"ad", ShopCostType::ad},
        EnumEntry<ShopCostType>{"diamond", ShopCostType::diamond},
    };
}

// The constraint rejects types that are not enums at the call itself, and the enum type is deduced
// from the value.
template <class E>
requires std::is_enum_v<E> std::string_view enumName(E value) {
    return ExtEnum::name(value);
}

// E appears only in the result, so callers must name it, as in parseEnum<GetWay>("Shop"). The
// optional keeps "no member" apart from a member whose value is 0, such as GetWay::Cost; check it
// before use.
template <class E>
std::optional<E> parseEnum(std::string_view name) {
    return ExtEnum::parse<E>(name);
}

/// The settings-store keys of the saved records (and the other keys the game keeps).
namespace CacheKeys {
// The text, not the constant's name, is what finds a stored record: changing it would leave
// existing records unread under the old key, and the boot would go on as if nothing had been
// saved. Each text must also stay unique, or two records would overwrite each other.
inline constexpr std::string_view CacheKeys_UserData = "CacheKeys_UserData";
inline constexpr std::string_view CacheKeys_GameData = "CacheKeys_GameData";
inline constexpr std::string_view CacheKeys_TaskData = "CacheKeys_TaskData";
inline constexpr std::string_view CacheKeys_AdData = "CacheKeys_AdData";
inline constexpr std::string_view CacheKeys_SignData = "CacheKeys_SignData";
inline constexpr std::string_view CacheKeys_StatsData = "CacheKeys_StatsData";
// From here on the prefix is the singular CacheKey_, in the constant and in its text alike.
inline constexpr std::string_view CacheKey_UserAccount = "CacheKey_UserAccount";
inline constexpr std::string_view CacheKey_UserPassword = "CacheKey_UserPassword";
inline constexpr std::string_view CacheKey_TempHeroLessTm = "CacheKey_TempHeroLessTm";
inline constexpr std::string_view CacheKey_Music = "CacheKey_Music";
inline constexpr std::string_view CacheKey_Sound = "CacheKey_Sound";
}  // namespace CacheKeys
