/*
 * Shows the boats' states on a row of cards, flashes cards after boat or skin changes, and runs
 * the hero placed at the wharf with its timed award. awake connects the hero and flash events;
 * init draws the first state and then adds the boat events and the repeating cooldown update.
 * Cards are gathered on first need and paired with boats by index, and the boats are fetched from
 * BoatSailingManager again at each refresh. The hero part keeps its own copy of the saved record
 * and a countdown that update runs down.
 */
#include "world/Pre_Wharf.h"

#include <cmath>
#include <string>

#include "config/ConfigExt.h"
#include "config/ConfigTypes.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "data/BuffData.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "framework/MainLoop.h"
#include "framework/StrHelper.h"
#include "world/BoatSailingManager.h"
#include "world/PoolAward.h"
#include "world/Pre_Boat.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"
#include "world/WorldHooks.h"
#include "world/WorldLayout.h"
#include "world/WorldRegistry.h"

void ComWharfBoatStateItem::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("styleMoving", styleMoving);
    r.nodeRef("styleResting", styleResting);
    r.nodeRef("styleWattting", styleWattting);
    r.nodeRef("styleLock", styleLock);
    r.nodeRef("styleLock_ComPropNum", styleLock_ComPropNum);
    r.nodeRef("imgCdBar", imgCdBar);
    r.nodeRef("Pre_matousg", Pre_matousg);
}

// Called before a style is chosen, so the style of the previous state does not stay visible beside
// the new one.
void ComWharfBoatStateItem::hideAllStyles() {
    wv::show(styleMoving, false);
    wv::show(styleResting, false);
    wv::show(styleWattting, false);
    wv::show(styleLock, false);
}

void Pre_Wharf::read(const engine::SceneReader& r) {
    r.nodeRef("heroContent", heroContent);
    r.nodeRef("Image_src", Image_src);
    r.nodeRef("txtFreeNum", txtFreeNum);
    r.nodeRef("cardGroup", cardGroup);
    r.nodeRef("heroSendAni", heroSendAni);
    r.nodeRef("btnPanel", btnPanel);
}

void Pre_Wharf::awake() {
    whileAlive_.push_back(Events::Changed_heroIsland.connect(this, &Pre_Wharf::updateHero));
    // Closing the reward panel flashes the newest boat's card alone, while the skin, boatman and
    // speed events below flash all unlocked cards.
    whileAlive_.push_back(Events::CongratulationGetPanelClose.connect(this, &Pre_Wharf::updateBoatLightAni));
    whileAlive_.push_back(Events::Changed_skinList.connect(this, &Pre_Wharf::updateSkinLightAni));
    whileAlive_.push_back(Events::Changed_boatmannum.connect(this, &Pre_Wharf::updateSkinLightAni));
    whileAlive_.push_back(Events::Changed_boatmanSpeed.connect(this, &Pre_Wharf::updateSkinLightAni));
    whileAlive_.push_back(Events::Changed_boatSpeed.connect(this, &Pre_Wharf::updateSkinLightAni));
    whileAlive_.push_back(Events::HeroSendPanel_Open.connect(this, &Pre_Wharf::onHeroSendOpen));
    whileAlive_.push_back(Events::HeroSendPanel_Close.connect(this, &Pre_Wharf::onHeroSendClose));
    world_ui::onClick(btnPanel, [] {
        world_hooks::sound("playButton");
        if (auto& open = WorldHooks::instance().openBoatPanel) open();
    });
    world_ui::onClick(heroContent, [] {
        world_hooks::sound("playButton");
        // 0 is the island id under which this class also looks up the wharf's hero.
        if (auto& open = WorldHooks::instance().openHeroSend) open(0);
    });
}

void Pre_Wharf::onDestroy() {
    // The loop action points at this object and must be taken out before it goes. It is added in
    // init, so without init there is nothing to remove.
    if (initialised_) MainLoop::removeLoopAction(MainLoop::Action(this, &Pre_Wharf::updateBoatCd));
}

void Pre_Wharf::init() {
    updateHero();
    updateBoatState();
    loadBoatIcon();
    // A repeated init refreshes the display but must not connect again, or the handlers and the
    // cooldown update would run twice.
    if (initialised_) return;
    initialised_ = true;
    whileAlive_.push_back(Events::Changed_boatNum_later.connect(this, &Pre_Wharf::updateBoatState));
    whileAlive_.push_back(Events::Changed_boatNum_later.connect(this, &Pre_Wharf::loadBoatIcon));
    whileAlive_.push_back(Events::Changed_boatState.connect(this, &Pre_Wharf::updateBoatState));
    whileAlive_.push_back(Events::Update_Skin.connect(this, &Pre_Wharf::updateSkin));
    MainLoop::addLoopAction(MainLoop::Action(this, &Pre_Wharf::updateBoatCd), updateBoatCdInterval, 0);
}

void Pre_Wharf::collectCards() {
    if (cardsCollected_) return;
    // Set before the group is checked, so the search happens once; without a group the list stays
    // empty and the card loops do nothing.
    cardsCollected_ = true;
    auto* group = cardGroup.get();
    if (!group) return;
    for (std::size_t i = 0; i < group->childCount(); ++i)
        if (auto* card = group->child(i)->getComponent<ComWharfBoatStateItem>()) {
            // This is the child's place in the group. It matches the place in boatStateList as
            // long as no child without a card component comes before it, and the two are used
            // interchangeably below.
            card->boatIdx = static_cast<int>(i);
            boatStateList.push_back(card->handleAs(card));
        }
}

// A moving boat with no island stop (-1) counts as free, in line with the waiting style its card
// gets. Boats that are Waiting, Moving with -1, Moving to island 2 and in Cd give 2.
int Pre_Wharf::freeBoatCount() const {
    int n = 0;
    for (Pre_Boat* b : BoatSailingManager::boats())
        if (b->state == BoatState::Waiting ||
            (b->state == BoatState::Moving && b->currentStopIslandIdx == -1))
            ++n;
    return n;
}

void Pre_Wharf::updateBoatState() {
    collectCards();
    auto boats = BoatSailingManager::boats();
    const auto& unlockCost = Config::Const::data().boatUnlockCost;
    for (std::size_t i = 0; i < boatStateList.size(); ++i) {
        auto* card = boatStateList[i].get();
        if (!card) continue;
        card->hideAllStyles();
        // A card is also locked when the boat count has risen but the boat is not in the list yet;
        // this check keeps boats[i] in range. With boatNum 3 and two boats, card 2 stays locked
        // until a later refresh.
        if (static_cast<int>(i) >= Data::gameData.boatNum || i >= boats.size()) {
            wv::show(card->styleLock, true);
            // Prices are looked up by card index; a card past the end of the price list keeps the
            // text it has.
            if (i < unlockCost.size())
                wv::setText(card->styleLock_ComPropNum, StrHelper::num2str_5(unlockCost[i].num));
            continue;
        }
        Pre_Boat* boat = boats[i];
        switch (boat->state) {
            case BoatState::Moving:
                wv::show(boat->currentStopIslandIdx == -1 ? card->styleWattting : card->styleMoving, true);
                break;
            case BoatState::Waiting:
                wv::show(card->styleWattting, true);
                break;
            case BoatState::Cd:
                wv::show(card->styleResting, true);
                break;
        }
    }
    wv::setText(txtFreeNum, std::to_string(freeBoatCount()));
}

// Moves the bars of resting boats between state events; which style a card shows is left to
// updateBoatState.
void Pre_Wharf::updateBoatCd() {
    auto boats = BoatSailingManager::boats();
    float cdTime = static_cast<float>(Config::Const::data().boatCdTime);
    for (auto& ref : boatStateList) {
        auto* card = ref.get();
        if (!card || card->boatIdx >= static_cast<int>(boats.size())) continue;
        Pre_Boat* boat = boats[static_cast<std::size_t>(card->boatIdx)];
        if (boat->state != BoatState::Cd) continue;
        auto* bar = card->imgCdBar.get();
        if (!bar) continue;
        bar->setActive(true);
        // The bar grows as the rest runs out: with 10 seconds in total and 4 left it stands at
        // 0.6. A total of zero shows a full bar instead of dividing by it.
        bar->rect().localScale.x = cdTime > 0 ? 1 - boat->cd / cdTime : 1.f;
    }
}

void Pre_Wharf::loadBoatIcon() {
    collectCards();
    std::string sprite = world_text::skinIcon(world_text::shownSkin());
    // Stops at the owned count, so locked cards keep their own icon.
    for (std::size_t i = 0; i < boatStateList.size() && static_cast<int>(i) < Data::gameData.boatNum; ++i)
        if (auto* card = boatStateList[i].get()) wv::setSprite(card->icon, sprite);
}

void Pre_Wharf::updateSkin() {
    loadBoatIcon();
    // The icons change for all owned boats, but the change effect plays just on boats without an
    // island stop.
    for (Pre_Boat* b : BoatSailingManager::boats())
        if (b->currentStopIslandIdx == -1)
            world_fx::playOnce(WorldRegistry::templatePath("Pre_AniBoatChange"), b->node(), {});
}

void Pre_Wharf::flashCard(ComWharfBoatStateItem& card) {
    // The callback keeps its own reference to the light, so it does not depend on the card still
    // existing when the animation ends.
    auto light = card.Pre_matousg;
    wv::show(light, true);
    world_fx::playAnimatorOnce(light, [light] { wv::show(light, false); });
}

void Pre_Wharf::updateBoatLightAni() {
    collectCards();
    // The newest boat has the last owned index: with 3 boats card 2 flashes. With none the index
    // is -1 and nothing happens.
    int idx = Data::gameData.boatNum - 1;
    if (idx >= 0 && idx < static_cast<int>(boatStateList.size()))
        if (auto* card = boatStateList[static_cast<std::size_t>(idx)].get()) flashCard(*card);
}

void Pre_Wharf::updateSkinLightAni() {
    collectCards();
    for (std::size_t i = 0; i < boatStateList.size() && static_cast<int>(i) < Data::gameData.boatNum; ++i)
        if (auto* card = boatStateList[i].get()) flashCard(*card);
}

void Pre_Wharf::updateHero() {
    const HeroData* placed = Data::getHeroDataWithIslandId(0);
    // This is a copy, so a later change to the saved hero, such as its level, has no effect here
    // until this runs again.
    hero = placed ? std::optional<HeroData>(*placed) : std::nullopt;
    engine::Node* hc = heroContent.get();
    engine::Node* slot = hc && hc->childCount() > 0 ? hc->child(0) : nullptr;
    engine::WeakRef<engine::Node> slotRef = slot ? slot->handle() : engine::WeakRef<engine::Node>{};
    // The old portrait is removed first, or each hero change would stack another one in the slot.
    wv::destroyChildren(slotRef);
    if (hero) {
        wv::show(Image_src, false);
        wv::setImageEnabled(slotRef, false);
        if (slot)
            if (const auto* h = Config::Hero::get(hero->id)) world_fx::heroAnimation(h->heroIcon, *slot);
        // The countdown starts over at the hero's buff value; a value of zero or less leaves it
        // switched off.
        intervalAwardTm = BuffData::getHeroBuffValue_IntervalAward(hero->id, hero->level);
    } else {
        wv::setImageEnabled(slotRef, true);
        wv::show(Image_src, true);
        intervalAwardTm = -1;
    }
}

void Pre_Wharf::update(float dt) {
    // Zero or less means no award is running, which is also how updateHero marks an empty place
    // with -1.
    if (intervalAwardTm <= 0) return;
    intervalAwardTm -= dt;
    if (intervalAwardTm <= 0) intervalAward();
}

// By now the countdown has run out, and update stays idle until intervalAwardTm is set above zero
// again.
void Pre_Wharf::intervalAward() {
    runIntervalAward(0, intervalAwardTm, node(), heroContent.get(), &StrHelper::num2str_5);
}

void Pre_Wharf::showHeroIcon() {
    if (!hero || !heroSendAni) return;
    const auto* h = Config::Hero::get(hero->id);
    if (!h) return;
    for (int buffId : h->HeroBuffList) {
        // The buff is read at the hero's level, and just these two types get a popup here; other
        // buffs of the hero are passed over.
        const auto* b = Config::Buff::getGroupItem(buffId, hero->level);
        if (b && (b->type == "manSpeed" || b->type == "intervalAward"))
            world_fx::heroBuffPopup(*heroSendAni.get(), *b, 0, *hero);
    }
}

void Pre_Wharf::onHeroSendOpen() {
    // Remembered for the comparison on closing; -1 stands for no hero, so whoever is placed next
    // counts as new.
    heroId_openSend = hero ? hero->id : -1;
}

void Pre_Wharf::onHeroSendClose() {
    const HeroData* h = Data::getHeroDataWithIslandId(0);
    // The popup appears when a different hero stands here than at opening: 3 then 5 shows it, 3
    // then 3 or an emptied place does not. showHeroIcon reads the copy in hero, so updateHero has
    // to run before this for the popup to match the new hero.
    if (h && h->id > 0 && h->id != heroId_openSend) showHeroIcon();
}
