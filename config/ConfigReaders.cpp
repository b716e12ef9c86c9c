// Field lists of every configuration record: which document member fills which field.
#include "config/ConfigReaders.h"

using Object = JsonRecordReader::Object;

// The amount is an int here. Only the hero upgrade rows use this record, for their costs and sell
// rewards.
void readFields(Object& o, Config::IdNum& r) {
    o.field("id", r.id);
    o.field("num", r.num);
}

// Takes the same two members as IdNum, but the amount lands in a double, so a price such as
// 5000000000, too large for a 32-bit int, still fits. Changing a list from one record to the other
// therefore changes which amounts it can hold, not how the document is written.
void readFields(Object& o, Config::IdNum_Double& r) {
    o.field("id", r.id);
    o.field("num", r.num);
}

// The two shop pools hold this record: an int amount plus a float beside it.
void readFields(Object& o, Config::IdNumValue& r) {
    o.field("id", r.id);
    o.field("num", r.num);
    o.field("value", r.value);
}

// In spite of the suffix, num is an int here, just as in IdNumValue, so this record is no place
// for the large or fractional amounts that IdNum_Double carries.
void readFields(Object& o, Config::IdNumValue_Double& r) {
    o.field("id", r.id);
    o.field("num", r.num);
    o.field("value", r.value);
}

// Both levelUpReward and eliminate are pair lists, and ConfigReferences later requires a Prop row
// for each id in them. Gold keeps its capital letter because the quoted name is the document's
// key.
void readFields(Object& o, Config::UserLevel& r) {
    o.field("id", r.id);
    o.field("exp", r.exp);
    o.field("levelUpReward", r.levelUpReward);
    o.field("coinLevelUpRate", r.coinLevelUpRate);
    o.field("coinLevelUpRateAd", r.coinLevelUpRateAd);
    o.field("coinOffline", r.coinOffline);
    o.field("coinOfflineRate", r.coinOfflineRate);
    o.field("coinOfflineRateAd", r.coinOfflineRateAd);
    o.field("exchangeCoin", r.exchangeCoin);
    o.field("eliminate", r.eliminate);
    o.field("Gold", r.Gold);
}

// Two members point outside the row: name is a text key, and fragment is the id of a Prop row. The
// fragment check has no exemption for 0, so a hero whose fragment stays at its default 0 fails
// unless a prop 0 exists.
void readFields(Object& o, Config::Hero& r) {
    o.field("id", r.id);
    o.field("name", r.name);
    o.field("heroIcon", r.heroIcon);
    o.field("heroQuality", r.heroQuality);
    o.field("HeroLevelUpCost_group", r.HeroLevelUpCost_group);
    o.field("HeroBuffList", r.HeroBuffList);
    o.field("toFragmentNum", r.toFragmentNum);
    o.field("weight", r.weight);
    o.field("fragment", r.fragment);
    o.field("sex", r.sex);
}

// The row's own id is separate from heroId, which ties it to a Hero row; heroId and level together
// are what getGroupItem takes to pick one row.
void readFields(Object& o, Config::HeroLevelUpCost& r) {
    o.field("id", r.id);
    o.field("heroId", r.heroId);
    o.field("level", r.level);
    o.field("costs", r.costs);
    o.field("sellReward", r.sellReward);
}

// Only desc is checked as a text key; getWay is kept as a plain string.
void readFields(Object& o, Config::HeroGetWay& r) {
    o.field("id", r.id);
    o.field("desc", r.desc);
    o.field("getWay", r.getWay);
}

// Rows sharing a buffId form a group in which level picks one, while id stays the key of the
// single row. Either description may be empty, which the text check takes as no text to show.
void readFields(Object& o, Config::Buff& r) {
    o.field("id", r.id);
    o.field("buffId", r.buffId);
    o.field("level", r.level);
    o.field("type", r.type);
    o.field("value", r.value);
    o.field("rate", r.rate);
    o.field("desc_mix", r.desc_mix);
    o.field("desc_txt", r.desc_txt);
}

void readFields(Object& o, Config::Skin& r) {
    o.field("id", r.id);
    o.field("name", r.name);
    o.field("getWay", r.getWay);
    o.field("buffList", r.buffList);
    o.field("costs", r.costs);
}

// The ids in canPutHeroList must be Hero rows. The island's own id matters beyond lookups too,
// since the ids from 1 up to Const.maxIslandNum must each have a row here.
void readFields(Object& o, Config::Island& r) {
    o.field("id", r.id);
    o.field("name", r.name);
    o.field("desc", r.desc);
    o.field("unlockLevelLimit", r.unlockLevelLimit);
    o.field("unlockCosts", r.unlockCosts);
    o.field("adUnlockNeed", r.adUnlockNeed);
    o.field("stallUnlockCosts", r.stallUnlockCosts);
    o.field("shopAdUnlockNeed", r.shopAdUnlockNeed);
    o.field("canPutHeroList", r.canPutHeroList);
    o.field("fruitNum", r.fruitNum);
    o.field("fruitGrowupTm", r.fruitGrowupTm);
    o.field("pickTm", r.pickTm);
    o.field("boxMaxNum", r.boxMaxNum);
    o.field("boatmanCarry", r.boatmanCarry);
    o.field("workerSpeed", r.workerSpeed);
}

// A row is addressed by islandId, property and level together. Here propertyValue is a double,
// whereas the member of the same name in BoatLevel is a float.
void readFields(Object& o, Config::IslandLevel& r) {
    o.field("id", r.id);
    o.field("islandId", r.islandId);
    o.field("property", r.property);
    o.field("level", r.level);
    o.field("levelupCosts", r.levelupCosts);
    o.field("propertyValue", r.propertyValue);
    o.field("limit_treeNum", r.limit_treeNum);
    o.field("limit_fruitPrice", r.limit_fruitPrice);
    o.field("limit_workerNum", r.limit_workerNum);
    o.field("limit_stall", r.limit_stall);
    o.field("limit_userLevel", r.limit_userLevel);
}

// There is no level in this record: islandId and property are enough to pick a row.
void readFields(Object& o, Config::Reset& r) {
    o.field("id", r.id);
    o.field("islandId", r.islandId);
    o.field("property", r.property);
    o.field("resetAddRate", r.resetAddRate);
    o.field("resetCostRate", r.resetCostRate);
}

// These rows belong to no island, so property and level alone pick one.
void readFields(Object& o, Config::BoatLevel& r) {
    o.field("id", r.id);
    o.field("property", r.property);
    o.field("level", r.level);
    o.field("propertyValue", r.propertyValue);
    o.field("limit_boatLevel", r.limit_boatLevel);
    o.field("limit_boatmanNum", r.limit_boatmanNum);
    o.field("limit_boatNum", r.limit_boatNum);
    o.field("limit_userLevel", r.limit_userLevel);
    o.field("costs", r.costs);
}

// The id read here is what the costs, rewards, pools and hero fragments of other tables refer to,
// so removing or renumbering a prop breaks the load until those rows follow.
void readFields(Object& o, Config::Prop& r) {
    o.field("id", r.id);
    o.field("propType", r.propType);
    o.field("propQuality", r.propQuality);
    o.field("propName", r.propName);
    o.field("propDescribe", r.propDescribe);
    o.field("icon", r.icon);
}

void readFields(Object& o, Config::AD& r) {
    o.field("id", r.id);
    o.field("value", r.value);
    o.field("propList", r.propList);
    o.field("limit_level", r.limit_level);
    o.field("limit_online", r.limit_online);
    o.field("cd", r.cd);
    o.field("showTm", r.showTm);
    o.field("limit_dayCount", r.limit_dayCount);
}

// A limit_preTask of 0 means that no earlier task is named; any other value must be the id of a
// Task row.
void readFields(Object& o, Config::Task& r) {
    o.field("id", r.id);
    o.field("taskType", r.taskType);
    o.field("limit_userLevel", r.limit_userLevel);
    o.field("limit_preTask", r.limit_preTask);
    o.field("desc", r.desc);
    o.field("needType", r.needType);
    o.field("needNum", r.needNum);
    o.field("rewards", r.rewards);
    o.field("goWay", r.goWay);
}

// The three lists differ in type: props holds double amounts, while both pools hold int amounts
// with an extra float value. needType and shopId together pick a row.
void readFields(Object& o, Config::Shop& r) {
    o.field("id", r.id);
    o.field("needType", r.needType);
    o.field("shopId", r.shopId);
    o.field("price", r.price);
    o.field("props", r.props);
    o.field("prop_pool", r.prop_pool);
    o.field("prop_pool_sub", r.prop_pool_sub);
}

void readFields(Object& o, Config::Sign& r) {
    o.field("id", r.id);
    o.field("props", r.props);
}

// The content member is a text key, checked in both languages like the names of heroes and
// islands.
void readFields(Object& o, Config::Guide& r) {
    o.field("id", r.id);
    o.field("step", r.step);
    o.field("content", r.content);
    o.field("headFace", r.headFace);
    // size, pos and posHand are fixed arrays of two ints and handArea is one of four, unlike the
    // growing lists in other records. The order inside handArea carries meaning: top, bottom,
    // left, right.
    o.field("size", r.size);
    o.field("pos", r.pos);
    o.field("posHand", r.posHand);
    o.field("handArea", r.handArea);
    o.field("tmContent", r.tmContent);
    o.field("tmNext", r.tmNext);
    o.field("showHand", r.showHand);
    o.field("handAreaStep", r.handAreaStep);
}

// Const is one record and not a table, so error paths into it have no row index, as in
// $.Const.boatUnlockCost[0].id. The quoted names have to match the document letter for letter,
// including spellings such as boatmanGoInteval and expPreBox.
void readFields(Object& o, Config::Const& r) {
    o.field("stallMaxStar", r.stallMaxStar);
    o.field("boatSpeedUpScale", r.boatSpeedUpScale);
    o.field("boatStopIslandTm", r.boatStopIslandTm);
    o.field("workerHitFruitNumMax", r.workerHitFruitNumMax);
    o.field("boatBaseSpeed", r.boatBaseSpeed);
    o.field("boatmanGoInteval", r.boatmanGoInteval);
    o.field("boatmanGoLastLessTm", r.boatmanGoLastLessTm);
    o.field("startCoinNum", r.startCoinNum);
    o.field("expPreBox", r.expPreBox);
    o.field("boatCdTime", r.boatCdTime);
    o.field("resetLimit", r.resetLimit);
    o.field("offlineMinRewardTime", r.offlineMinRewardTime);
    o.field("offlineMaxRewardTime", r.offlineMaxRewardTime);
    o.field("lineAdCoolTime", r.lineAdCoolTime);
    o.field("levelAdCoolTime", r.levelAdCoolTime);
    o.field("resetAdCoolTime", r.resetAdCoolTime);
    // Raising this number also demands data: going from 4 to 5 without an Island row of id 5 makes
    // a load that checks references fail.
    o.field("maxIslandNum", r.maxIslandNum);
    o.field("maxShipNum", r.maxShipNum);
    o.field("maxTree", r.maxTree);
    o.field("maxWorkerNum", r.maxWorkerNum);
    o.field("maxBoatmanNum", r.maxBoatmanNum);
    o.field("boatPowSpeedScale", r.boatPowSpeedScale);
    o.field("boatmanPowSpeedScale", r.boatmanPowSpeedScale);
    o.field("boatPowAddPreSec", r.boatPowAddPreSec);
    o.field("boatPowCostPreSec", r.boatPowCostPreSec);
    o.field("boatPowLimit", r.boatPowLimit);
    o.field("boatPowStep", r.boatPowStep);
    o.field("boatPowStepColor", r.boatPowStepColor);
    o.field("boatUnlockCost", r.boatUnlockCost);
    o.field("fruitResetPreLevelNum", r.fruitResetPreLevelNum);
    o.field("GetRandomHeroNeedDiamond", r.GetRandomHeroNeedDiamond);
    o.field("boatManTeamDis", r.boatManTeamDis);
    o.field("boxShowNumStep", r.boxShowNumStep);
    o.field("stallShowNumStep", r.stallShowNumStep);
    o.field("boatBoxShowRate", r.boatBoxShowRate);
    o.field("buff_intervalAward_pool", r.buff_intervalAward_pool);
    o.field("buff_sellRateAward_pool", r.buff_sellRateAward_pool);
    o.field("adBuff_WorkerSpeedAdd", r.adBuff_WorkerSpeedAdd);
    o.field("adBuff_GrowUpAdd", r.adBuff_GrowUpAdd);
    o.field("adBuff_FruitNumAdd", r.adBuff_FruitNumAdd);
    o.field("adBuff_FruitPriceAdd", r.adBuff_FruitPriceAdd);
    o.field("guideHeroNeedPopCount", r.guideHeroNeedPopCount);
    o.field("guideTempHeroTm", r.guideTempHeroTm);
    o.field("guideLeftTopTipLevelLimit", r.guideLeftTopTipLevelLimit);
    o.field("sheepCardTypeNum", r.sheepCardTypeNum);
}

// The names come from the list in Config::Language, where each entry pairs a key with a pointer to
// the string it fills. ConfigReferences walks the same list to compare the two languages, so a
// text added there is both read and compared.
void readFields(Object& o, Config::Language& r) {
    for (const Config::Language::Field& field : Config::Language::fields())
        o.field(field.first, r.*field.second);
}

// The tables may be listed in any order as far as references go, because ids are only compared
// across tables once the whole root has been read.
void readFields(Object& o, Config::ConfigRoot& r) {
    o.field("UserLevel", r.UserLevel);
    o.field("Hero", r.Hero);
    o.field("HeroLevelUpCost", r.HeroLevelUpCost);
    o.field("HeroGetWay", r.HeroGetWay);
    o.field("Buff", r.Buff);
    o.field("Skin", r.Skin);
    o.field("Island", r.Island);
    o.field("IslandLevel", r.IslandLevel);
    o.field("Reset", r.Reset);
    o.field("BoatLevel", r.BoatLevel);
    o.field("Prop", r.Prop);
    o.field("AD", r.AD);
    o.field("Task", r.Task);
    o.field("Shop", r.Shop);
    o.field("Sign", r.Sign);
    o.field("Guide", r.Guide);
    o.field("Const", r.Const);
    // Language_zh is an alias of Language, so both members go through the same overload and accept
    // the same keys.
    o.field("Language", r.Language);
    o.field("Language_zh", r.Language_zh);
}
