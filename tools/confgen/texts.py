"""Interface texts of Orchard Isles in English and Chinese.

KEYS is the field list of the language records, in the document's order. TEXTS holds each key's
English and Chinese text; numbers a player sees in a text (boost lengths, factors) are filled in
from the balance values so the words never disagree with the document. placeholders(key) names
the numbered arguments the game fills into a text; the generator checks both languages have them.
"""

import balance as B

KEYS = """
H M S Lv btn_go btn_unlock btn_upgrade btn_reset btn_Breach btn_max btn_get btn_geted btn_getDouble
btn_ok btn_cancel btn_pay btn_adv btn_use btn_active btn_levelUp btn_sell btn_sellDouble
btn_unlockHalfCost btn_free btn_up tips_flag_half tips_flag_double tips_coinLess tips_diamondLess
tips_fragmentLess tips_costLess tips_unlockPreIslandFirst tips_unlockCurrentIsland tips_adLoading
tips_accountBindSuccess tips_accountBindFailed tips_accountBinded workHitPro_less workHitPro_full
Setting_title Setting_btn_switchAccount Setting_account Setting_btn_help Setting_btn_language
Setting_choose_chinese Setting_choose_english Setting_Music Setting_Sound Setting_on Setting_off
MasterPanel_title MasterPanel_btn_unassign MasterPanel_btn_assign MasterPanel_btn_employ
MasterPanel_label_notGetManager MasterPanel_label_notGet MasterPanel_label_unassigned
MasterPanel_label_noMaster MasterPanel_label_islandMaster GetWay_Task GetWay_Achievement
GetWay_Shop GetWay_Shop_mid GetWay_Shop_bottom GetWay_IslandLevelUp GetWay_BoatLevelUp
GetWay_HeroSend GetWay_Skin HeroGetWay_Shop HeroGetWay_Shop_HeroBox HeroGetWay_HeroSend
HeroGetWay_Task HeroGetPanel_Title HeroSellPanel_Title HeroSellPanel_tip1 HeroSellPanel_tip2
HeroSellPanel_tip3 Skin_Title Skin_using IslandBoxNumShow IslandLvPanel_value_stallLv0
IslandLvPanel_unassigend IslandLvPanel_value_stallLvUp IslandLvPanel_value_treeNumLvUp
IslandLvPanel_value_fruitPriceLvUp IslandLvPanel_value_workerNumLvUp levelUpLimit_tip_levelUpLimit
Island_pop_callWorder levelUpLimit_tip_UserLv levelUpLimit_tip_treeNumLv
levelUpLimit_tip_fruitPriceLv levelUpLimit_tip_workerNumLv levelUpLimit_tip_stallLv
levelUpLimit_tip_boatLv levelUpLimit_tip_baotmanNumLv levelUpLimit_tip_boatNum IslandPanel_title
IslandPanel_tip_stallLvUp IslandPanel_tip_treeNumLvUp IslandPanel_tip_fruitPriceLvUp
IslandPanel_tip_workerNumLvUp IslandPanel_value_stallLv0 IslandPanel_value_stallLvUp
IslandPanel_value_treeNumLvUp IslandPanel_value_fruitPriceLvUp IslandPanel_value_workerNumLvUp
IslandPanel_tip_limitLv HeroLevelUpPanel_LevelChange HeroLevelUpPanel_CostValue_enough
HeroLevelUpPanel_CostValue_less Shop_title Shop_tab_heroBox Shop_btn_freeGet Shop_tab_heroGift
Shop_tip_GetHero Shop_tab_FreeAd Shop_tip_diamond Shop_tip_Gift Shop_tip_TenRow Shop_tip_AdCding
Shop_btn_nextDay Shop_lessNum Shop_lessNum_0 Shop_tip_exit BoatPanel_title BoatPanel_Wattting
BoatPanel_InTransit BoatPanel_Resting BoatPanel_label_boatmanNum BoatPanel_label_boatMoveSpeed
BoatPanel_labe_boatmanSpeed BoatPanel_value_boatmanNum BoatPanel_value_boatMoveSpeed
BoatPanel_value_boatmanSpeed BoatPanel_btn_skin BoatPanel_tip_buyPreBoat BoatPanel_tip_limitLevelUp
HeroNameQuality_High HeroNameQuality_Normal HeroNameQuality_Low HeroName_1 HeroName_2 HeroName_3
HeroName_4 HeroName_5 HeroName_6 HeroName_7 HeroName_8 HeroName_9 HeroName_10 BuffEffectInfo_1
BuffEffectInfo_2 BuffEffectInfo_3 BuffEffectInfo_4 BuffEffectInfo_5 BuffEffectInfo_6
BuffEffectInfo_7 BuffDesc_1 BuffDesc_2 BuffDesc_3 BuffDesc_4 BuffDesc_5 BuffDesc_6 BuffDesc_7
BuffValueChange_1 BuffValueChange_2 BuffRandomBoxDesc BuffRateFruitPriceDesc PropName_coin
PropName_diamonds PropName_fragment1 PropName_fragment2 PropName_fragment3 PropName_fragment4
PropName_fragment5 PropName_fragment6 PropName_fragment7 PropName_fragment8 PropName_fragment9
PropName_fragment10 PropName_skin1 PropName_skin2 PropName_skin3 PropName_skin4 PropName_skin5
PropName_skin6 PropName_DayActive PropDesc_coin PropDesc_diamond PropDesc_fragment_1
PropDesc_fragment_2 PropDesc_fragment_3 PropDesc_fragment_4 PropDesc_fragment_5 PropDesc_fragment_6
PropDesc_fragment_7 PropDesc_fragment_8 PropDesc_fragment_9 PropDesc_fragment_10 PropDesc_BoatSkin1
PropDesc_BoatSkin2 PropDesc_BoatSkin3 PropDesc_BoatSkin4 PropDesc_BoatSkin5 PropDesc_BoatSkin6
wharfName islandName_1 islandName_2 islandName_3 islandName_4 islandName_5 islandName_6
islandDesc_1 islandDesc_2 islandDesc_3 islandDesc_4 islandDesc_5 islandDesc_6 Island_tip_limitLv
TaskPanel_Title TaskPanel_DayTask TaskPanel_MainTask MT_lv MT_islandNum MT_islandOpen MT_stallLv
MT_treeNum MT_workerNum MT_boatNum MT_skinNum MT_getSkin MT_boatmanNum MT_heroNum MT_heroLv
MT_employeeNum DT_useDiamond DT_adNum DT_levelUpNum DT_dayActivie DT_Tip TaskProTxt_Less
TaskProTxt_Full TaskComplete_GetSuccess TaskTipRewardGeted tip_buy_pre tip_buy_island tip_buy_prop
AdPanel_CoinLess_Title AdPanel_CoinLot_Title AdPanel_BuffGrowUp_Title AdPanel_BuffGrowUp_Tip
AdPanel_BuffFruitNum_Title AdPanel_BuffFruitNum_Tip AdPanel_BuffBoatNoCd_Title
AdPanel_BuffBoatNoCd_Tip AdPanel_BuffWorkerQuick_Title AdPanel_BuffWorkerQuick_Tip
AdPanel_RandomAward_Title AdPanel_RandomAward_Tip AdPanel_RandomAward_BtnGet
AdIcon_DoubleAward_BtnTxt_top AdIcon_DoubleAward_BtnTxt SpeedUpPowAddAd_Title SpeedUpPowAddAd_Tip
PanelUserLevel_Title PanelUserLevel_Tip PanelUserLevel_LevelChange OfflinePanel_title
OfflinePanel_tip OfflinePanel_txtMaxTm DiamondPanel_Title DiamondPanel_Tip Congratulations_Title
BottomBtn_Shop BottomBtn_IslandView BottomBtn_Task BottomBtn_SpeedUp Guide_step1 Guide_step2
Guide_step3 Guide_step4 Guide_step5 Guide_step6 Guide_step7 Guide_step8 Guide_step9 Guide_step10
Guide_step11 Guide_step12 Guide_step101 Guide_step102 Guide_step103 Guide_nextTm Guide_BtnSkip
Sign_BtnTxt Sign_BtnNextDay Sign_BtnGetAgain Sign_BtnGet Sign_TipLogin7Day Sign_TipLogin7Day2
Sign_DayTitle Sign_NotOpen Island_lounge_tip NewGuide_TreeNum NewGuide_HumanNum NewGuide_FruitPrice
NewGuide_FruitMature Set_noAdTips Set_noAccountTips Sheep_Title Sheep_HardUp Sheep_HardUpTips
Sheep_Congratulation Sheep_PassTime Sheep_PassBtnBack Sheep_FailTitle Sheep_FailTips Sheep_FailBack
Sheep_Again Sheep_Revive Sheep_ReviveTips Sheep_ReviveBtnGet Sheep_ReviveBtnNo Sheep_Icon
Sheep_confirm Sheep_PassTips Sheep_teach Sheep_Tips Exit_Yes Exit_No Exit_Title Exit_Content_Sheep
Exit_Content Tips_NoAd Sheep_back Sheep_Remove Sheep_Shuffle Sheep_TitleLevel Sheep_AddSeat Sheep_NoLevels
levelUpLimit_tip_reset MoreGold_title MoreGold_des MoreGold_button
""".split()

# The settings panel's further choices and its statistics page, and the game-account and cloud
# restore panels.
SETTING_KEYS = """
Setting_textSize Setting_reducedMotion Setting_btn_stats Setting_btn_back Setting_btn_export
Setting_btn_import Setting_tryLater Stats_title Stats_playTime Stats_coinEarned Stats_boxes Stats_islands
Stats_heroes Stats_days Stats_hours Stats_minutes Account_title Account_hint Account_name
Account_password Account_toCreate Account_toSignIn Account_btnCreate Account_btnSignIn Account_failed
Account_nameLength Account_nameChars Account_passwordLength Restore_title Restore_hint Restore_local
Restore_cloud Restore_btnUse Restore_btnKeep Restore_progress Restore_failed Restore_scheduled
""".split()
KEYS += SETTING_KEYS

# The settings panel's save export and import: what each tap did.
SAVE_FILE_KEYS = """
Setting_exportDone Setting_exportFailed Setting_importMissing Setting_importConfirm Setting_importDone
Setting_importRefused Setting_whyCannotRead Setting_whyNotAnExport Setting_whyDamaged Setting_whyNewer
Setting_whyBeyond
""".split()
KEYS += SAVE_FILE_KEYS

# Numbered arguments each format receives from the game.
_TWO = ["{0}", "{1}"]
PLACEHOLDERS = {
    "Lv": ["{0}"], "workHitPro_less": _TWO, "workHitPro_full": _TWO,
    "MasterPanel_label_islandMaster": ["{0}"],
    "IslandLvPanel_value_stallLv0": ["{0}"], "IslandLvPanel_value_stallLvUp": _TWO,
    "IslandLvPanel_value_treeNumLvUp": _TWO, "IslandLvPanel_value_fruitPriceLvUp": _TWO,
    "IslandLvPanel_value_workerNumLvUp": _TWO,
    "IslandPanel_value_stallLv0": ["{0}"], "IslandPanel_value_stallLvUp": _TWO,
    "IslandPanel_value_treeNumLvUp": _TWO, "IslandPanel_value_fruitPriceLvUp": _TWO,
    "IslandPanel_value_workerNumLvUp": _TWO, "IslandPanel_tip_limitLv": ["{0}"],
    "HeroLevelUpPanel_LevelChange": _TWO, "HeroLevelUpPanel_CostValue_enough": _TWO,
    "HeroLevelUpPanel_CostValue_less": _TWO, "Shop_lessNum": _TWO, "Shop_lessNum_0": _TWO,
    "BoatPanel_value_boatmanNum": _TWO, "BoatPanel_value_boatMoveSpeed": _TWO,
    "BoatPanel_value_boatmanSpeed": _TWO,
    "HeroNameQuality_High": ["{0}"], "HeroNameQuality_Normal": ["{0}"], "HeroNameQuality_Low": ["{0}"],
    "BuffValueChange_1": _TWO, "BuffValueChange_2": _TWO,
    "Island_tip_limitLv": ["{0}"], "DT_dayActivie": _TWO, "TaskProTxt_Less": _TWO, "TaskProTxt_Full": _TWO,
    "PanelUserLevel_LevelChange": _TWO, "OfflinePanel_txtMaxTm": ["{0}"], "Guide_nextTm": ["{0}"],
    "Sign_TipLogin7Day2": ["{0}"], "Sign_DayTitle": ["{0}"], "NewGuide_TreeNum": ["{0}"],
    "NewGuide_HumanNum": ["{0}"], "NewGuide_FruitPrice": ["{0}"], "NewGuide_FruitMature": ["{0}"],
    "Sheep_PassTime": _TWO, "Sheep_FailTips": ["{0}"], "levelUpLimit_tip_reset": ["{0}"],
    "MoreGold_des": ["{0}"],
    "Stats_hours": _TWO, "Stats_minutes": ["{0}"], "Account_nameLength": _TWO,
    "Account_passwordLength": ["{0}"], "Restore_progress": ["{0}", "{1}", "{2}"], "Restore_failed": ["{0}"],
    "Setting_exportDone": ["{0}"], "Setting_exportFailed": ["{0}"], "Setting_importMissing": ["{0}"],
    "Setting_importRefused": _TWO,
}
for _k in ("UserLv", "treeNumLv", "fruitPriceLv", "workerNumLv", "stallLv", "boatLv", "baotmanNumLv",
           "boatNum"):
    PLACEHOLDERS["levelUpLimit_tip_" + _k] = ["{0}"]
for _k in ("lv", "islandNum", "islandOpen", "stallLv", "treeNum", "workerNum", "boatNum", "skinNum", "getSkin",
           "boatmanNum", "heroNum", "heroLv", "employeeNum"):
    PLACEHOLDERS["MT_" + _k] = ["{0}"]
for _k in ("useDiamond", "adNum", "levelUpNum"):
    PLACEHOLDERS["DT_" + _k] = ["{0}"]
# Buff descriptions: one level (desc_mix) and from one level to the next (desc_txt).
for _n in range(1, 8):
    PLACEHOLDERS["BuffDesc_%d" % _n] = ["{0}"]
    PLACEHOLDERS["BuffEffectInfo_%d" % _n] = _TWO
PLACEHOLDERS["BuffDesc_6"] = _TWO                                   # chance and extra price
PLACEHOLDERS["BuffEffectInfo_6"] = ["{0}", "{1}", "{2}", "{3}"]
for _n in range(1, 7):
    PLACEHOLDERS["PropDesc_BoatSkin%d" % _n] = ["{0}"]                # a skin's buff text


def placeholders(key):
    return PLACEHOLDERS.get(key, [])


def _mins(seconds):
    return int(round(seconds / 60))


def _texts(v):
    """(key, English, Chinese) for every key. `v` holds the balance values the texts quote."""
    boost_min = _mins(v["buff_seconds"])
    double_min = _mins(v["coin_double_seconds"])
    grow = int(round(100 * v["grow_add"]))
    fruit = int(round(100 * v["fruit_add"]))
    walk = int(round(100 * v["walk_add"]))
    return [
        ("H", "h", "时"), ("M", "m", "分"), ("S", "s", "秒"),
        ("Lv", "Lv.{0}", "Lv.{0}"),
        ("btn_go", "Go", "前往"), ("btn_unlock", "Unlock", "解锁"), ("btn_upgrade", "Upgrade", "升级"),
        ("btn_reset", "Star up", "升星"), ("btn_Breach", "Breakthrough", "突破"), ("btn_max", "MAX", "已满级"),
        ("btn_get", "Claim", "领取"), ("btn_geted", "Claimed", "已领取"), ("btn_getDouble", "Claim x2", "双倍领取"),
        ("btn_ok", "OK", "确定"), ("btn_cancel", "Cancel", "取消"), ("btn_pay", "Buy", "购买"),
        ("btn_adv", "Watch video", "看视频"), ("btn_use", "Use", "使用"), ("btn_active", "Recruit", "招募"),
        ("btn_levelUp", "Level up", "升级"), ("btn_sell", "Dismiss", "遣散"),
        ("btn_sellDouble", "Dismiss x2", "双倍遣散"), ("btn_unlockHalfCost", "Half price", "半价解锁"),
        ("btn_free", "Free", "免费"), ("btn_up", "Boost", "提升"),
        ("tips_flag_half", "50% OFF", "半价"), ("tips_flag_double", "x2", "双倍"),
        ("tips_coinLess", "Not enough coins", "金币不足"),
        ("tips_diamondLess", "Not enough diamonds", "钻石不足"),
        ("tips_fragmentLess", "Not enough hero shards", "英雄碎片不足"),
        ("tips_costLess", "You can't afford this yet", "资源不足"),
        ("tips_unlockPreIslandFirst", "Unlock the island before this one first", "请先解锁前一座岛屿"),
        ("tips_unlockCurrentIsland", "Unlock this island first", "请先解锁这座岛屿"),
        ("tips_adLoading", "The video is still loading, try again in a moment", "视频加载中，请稍后再试"),
        ("tips_accountBindSuccess", "Account linked", "账号绑定成功"),
        ("tips_accountBindFailed", "Account linking failed", "账号绑定失败"),
        ("tips_accountBinded", "This account is already linked", "该账号已绑定"),
        ("workHitPro_less", "{0}/{1}", "{0}/{1}"),
        ("workHitPro_full", "Full {0}/{1}", "满筐 {0}/{1}"),
        ("Setting_title", "Settings", "设置"),
        ("Setting_btn_switchAccount", "Switch account", "切换账号"),
        ("Setting_account", "Link account", "绑定账号"), ("Setting_btn_help", "Help", "帮助"),
        ("Setting_btn_language", "Language", "语言"), ("Setting_choose_chinese", "中文", "中文"),
        ("Setting_choose_english", "English", "English"), ("Setting_Music", "Music", "音乐"),
        ("Setting_Sound", "Sound", "音效"), ("Setting_on", "On", "开"), ("Setting_off", "Off", "关"),
        ("MasterPanel_title", "Heroes", "英雄"), ("MasterPanel_btn_unassign", "Recall", "撤回"),
        ("MasterPanel_btn_assign", "Station", "派驻"), ("MasterPanel_btn_employ", "Hire", "招募"),
        ("MasterPanel_label_notGetManager", "No heroes yet", "还没有英雄"),
        ("MasterPanel_label_notGet", "Not recruited", "未招募"),
        ("MasterPanel_label_unassigned", "Off duty", "空闲中"),
        ("MasterPanel_label_noMaster", "No hero stationed", "暂无驻守英雄"),
        ("MasterPanel_label_islandMaster", "Hero of {0}", "{0}的驻守英雄"),
        ("GetWay_Task", "Tasks", "任务"), ("GetWay_Achievement", "Achievements", "成就"),
        ("GetWay_Shop", "Shop", "商店"), ("GetWay_Shop_mid", "Hero boxes", "英雄宝箱"),
        ("GetWay_Shop_bottom", "Get more", "去获取"), ("GetWay_IslandLevelUp", "Upgrade islands", "升级岛屿"),
        ("GetWay_BoatLevelUp", "Upgrade the fleet", "升级船队"), ("GetWay_HeroSend", "Heroes", "英雄"),
        ("GetWay_Skin", "Boat skins", "船只皮肤"),
        ("HeroGetWay_Shop", "Free hero box in the shop", "商店免费英雄宝箱"),
        ("HeroGetWay_Shop_HeroBox", "Hero boxes in the shop", "商店英雄宝箱"),
        ("HeroGetWay_HeroSend", "Hire a random hero", "随机招募英雄"),
        ("HeroGetWay_Task", "Complete tasks", "完成任务"),
        ("HeroGetPanel_Title", "Get hero shards", "获取英雄碎片"),
        ("HeroSellPanel_Title", "Dismiss hero", "遣散英雄"),
        ("HeroSellPanel_tip1", "Dismiss this hero?", "确定要遣散这位英雄吗？"),
        ("HeroSellPanel_tip2", "As thanks you receive:", "遣散后可获得："),
        ("HeroSellPanel_tip3", "The hero leaves its post and your team.", "英雄将离开岗位和你的队伍。"),
        ("Skin_Title", "Boat skins", "船只皮肤"), ("Skin_using", "In use", "使用中"),
        ("IslandBoxNumShow", "Fruit in the box", "果箱存量"),
        ("IslandLvPanel_value_stallLv0", "Fruit price +{0}%", "水果售价+{0}%"),
        ("IslandLvPanel_unassigend", "No hero", "无驻守英雄"),
        ("IslandLvPanel_value_stallLvUp", "+{0}% → +{1}%", "+{0}% → +{1}%"),
        ("IslandLvPanel_value_treeNumLvUp", "{0} → {1}", "{0} → {1}"),
        ("IslandLvPanel_value_fruitPriceLvUp", "{0} → {1}", "{0} → {1}"),
        ("IslandLvPanel_value_workerNumLvUp", "{0} → {1}", "{0} → {1}"),
        ("levelUpLimit_tip_levelUpLimit", "Requirements not met yet", "尚未满足升级条件"),
        ("Island_pop_callWorder", "Tap to send a worker!", "点击派遣工人！"),
        ("levelUpLimit_tip_UserLv", "Needs player level {0}", "需要玩家等级达到{0}级"),
        ("levelUpLimit_tip_treeNumLv", "Needs tree level {0}", "需要果树等级达到{0}级"),
        ("levelUpLimit_tip_fruitPriceLv", "Needs fruit price level {0}", "需要水果售价等级达到{0}级"),
        ("levelUpLimit_tip_workerNumLv", "Needs worker level {0}", "需要工人等级达到{0}级"),
        ("levelUpLimit_tip_stallLv", "Needs stall level {0}", "需要摊位等级达到{0}级"),
        ("levelUpLimit_tip_boatLv", "Needs boat speed level {0}", "需要船速等级达到{0}级"),
        ("levelUpLimit_tip_baotmanNumLv", "Needs boatman level {0}", "需要船员数量等级达到{0}级"),
        ("levelUpLimit_tip_boatNum", "Needs {0} boats", "需要拥有{0}艘船"),
        ("IslandPanel_title", "Island", "岛屿"), ("IslandPanel_tip_stallLvUp", "Fruit stall", "水果摊"),
        ("IslandPanel_tip_treeNumLvUp", "Trees", "果树"), ("IslandPanel_tip_fruitPriceLvUp", "Fruit price", "水果售价"),
        ("IslandPanel_tip_workerNumLvUp", "Workers", "工人"),
        ("IslandPanel_value_stallLv0", "+{0}%", "+{0}%"),
        ("IslandPanel_value_stallLvUp", "+{0}% → +{1}%", "+{0}% → +{1}%"),
        ("IslandPanel_value_treeNumLvUp", "{0} → {1}", "{0} → {1}"),
        ("IslandPanel_value_fruitPriceLvUp", "{0} → {1}", "{0} → {1}"),
        ("IslandPanel_value_workerNumLvUp", "{0} → {1}", "{0} → {1}"),
        ("IslandPanel_tip_limitLv", "Opens at level {0}", "{0}级开放"),
        ("HeroLevelUpPanel_LevelChange", "Lv.{0} → Lv.{1}", "Lv.{0} → Lv.{1}"),
        ("HeroLevelUpPanel_CostValue_enough", "{0}/{1}", "{0}/{1}"),
        ("HeroLevelUpPanel_CostValue_less", "{0}/{1}", "{0}/{1}"),
        ("Shop_title", "Shop", "商店"), ("Shop_tab_heroBox", "Hero boxes", "英雄宝箱"),
        ("Shop_btn_freeGet", "Free", "免费领取"), ("Shop_tab_heroGift", "Hero gifts", "英雄礼包"),
        ("Shop_tip_GetHero", "A chance to find a hero inside!", "有机会开出英雄！"),
        ("Shop_tab_FreeAd", "Free gifts", "免费福利"), ("Shop_tip_diamond", "Free diamonds", "免费钻石"),
        ("Shop_tip_Gift", "Coin chests", "金币宝箱"),
        ("Shop_tip_TenRow", "10 draws, one Rare or Legend hero guaranteed", "十连抽，必得稀有或传说英雄"),
        ("Shop_tip_AdCding", "Not ready yet, come back soon", "冷却中，请稍后再来"),
        ("Shop_btn_nextDay", "Come back tomorrow", "明天再来"),
        ("Shop_lessNum", "Left today: {0}/{1}", "今日剩余：{0}/{1}"),
        ("Shop_lessNum_0", "Left today: {0}/{1}", "今日剩余：{0}/{1}"),
        ("Shop_tip_exit", "Leave the shop?", "离开商店？"),
        ("BoatPanel_title", "Fleet", "船队"), ("BoatPanel_Wattting", "Waiting", "待命中"),
        ("BoatPanel_InTransit", "Sailing", "航行中"), ("BoatPanel_Resting", "Resting", "休整中"),
        ("BoatPanel_label_boatmanNum", "Boatmen per boat", "每船船员"),
        ("BoatPanel_label_boatMoveSpeed", "Boat speed", "船速"),
        ("BoatPanel_labe_boatmanSpeed", "Boatman speed", "船员速度"),
        ("BoatPanel_value_boatmanNum", "{0} → {1}", "{0} → {1}"),
        ("BoatPanel_value_boatMoveSpeed", "{0} → {1}", "{0} → {1}"),
        ("BoatPanel_value_boatmanSpeed", "{0} → {1}", "{0} → {1}"),
        ("BoatPanel_btn_skin", "Skins", "皮肤"),
        ("BoatPanel_tip_buyPreBoat", "Buy the boat before this one first", "请先购买前一艘船"),
        ("BoatPanel_tip_limitLevelUp", "Requirements not met yet", "尚未满足升级条件"),
        ("HeroNameQuality_High", "[Legend] {0}", "【传说】{0}"),
        ("HeroNameQuality_Normal", "[Rare] {0}", "【稀有】{0}"),
        ("HeroNameQuality_Low", "[Common] {0}", "【普通】{0}"),
    ] + [("HeroName_%d" % (n + 1), en, zh) for n, (en, zh) in enumerate(HERO_NAMES)] + [
        ("BuffEffectInfo_1", "Fruit per tree +{0} → +{1}", "每棵树果子+{0} → +{1}"),
        ("BuffEffectInfo_2", "Fruit price {0}% → {1}%", "水果售价{0}% → {1}%"),
        ("BuffEffectInfo_3", "Growth speed +{0}% → +{1}%", "生长速度+{0}% → +{1}%"),
        ("BuffEffectInfo_4", "Walking speed +{0}% → +{1}%", "行走速度+{0}% → +{1}%"),
        ("BuffEffectInfo_5", "Basket size +{0} → +{1}", "果筐容量+{0} → +{1}"),
        ("BuffEffectInfo_6", "{0}% chance of +{1}% sale → {2}% chance of +{3}%",
         "{0}%几率售价+{1}% → {2}%几率售价+{3}%"),
        ("BuffEffectInfo_7", "A gift every {0}s → every {1}s", "每{0}秒一份礼物 → 每{1}秒"),
        ("BuffDesc_1", "Fruit per tree +{0}", "每棵树果子+{0}"),
        ("BuffDesc_2", "Fruit sells at {0}% of its price", "水果按{0}%售价卖出"),
        ("BuffDesc_3", "Trees grow {0}% faster", "果树生长速度+{0}%"),
        ("BuffDesc_4", "Walking speed +{0}%", "行走速度+{0}%"),
        ("BuffDesc_5", "Workers carry {0} more fruit", "工人每趟多摘{0}个果子"),
        ("BuffDesc_6", "{0}% chance a box sells for {1}% more", "{0}%几率让一箱水果多卖{1}%"),
        ("BuffDesc_7", "A gift every {0}s", "每{0}秒送一份礼物"),
        ("BuffValueChange_1", "{0} → {1}", "{0} → {1}"),
        ("BuffValueChange_2", "{0}% → {1}%", "{0}% → {1}%"),
        ("BuffRandomBoxDesc", "A lucky gift!", "幸运礼物！"),
        ("BuffRateFruitPriceDesc", "What a sale!", "卖出好价钱！"),
        ("PropName_coin", "Coins", "金币"), ("PropName_diamonds", "Diamonds", "钻石"),
    ] + [("PropName_fragment%d" % (n + 1), en + " shard", zh + "碎片") for n, (en, zh) in enumerate(HERO_NAMES)] + [
        ("PropName_skin%d" % (n + 1), en, zh) for n, (en, zh) in enumerate(SKIN_NAMES)] + [
        ("PropName_DayActive", "Activity", "活跃度"),
        ("PropDesc_coin", "Spend coins on upgrades and new islands.", "用于升级和解锁新岛屿。"),
        ("PropDesc_diamond", "Precious gems for heroes, skins and shortcuts.", "珍贵的宝石，可用于英雄、皮肤和补足金币。"),
    ] + [("PropDesc_fragment_%d" % (n + 1), "Collect shards to recruit and train %s." % en,
          "集齐碎片可招募并培养%s。" % zh) for n, (en, zh) in enumerate(HERO_NAMES)] + [
        ("PropDesc_BoatSkin1", "Boatmen walk {0}% faster", "船员行走速度+{0}%"),
        ("PropDesc_BoatSkin2", "Every box sells for {0}% more", "每箱水果售价+{0}%"),
        ("PropDesc_BoatSkin3", "Boats sail {0}% faster", "船速+{0}%"),
        ("PropDesc_BoatSkin4", "Boats rest {0}% faster at the wharf", "船只在码头休整速度+{0}%"),
        ("PropDesc_BoatSkin5", "+{0} boatman on every boat", "每艘船船员+{0}"),
        ("PropDesc_BoatSkin6", "{0}% chance of a lucky gift with every box", "每运一箱有{0}%几率获得幸运礼物"),
        ("wharfName", "the Wharf", "码头"),
    ] + [("islandName_%d" % (n + 1), isl[0], isl[1]) for n, isl in enumerate(ISLANDS)] + [
        ("islandDesc_%d" % (n + 1), isl[2], isl[3]) for n, isl in enumerate(ISLANDS)] + [
        ("Island_tip_limitLv", "Opens at Lv.{0}", "{0}级开放"),
        ("TaskPanel_Title", "Tasks", "任务"), ("TaskPanel_DayTask", "Daily", "每日任务"),
        ("TaskPanel_MainTask", "Main", "主线任务"),
        ("MT_lv", "Reach player level {0}", "玩家等级达到{0}级"),
        ("MT_islandNum", "Open {0} islands", "开启{0}座岛屿"),
        ("MT_islandOpen", "Open island {0}", "开启第{0}座岛屿"),
        ("MT_stallLv", "Raise a fruit stall to level {0}", "将一个水果摊升到{0}级"),
        ("MT_treeNum", "Grow {0} trees across your islands", "所有岛屿果树总数达到{0}棵"),
        ("MT_workerNum", "Employ {0} workers across your islands", "所有岛屿工人总数达到{0}名"),
        ("MT_boatNum", "Own {0} boats", "拥有{0}艘船"),
        ("MT_skinNum", "Own {0} boat skins", "拥有{0}款船只皮肤"),
        ("MT_getSkin", "Get the {0} skin", "获得「{0}」皮肤"),
        ("MT_boatmanNum", "Have {0} boatmen on every boat", "每艘船的船员达到{0}名"),
        ("MT_heroNum", "Recruit {0} heroes", "招募{0}位英雄"),
        ("MT_heroLv", "Train a hero to level {0}", "将一位英雄培养到{0}级"),
        ("MT_employeeNum", "Employ {0} workers and boatmen", "工人和船员共计{0}名"),
        ("DT_useDiamond", "Spend {0} diamonds", "消耗{0}颗钻石"),
        ("DT_adNum", "Use {0} boosts", "使用{0}次加速"),
        ("DT_levelUpNum", "Upgrade your islands {0} times", "升级岛屿{0}次"),
        ("DT_dayActivie", "Activity today: {0}/{1}", "今日活跃度：{0}/{1}"),
        ("DT_Tip", "Daily tasks give activity points. Collect them to open the gift boxes!",
         "完成每日任务获得活跃度，集满即可开启礼盒！"),
        ("TaskProTxt_Less", "{0}/{1}", "{0}/{1}"), ("TaskProTxt_Full", "{0}/{1}", "{0}/{1}"),
        ("TaskComplete_GetSuccess", "Reward claimed!", "领取成功！"),
        ("TaskTipRewardGeted", "You already claimed this gift", "该礼盒已领取"),
        ("tip_buy_pre", "Buy the previous one first", "请先购买前一项"),
        ("tip_buy_island", "Island unlocked!", "岛屿已解锁！"),
        ("tip_buy_prop", "Purchase complete", "购买成功"),
        ("AdPanel_CoinLess_Title", "Coin bonus", "金币奖励"),
        ("AdPanel_CoinLot_Title", "Coin jackpot", "金币大奖"),
        ("AdPanel_BuffGrowUp_Title", "Fast growth", "快速生长"),
        ("AdPanel_BuffGrowUp_Tip", "Trees grow %d%% faster for %d minutes." % (grow, boost_min),
         "%d分钟内果树生长速度提升%d%%。" % (boost_min, grow)),
        ("AdPanel_BuffFruitNum_Title", "Bumper crop", "大丰收"),
        ("AdPanel_BuffFruitNum_Tip", "Trees bear %d%% more fruit for %d minutes." % (fruit, boost_min),
         "%d分钟内果树结果数量增加%d%%。" % (boost_min, fruit)),
        ("AdPanel_BuffBoatNoCd_Title", "Full steam", "全速航行"),
        ("AdPanel_BuffBoatNoCd_Tip", "Boats set sail again without resting for %d minutes." % boost_min,
         "%d分钟内船只无需休整即可再次出航。" % boost_min),
        ("AdPanel_BuffWorkerQuick_Title", "Quick feet", "健步如飞"),
        ("AdPanel_BuffWorkerQuick_Tip", "Workers walk %d%% faster for %d minutes." % (walk, boost_min),
         "%d分钟内工人行走速度提升%d%%。" % (boost_min, walk)),
        ("AdPanel_RandomAward_Title", "Drifting crate", "漂流宝箱"),
        ("AdPanel_RandomAward_Tip", "A crate washed ashore! Open it to see what's inside.",
         "海上漂来一个宝箱！打开看看里面有什么吧。"),
        ("AdPanel_RandomAward_BtnGet", "Open", "打开"),
        ("AdIcon_DoubleAward_BtnTxt_top", "x2 coins", "双倍金币"),
        ("AdIcon_DoubleAward_BtnTxt", "%d min" % double_min, "%d分钟" % double_min),
        ("SpeedUpPowAddAd_Title", "Refill boat power", "补充船只动力"),
        ("SpeedUpPowAddAd_Tip", "Fill the power bar at once and keep your boats racing.",
         "立即充满动力条，让船队继续全速前进。"),
        ("PanelUserLevel_Title", "Level up!", "升级啦！"),
        ("PanelUserLevel_Tip", "Your level-up rewards", "升级奖励"),
        ("PanelUserLevel_LevelChange", "Lv.{0} → Lv.{1}", "Lv.{0} → Lv.{1}"),
        ("OfflinePanel_title", "Welcome back!", "欢迎回来！"),
        ("OfflinePanel_tip", "Your islands kept working while you were away:", "你不在的时候，岛屿一直在努力工作："),
        ("OfflinePanel_txtMaxTm", "Earnings pile up for at most {0}", "最多累计{0}的收益"),
        ("DiamondPanel_Title", "Not enough diamonds", "钻石不足"),
        ("DiamondPanel_Tip", "Watch a short video for free diamonds, or visit the shop.",
         "观看短视频即可免费获得钻石，也可以前往商店。"),
        ("Congratulations_Title", "Congratulations!", "恭喜获得！"),
        ("BottomBtn_Shop", "Shop", "商店"), ("BottomBtn_IslandView", "Islands", "岛屿"),
        ("BottomBtn_Task", "Tasks", "任务"), ("BottomBtn_SpeedUp", "Boost", "加速"),
    ] + [("Guide_step%d" % n, en, zh) for n, en, zh in GUIDE] + [
        ("Guide_nextTm", "Next in {0}s", "{0}秒后继续"),
        ("Guide_BtnSkip", "Skip", "跳过"),
        ("Sign_BtnTxt", "Sign in", "签到"), ("Sign_BtnNextDay", "Come back tomorrow", "明日再来"),
        ("Sign_BtnGetAgain", "Claim again", "再领一次"), ("Sign_BtnGet", "Claim", "领取"),
        ("Sign_TipLogin7Day", "Log in on 7 days for a special reward", "累计登录7天可领取特别奖励"),
        ("Sign_TipLogin7Day2", "Day 7: {0}", "第7天：{0}"),
        ("Sign_DayTitle", "Day {0}", "第{0}天"), ("Sign_NotOpen", "Not yet", "未开启"),
        ("Island_lounge_tip", "Idle workers rest here until fruit is ripe.", "空闲的工人在这里休息，等待果子成熟。"),
        ("NewGuide_TreeNum", "{0}: you can plant another tree!", "{0}：可以种更多果树了！"),
        ("NewGuide_HumanNum", "{0}: you can hire another worker!", "{0}：可以雇佣更多工人了！"),
        ("NewGuide_FruitPrice", "{0}: you can raise the fruit price!", "{0}：可以提高水果售价了！"),
        ("NewGuide_FruitMature", "{0}: the fruit is ripe!", "{0}：果子成熟啦！"),
        ("Set_noAdTips", "Couldn't sign in. Check your connection and try again.", "登录失败，请检查网络后重试。"),
        ("Set_noAccountTips", "No game account found on this device", "此设备上未找到游戏账号"),
        ("Sheep_Title", "Fruit Match", "水果消消乐"),
        ("Sheep_HardUp", "Level 2: the real challenge!", "第二关：真正的挑战！"),
        ("Sheep_HardUpTips", "Tap free cards; three of a kind vanish", "点击未被遮挡的卡牌，三张相同即可消除"),
        ("Sheep_Congratulation", "You did it!", "挑战成功！"),
        ("Sheep_PassTime", "Time: {0}m {1}s", "用时：{0}分{1}秒"),
        ("Sheep_PassBtnBack", "Collect", "收下奖励"),
        ("Sheep_FailTitle", "The tray is full", "卡槽满了"),
        ("Sheep_FailTips", "Attempts today: {0}", "今日已挑战{0}次"),
        ("Sheep_FailBack", "Back", "返回"), ("Sheep_Again", "Try again", "再来一次"),
        ("Sheep_Revive", "Second chance", "复活机会"),
        ("Sheep_ReviveTips", "Watch a video to move three cards out of the tray and play on.",
         "观看视频，移出三张卡牌继续游戏。"),
        ("Sheep_ReviveBtnGet", "Revive", "复活"), ("Sheep_ReviveBtnNo", "Give up", "放弃"),
        ("Sheep_Icon", "Match", "消消乐"),
        ("Sheep_confirm", "Leave now? This run will be lost.", "现在离开吗？本局进度将丢失。"),
        ("Sheep_PassTips", "You cleared today's challenge. Come back tomorrow!", "今日挑战已完成，明天再来吧！"),
        ("Sheep_teach", "Level 1: warm-up", "第一关：热身"),
        ("Sheep_Tips", "Clear level 2 to win:", "通过第二关可获得："),
        ("Exit_Yes", "Yes", "是"), ("Exit_No", "No", "否"), ("Exit_Title", "Leave?", "要离开吗？"),
        ("Exit_Content_Sheep", "Leave Fruit Match?", "退出水果消消乐？"),
        ("Exit_Content", "Quit the game?", "退出游戏？"),
        ("Tips_NoAd", "No video is available right now, try again later", "暂时没有可播放的视频，请稍后再试"),
        ("Sheep_back", "Undo", "撤回"), ("Sheep_Remove", "Move out", "移出"), ("Sheep_Shuffle", "Shuffle", "洗牌"),
        ("Sheep_TitleLevel", "Fruit Match", "水果消消乐"),
        ("Sheep_AddSeat", "+1 seat", "加卡槽"),
        ("Sheep_NoLevels", "Fruit Match has no boards to play right now", "水果消消乐暂时没有可玩的关卡"),
        ("levelUpLimit_tip_reset", "Star up: stall bonus x{0}%", "升星：摊位加成×{0}%"),
        ("MoreGold_title", "Need more coins", "金币不足"),
        ("MoreGold_des", "You are {0} coins short.", "还差{0}金币。"),
        ("MoreGold_button", "Buy", "购买"),
    ] + _setting_texts() + _save_file_texts()


def _setting_texts():
    return [
        ("Setting_textSize", "Large text", "大号字体"),
        ("Setting_reducedMotion", "Less motion", "减少动态效果"),
        ("Setting_btn_stats", "Statistics", "游戏统计"),
        ("Setting_btn_back", "Back", "返回"),
        ("Setting_btn_export", "Export save", "导出存档"),
        ("Setting_btn_import", "Import save", "导入存档"),
        ("Setting_tryLater", "Please try again later", "请稍后再试"),
        ("Stats_title", "Statistics", "游戏统计"),
        ("Stats_playTime", "Play time", "游戏时长"),
        ("Stats_coinEarned", "Coin earned", "累计金币"),
        ("Stats_boxes", "Boxes delivered", "运送果箱"),
        ("Stats_islands", "Islands opened", "开启岛屿"),
        ("Stats_heroes", "Heroes owned", "拥有英雄"),
        ("Stats_days", "Days signed in", "登录天数"),
        ("Stats_hours", "{0} h {1} min", "{0}小时{1}分钟"),
        ("Stats_minutes", "{0} min", "{0}分钟"),
        ("Account_title", "Game account", "游戏账号"),
        ("Account_hint", "Sign in on every device to keep one save.", "在每台设备上登录，共用一份存档。"),
        ("Account_name", "Name", "账号名"),
        ("Account_password", "Password", "密码"),
        ("Account_toCreate", "New here? Make an account", "还没有账号？创建一个"),
        ("Account_toSignIn", "Have an account? Sign in", "已有账号？去登录"),
        ("Account_btnCreate", "Make account", "创建账号"),
        ("Account_btnSignIn", "Sign in", "登录"),
        ("Account_failed", "That did not work. Try again.", "没有成功，请再试一次。"),
        ("Account_nameLength", "The name needs {0} to {1} characters.", "账号名需要{0}到{1}个字符。"),
        ("Account_nameChars", "The name may hold letters, digits, \".\", \"_\" and \"-\" only.",
         "账号名只能包含字母、数字、“.”、“_”和“-”。"),
        ("Account_passwordLength", "The password needs at least {0} characters.", "密码至少需要{0}个字符。"),
        ("Restore_title", "A save in the cloud", "云端存档"),
        ("Restore_hint", "Your game account holds a save from another device.", "你的游戏账号里有一份来自其他设备的存档。"),
        ("Restore_local", "This device", "本机"),
        ("Restore_cloud", "Cloud", "云端"),
        ("Restore_btnUse", "Use the cloud save", "使用云端存档"),
        ("Restore_btnKeep", "Keep this device's save", "保留本机存档"),
        ("Restore_progress", "Lv.{0}  {1} coin  {2} islands", "等级{0}  金币{1}  岛屿{2}座"),
        ("Restore_failed", "The cloud save cannot be used: {0}", "无法使用云端存档：{0}"),
        ("Restore_scheduled", "The cloud save loads when the game starts next.", "下次启动游戏时载入云端存档。"),
    ]


def _save_file_texts():
    return [
        ("Setting_exportDone", "Save exported to {0}", "存档已导出到 {0}"),
        ("Setting_exportFailed", "The save could not be written to {0}", "存档无法写入 {0}"),
        ("Setting_importMissing", "To import a save, put its file at {0}", "导入存档：请先把存档文件放到 {0}"),
        ("Setting_importConfirm", "Importing replaces your progress. Tap Import save again to go on.",
         "导入会替换当前进度，再次点击“导入存档”继续。"),
        ("Setting_importDone", "Save imported: restart the game to finish.", "存档已导入，重新启动游戏即可完成。"),
        ("Setting_importRefused", "{0} was not imported: {1}", "{0}未能导入：{1}"),
        ("Setting_whyCannotRead", "the file cannot be read", "无法读取该文件"),
        ("Setting_whyNotAnExport", "it is not a save exported by this game", "它不是本游戏导出的存档"),
        ("Setting_whyDamaged", "the file is damaged", "文件已损坏"),
        ("Setting_whyNewer", "it comes from a newer version of the game", "它来自更新版本的游戏"),
        ("Setting_whyBeyond", "it holds progress this version does not allow", "其中的进度超出了本版本的范围"),
    ]


HERO_NAMES = [
    ("Captain Bramble", "布兰布尔船长"), ("Lady Blossom", "花语夫人"), ("Farmer Oak", "橡树农夫"),
    ("Basket Betty", "提篮贝蒂"), ("Swift Sam", "飞毛腿山姆"), ("Auntie Honey", "蜂蜜阿姨"),
    ("Little Pip", "小皮普"), ("Rosie Rain", "雨露萝西"), ("Old Tom", "老汤姆"), ("Lucky Lulu", "幸运露露"),
]
SKIN_NAMES = [
    ("Fishing Dinghy", "小渔船"), ("Golden Barge", "金色货船"), ("Swift Schooner", "疾风帆船"),
    ("Steam Tug", "蒸汽拖船"), ("Royal Galleon", "皇家大帆船"), ("Lucky Junk", "招财福船"),
]
# (name, Chinese name, description, Chinese description); each island grows its own fruit.
ISLANDS = [
    ("Apple Isle", "苹果岛", "A gentle green island of crisp red apples.", "绿意盎然的小岛，结满香脆的红苹果。"),
    ("Orange Cove", "橙子湾", "Sun-warmed groves heavy with juicy oranges.", "阳光洒满果园，挂满多汁的甜橙。"),
    ("Peach Haven", "蜜桃港", "Soft, sweet peaches ripen in the sea breeze.", "海风轻拂，香甜软糯的蜜桃在这里成熟。"),
    ("Mango Reef", "芒果礁", "Golden mangoes on an island ringed by coral.", "珊瑚环绕的小岛，金灿灿的芒果挂满枝头。"),
    ("Lychee Lagoon", "荔枝湖", "Pearly lychees grow around a quiet lagoon.", "宁静的湖畔，晶莹的荔枝满树飘香。"),
    ("Dragonfruit Peak", "火龙果峰", "Rare dragon fruit thrives on this warm volcanic peak.",
     "温暖的火山峰上，生长着珍贵的火龙果。"),
]
GUIDE = [
    (1, "Welcome to Orchard Isles! These sleepy islands are waiting for a farmer like you.",
     "欢迎来到果园群岛！这些安静的小岛正等着你来经营。"),
    (2, "Every island grows its own fruit. Workers pick it, boats carry it off, and every box pays coin.",
     "每座岛屿都有自己的水果。工人采摘，船只运走，每一箱都能换来金币。"),
    (3, "Let's open your first island. Tap here!", "先来开启第一座岛屿吧，点击这里！"),
    (4, "Your first apple tree! The timer shows when its fruit will be ripe.", "这是你的第一棵苹果树！计时结束，果子就成熟了。"),
    (5, "Ripe fruit has to be picked, and that is a job for your workers.", "成熟的果子需要采摘，这就交给工人吧。"),
    (6, "The apples are ripe! Tap the button to send a worker.", "苹果成熟了！点击按钮派遣工人。"),
    (7, "Well done! The basket went into the box. A boat will come to collect it.", "干得好！果筐放进了果箱，船只马上就来运走。"),
    (8, "Here comes the boat! Its boatmen carry the boxes aboard and pay you coin.", "船来了！船员会把果箱搬上船，并付给你金币。"),
    (9, "You earned coins! Tap the island to see what you can improve.", "赚到金币了！点击岛屿看看可以升级什么。"),
    (10, "Raise the fruit price so every apple earns more.", "提高水果售价，每个苹果都能卖得更多。"),
    (11, "Great! Close the panel and let the island work.", "太棒了！关闭面板，让岛屿继续运转吧。"),
    (12, "Keep upgrading, open new islands and grow your fruit empire. Have fun!",
     "继续升级、开启新岛屿，打造你的水果王国吧。祝你玩得开心！"),
    (101, "Heroes can run an island for you: they send workers by themselves and boost the harvest.",
     "英雄可以帮你管理岛屿：自动派遣工人，还能提升产量。"),
    (102, "Let me lend you a hero for a while. Watch how fast the island works now!",
     "先借你一位英雄试试，看看岛屿的效率提升了多少！"),
    (103, "Time's up! Recruit heroes of your own in the hero panel or the shop.",
     "体验时间到了！去英雄面板或商店招募属于你的英雄吧。"),
]


def _table(values):
    rows = _texts(values)
    keys = [k for k, _, _ in rows]
    missing = [k for k in KEYS if k not in keys]
    extra = [k for k in keys if k not in KEYS]
    dup = sorted(set(k for k in keys if keys.count(k) > 1))
    if missing or extra or dup:
        raise ValueError("text table: missing %s, unknown %s, twice %s" % (missing, extra, dup))
    by_key = {k: (en, zh) for k, en, zh in rows}
    return by_key


def english(values):
    by_key = _table(values)
    return {k: by_key[k][0] for k in KEYS}


def chinese(values):
    by_key = _table(values)
    return {k: by_key[k][1] for k in KEYS}
