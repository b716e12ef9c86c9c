/*
 * Decides what the hero screens show and carries out what their buttons change, working on the
 * hero config tables and the player's data and holding no state of its own. The changing calls
 * check first and then pay or change, so a refusal leaves the data as it was. Those that spend
 * return a `PanelOutcome`, from which the calling panel picks its answer. The cost row of a level
 * is the shared key: the same row prices a step, fills the fragment text and gives the sale
 * reward.
 */
#include "ui/hero/HeroPanelRules.h"

#include <algorithm>
#include <tuple>

#include "config/ConfigExt.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "data/Data.h"
#include "data/DataEnums.h"
#include "data/GameDataCtrl.h"
#include "data/HeroDataCtrl.h"

namespace {

// A quality text that `parseEnum` does not know ranks 0 instead of failing, so such a hero still
// gets a place in the order.
int qualityRank(const Config::Hero& hero) {
    if (auto quality = parseEnum<HeroQuality>(hero.heroQuality)) return static_cast<int>(*quality);
    return 0;
}

/// 0 activatable and not owned, 1 owned and free, 2 owned and placed, 3 the rest.
int orderGroup(const Config::Hero& hero) {
    if (const HeroData* owned = Data::getHeroDataWithHeroId(hero.id))
        return owned->islandId == HeroData::kNowhere ? 1 : 2;
    return Data::isHeroCanActive(hero.id) ? 0 : 3;
}

// Rows are keyed by the level being reached, so going from 4 to 5 reads row 5 and activation reads
// row 1. Callers must check for null, which is how a level without a row shows up.
const Config::HeroLevelUpCost* costRow(int heroId, int level) {
    return Config::HeroLevelUpCost::getGroupItem(heroId, level);
}

// Puts the owned and needed fragment counts into `format` as arguments 0 and 1. With 3 owned and a
// cost of 10, "{0}/{1}" gives "3/10". An unknown hero or a level without a cost row counts as 0
// needed.
std::string fragmentText(const std::string& format, int heroId, int level) {
    const Config::Hero* hero = Config::Hero::get(heroId);
    const Config::HeroLevelUpCost* row = costRow(heroId, level);
    const int needed = hero && row ? ConfigExt::getFragmentNum(row->costs, hero->fragment) : 0;
    return ExtConfig::JoinArgs(
        format, {std::to_string(Data::getFragmentNumByHeroId(heroId)), std::to_string(needed)});
}

}  // namespace

std::vector<int> HeroPanelRules::heroOrder() {
    // Pointers into the config table avoid copying whole rows while sorting; they are used only
    // inside this call, and ids are returned.
    std::vector<const Config::Hero*> heroes;
    for (const Config::Hero& hero : Config::data->Hero) heroes.push_back(&hero);
    const auto key = [](const Config::Hero* h) {
        // The tuple sorts ascending, so the quality is negated to bring higher ones first: in one
        // group, quality 3 with id 7 gives (g, -3, 7) and comes before quality 2 with id 1, (g,
        // -2, 1). The id settles ties, which keeps the order the same from call to call.
        return std::make_tuple(orderGroup(*h), -qualityRank(*h), h->id);
    };
    std::sort(heroes.begin(), heroes.end(), [&](const auto* a, const auto* b) { return key(a) < key(b); });
    std::vector<int> ids;
    for (const auto* hero : heroes) ids.push_back(hero->id);
    return ids;
}

std::string HeroPanelRules::displayName(int heroId) {
    const Config::Hero* hero = Config::Hero::get(heroId);
    if (!hero) return {};
    return ExtConfig::JoinArgs(Config::Language::Get("HeroNameQuality_" + hero->heroQuality),
                               {Config::Language::Get(hero->name)});
}

int HeroPanelRules::maxLevel(int heroId) {
    return ConfigExt::getHeroMaxLv(heroId);
}

// Payment comes before the draw, so a player short of diamonds uses up no random number.
PanelOutcome HeroPanelRules::hire(engine::Random& random) {
    if (!GameDataCtrl::useDiamond(Config::Const::data().GetRandomHeroNeedDiamond))
        return PanelOutcome::diamondLess();
    PanelOutcome outcome = PanelOutcome::done();
    outcome.heroId = ConfigExt::getRandomHeroWithWeight(random);
    if (outcome.heroId > 0) HeroDataCtrl::addHero(outcome.heroId);
    return outcome;
}

// Refuses a hero already owned or without a level-1 cost row. The check on the costs comes before
// `payCost`, so `FragmentsLess` means nothing was spent.
PanelOutcome HeroPanelRules::activate(int heroId) {
    if (Data::getHeroDataWithHeroId(heroId)) return PanelOutcome::refused();
    const Config::HeroLevelUpCost* row = costRow(heroId, 1);
    if (!row) return PanelOutcome::refused();
    if (!Data::isCostsEnough(row->costs, 1)) return {PanelOutcome::Kind::FragmentsLess};
    GameDataCtrl::payCost(row->costs, 1);
    HeroDataCtrl::addHero(heroId);
    PanelOutcome outcome = PanelOutcome::done();
    outcome.heroId = heroId;
    return outcome;
}

PanelOutcome HeroPanelRules::levelUp(int heroId) {
    HeroData* hero = Data::getHeroDataWithHeroId(heroId);
    if (!hero) return PanelOutcome::refused();
    // The next level's row is fetched before the top check, so both a missing row and a hero at
    // the top end in the same refusal before `row` is read.
    const Config::HeroLevelUpCost* row = costRow(heroId, hero->level + 1);
    if (!row || hero->level >= maxLevel(heroId)) return PanelOutcome::refused();
    if (!Data::isCostsEnough(row->costs, 1))
        return PanelOutcome::showTip(ConfigExt::getCostsLessTip(row->costs));
    GameDataCtrl::payCost(row->costs, 1);
    // Paying fragments may have changed the lists; look the hero up again.
    if (HeroData* now = Data::getHeroDataWithHeroId(heroId)) HeroDataCtrl::addHeroLevel(*now, 1);
    return PanelOutcome::done();
}

std::vector<Config::IdNum> HeroPanelRules::sellReward(int heroId) {
    const HeroData* hero = Data::getHeroDataWithHeroId(heroId);
    if (!hero) return {};
    const Config::HeroLevelUpCost* row = costRow(heroId, hero->level);
    return row ? row->sellReward : std::vector<Config::IdNum>{};
}

bool HeroPanelRules::sell(int heroId, double scale) {
    if (!Data::getHeroDataWithHeroId(heroId)) return false;
    // The reward depends on the owned hero's level, so it must be read before the removal;
    // afterwards `sellReward` would find no hero and return an empty list.
    const std::vector<Config::IdNum> reward = sellReward(heroId);
    HeroDataCtrl::removeHero(heroId);
    GameDataCtrl::addReward(reward, scale, false);
    return true;
}

bool HeroPanelRules::place(int heroId, int placeId) {
    HeroData* hero = Data::getHeroDataWithHeroId(heroId);
    // Ids below the wharf are not places; taking a hero off its place goes through `recall`.
    if (!hero || placeId < HeroData::kWharf) return false;
    HeroDataCtrl::sendHeroToIsland(*hero, placeId);
    return true;
}

void HeroPanelRules::recall(int placeId) {
    HeroDataCtrl::cancelSendHero(placeId);
}

std::string HeroPanelRules::fragmentProgress(int heroId) {
    return fragmentText("{0}/{1}", heroId, 1);
}

bool HeroPanelRules::showsLevelUpHint(const HeroData& hero, const std::vector<int>& hintFollowed) {
    return Data::isHeroCanLevelUp(hero) &&
           std::find(hintFollowed.begin(), hintFollowed.end(), hero.id) == hintFollowed.end();
}

HeroLevelView HeroPanelRules::levelView(int heroId) {
    HeroLevelView view;
    const Config::Hero* row = Config::Hero::get(heroId);
    // An unknown hero gets the default view: no texts, and the `ActivateShort` button.
    if (!row) return view;
    const Config::Language& texts = Config::Language::data();
    const HeroData* hero = Data::getHeroDataWithHeroId(heroId);
    view.owned = hero != nullptr;
    view.fragmentIcon = row->fragment;
    // A hero not owned is described as if at level 1, the level activation gives.
    const int level = hero ? hero->level : 1;
    view.max = hero && level >= maxLevel(heroId);
    // Only an owned hero below the top shows a change, for example 4 and 5 as the two arguments;
    // the others show a single level. The buff texts below follow the same split.
    if (view.max || !hero)
        view.levelText = ExtConfig::JoinArgs(texts.Lv, {std::to_string(level)});
    else
        view.levelText = ExtConfig::JoinArgs(texts.HeroLevelUpPanel_LevelChange,
                                             {std::to_string(level), std::to_string(level + 1)});
    for (std::size_t i = 0; i < row->HeroBuffList.size() && i < 2; ++i) {
        const int buffId = row->HeroBuffList[i];
        view.buffTexts.push_back(view.max || !hero ? ConfigExt::getBuffDesc(buffId, level)
                                                   : ConfigExt::getBuffDesc_levelUp(buffId, level));
    }
    // Returning here leaves `costText` empty, as there is no next level to price.
    if (view.max) {
        view.button = HeroLevelView::Button::Max;
        return view;
    }
    bool enough = false;
    if (hero) {
        enough = Data::isHeroCanLevelUp(*hero);
        view.button = enough ? HeroLevelView::Button::LevelUp : HeroLevelView::Button::LevelUpShort;
    } else {
        enough = Data::isHeroCanActive(heroId);
        view.button = enough ? HeroLevelView::Button::Activate : HeroLevelView::Button::ActivateShort;
    }
    // The level passed here names the same cost row that `levelUp` or `activate` would charge: an
    // owned hero at 4 shows the needs of row 5, one not owned those of row 1.
    view.costText =
        fragmentText(enough ? texts.HeroLevelUpPanel_CostValue_enough : texts.HeroLevelUpPanel_CostValue_less,
                     heroId, hero ? level + 1 : 1);
    return view;
}
