/*
 * Runs the boat panel: boat slots, three fleet property rows, the wharf's hero and the way to the
 * skin panel. A tap goes to `BoatPanelRules`, which checks, pays and changes the data; the panel
 * then redraws from `Data`, either directly or when a change event arrives. The rest countdown
 * runs separately as a loop action, added by `open` and removed by `close` or `onDestroy`. Opening
 * also turns the world view to the wharf. Callbacks that may outlive the panel hold its weak
 * `instance` handle instead of `this`.
 */
#include "ui/boat/Pre_BoatLevelUp.h"

#include <string>

#include "config/ConfigTypes.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "framework/MainLoop.h"
#include "ui/PanelEffects.h"
#include "ui/PanelOpeners.h"
#include "ui/PanelUi.h"
#include "ui/boat/BoatPanelRules.h"
#include "ui/boat/Pre_BoatSkin.h"
#include "world/BoatSailingManager.h"
#include "world/FocusView.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Island.h"
#include "world/WorldEffects.h"
#include "world/WorldRegistry.h"

namespace {
// Drives both the click setup in `awake` and the redraw in `updateShow`; a property left out here
// gets neither. `row` needs a matching branch as well.
constexpr BoatProperty kProperties[] = {BoatProperty::boatSpeed, BoatProperty::boatmanNum,
                                        BoatProperty::boatmanSpeed};
}  // namespace

void Pre_boatStateItem::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("restMask", restMask);
    r.nodeRef("markMoving", markMoving);
    r.nodeRef("markWaiting", markWaiting);
    r.nodeRef("markResting", markResting);
    r.nodeRef("btnBuy", btnBuy);
    r.nodeRef("coinMark", coinMark);
    r.nodeRef("lock", lock);
}

// Clears everything except the icon, so `updateSlots` can start from a blank slot and show only
// what applies. This includes `restMask`, which `updateCountdown` brings back.
void Pre_boatStateItem::hideMarks() {
    for (auto* mark : {&markMoving, &markWaiting, &markResting, &btnBuy, &coinMark, &lock, &restMask})
        panel_ui::show(*mark, false);
}

void Pre_boatLvItem::read(const engine::SceneReader& r) {
    r.nodeRef("txtValue", txtValue);
    r.nodeRef("bar", bar);
    r.nodeRef("maxMark", maxMark);
    r.nodeRef("btnLevelUp", btnLevelUp);
}

void Pre_BoatLevelUp::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("btnLeft", btnLeft);
    r.nodeRef("btnRight", btnRight);
    r.nodeRef("slots", slots);
    r.nodeRef("boatSpeed", boatSpeed);
    r.nodeRef("boatmanNum", boatmanNum);
    r.nodeRef("boatmanSpeed", boatmanSpeed);
    r.nodeRef("heroPart", heroPart);
    r.nodeRef("btnSkin", btnSkin);
}

void Pre_BoatLevelUp::awake() {
    instance = handleAs(this);
    panel_ui::onClick(btnClose, [this] {
        panel_ui::sound("playButton");
        close();
    });
    panel_ui::onClick(btnLeft, [this] {
        int open = 0;
        // A dead handle or a closed island adds 0. With 3 open islands the target is index 2, the
        // last open one as long as the open islands lead the list. With none open the index is -1,
        // which `toIsland` turns down.
        for (auto& island : WorldRegistry::islandList()) open += island && island->isOpen();
        toIsland(open - 1);
    });
    panel_ui::onClick(btnRight, [this] { toIsland(0); });
    for (Pre_boatStateItem* slot : slotItems()) {
        // The index is copied so the handler depends on no slot pointer. It is valid here because
        // `slotItems` has just assigned it.
        const int idx = slot->boatIdx;
        panel_ui::onClick(slot->btnBuy, [this, idx] { tapBuy(idx); });
    }
    // A row missing from the template is skipped.
    for (BoatProperty property : kProperties)
        if (Pre_boatLvItem* item = row(property))
            panel_ui::onClick(item->btnLevelUp, [this, property] { tapUpgrade(property); });
    panel_ui::onClick(heroPart, [this] { openHero(); });
    panel_ui::onClick(btnSkin, [this] { openSkins(); });
    panel_ui::setText(txtTitle, Config::Language::data().BoatPanel_title);
}

// Also covers a panel that goes away without `close`, as when `toIsland` leaves it. After a normal
// close `countdownOn_` is already false, so the loop action is not removed twice.
void Pre_BoatLevelUp::onDestroy() {
    BasePanel::onDestroy();
    removeEvent();
    if (countdownOn_) MainLoop::removeLoopAction(MainLoop::Action(this, &Pre_BoatLevelUp::updateCountdown));
    // The focus is dropped only while it is still at index 0, so a view that has moved on to
    // another island is left alone.
    if (FocusView* view = FocusView::instance(); view && FocusView::islandIdx() == 0) view->cancelFoucs();
}

// Besides collecting the slots, this numbers them, and the other methods rely on `boatIdx` being
// set here. The number is the child's position, counting children without the component: slots at
// children 0 and 2 get 0 and 2, not 0 and 1.
std::vector<Pre_boatStateItem*> Pre_BoatLevelUp::slotItems() const {
    std::vector<Pre_boatStateItem*> out;
    if (engine::Node* holder = slots.get())
        for (std::size_t i = 0; i < holder->childCount(); ++i)
            if (auto* item = holder->child(i)->getComponent<Pre_boatStateItem>()) {
                item->boatIdx = static_cast<int>(i);
                out.push_back(item);
            }
    return out;
}

Pre_boatLvItem* Pre_BoatLevelUp::row(BoatProperty property) const {
    const engine::WeakRef<engine::Node>& n = property == BoatProperty::boatSpeed    ? boatSpeed
                                             : property == BoatProperty::boatmanNum ? boatmanNum
                                                                                    : boatmanSpeed;
    return n ? n->getComponent<Pre_boatLvItem>() : nullptr;
}

void Pre_BoatLevelUp::open() {
    BasePanel::open();
    // The flag keeps a second `open` from adding the countdown twice.
    if (!countdownOn_) {
        countdownOn_ = true;
        MainLoop::addLoopAction(MainLoop::Action(this, &Pre_BoatLevelUp::updateCountdown), kCountdownInterval,
                                0);
    }
    if (FocusView* view = FocusView::instance()) view->focusWharf();
}

void Pre_BoatLevelUp::close() {
    // Ignores a tap while the panel is still moving in or already on its way out, so the steps
    // below run once per closing.
    if (opening() || closing() || isLeaving()) return;
    if (countdownOn_) {
        countdownOn_ = false;
        // The action is named by the same object and method as in `open`, which is how the loop
        // finds the entry to remove.
        MainLoop::removeLoopAction(MainLoop::Action(this, &Pre_BoatLevelUp::updateCountdown));
    }
    BasePanel::close();
    if (FocusView* view = FocusView::instance()) view->cancelFoucs();
}

void Pre_BoatLevelUp::addEvent() {
    // Starting from an empty list means a repeated call does not leave two handlers per event.
    subs_.clear();
    subs_.push_back(Events::Changed_boatNum_later.connect([this] { updateSlots(); }));
    subs_.push_back(Events::Changed_boatState.connect([this] { updateSlots(); }));
    subs_.push_back(Events::Changed_boatSpeed.connect([this] { updateRow(BoatProperty::boatSpeed); }));
    subs_.push_back(Events::Changed_boatmannum.connect([this] { updateRow(BoatProperty::boatmanNum); }));
    subs_.push_back(Events::Changed_boatmanSpeed.connect([this] { updateRow(BoatProperty::boatmanSpeed); }));
    subs_.push_back(Events::Changed_heroIsland.connect([this] { updateHero(); }));
    subs_.push_back(Events::Update_Skin.connect([this] { updateBoatPictures(); }));
    // Any price on the panel may become affordable or not when the balance changes, so everything
    // is redrawn. The event's argument is ignored because the rows read the balance from `Data`.
    subs_.push_back(Events::Changed_coin.connect([this](double) { updateShow(); }));
    subs_.push_back(Events::Changed_diamond.connect([this](int) { updateShow(); }));
}

void Pre_BoatLevelUp::removeEvent() {
    // The handlers capture `this`, so the connections must go before the panel does; `onDestroy`
    // calls this too.
    subs_.clear();
}

void Pre_BoatLevelUp::updateShow() {
    updateSlots();
    for (BoatProperty property : kProperties) updateRow(property);
    updateHero();
}

// Sorts each slot into one of four cases by index. With 5 prices and 2 boats owned, slots 0 and 1
// show a boat, slot 2 is for sale, 3 and 4 are locked, and a sixth slot is switched off.
void Pre_BoatLevelUp::updateSlots() {
    const auto boats = BoatSailingManager::boats();
    const auto& prices = Config::Const::data().boatUnlockCost;
    const int owned = Data::gameData.boatNum;
    for (Pre_boatStateItem* slot : slotItems()) {
        const int i = slot->boatIdx;
        slot->hideMarks();
        const bool exists = i < static_cast<int>(prices.size());
        slot->node().setActive(exists);
        if (!exists) continue;
        if (i < owned) {
            panel_ui::setSprite(slot->icon,
                                ResLoad::get_instance().loadBoatSkinIcon(world_text::shownSkin()));
            panel_ui::show(slot->icon, true);
            // The owned count and the boats in the world are separate sources. An owned boat with
            // no world object keeps its icon but gets no state mark.
            if (i >= static_cast<int>(boats.size()) || !boats[static_cast<std::size_t>(i)]) continue;
            const Pre_Boat* boat = boats[static_cast<std::size_t>(i)];
            switch (boat->state) {
                case BoatState::Moving:
                    // A moving boat with no stop island, marked by -1, is shown as waiting.
                    panel_ui::show(boat->currentStopIslandIdx == -1 ? slot->markWaiting : slot->markMoving,
                                   true);
                    break;
                case BoatState::Waiting:
                    panel_ui::show(slot->markWaiting, true);
                    break;
                case BoatState::Cd:
                    panel_ui::show(slot->markResting, true);
                    break;
            }
            continue;
        }
        panel_ui::show(slot->icon, false);
        panel_ui::show(slot->btnBuy, true);
        panel_ui::showCost(slot->btnBuy, prices[static_cast<std::size_t>(i)]);
        // Grey for two reasons: the slot is not next in line, or the price is out of reach. The
        // mark below depends on the first alone, so the next slot keeps its coin mark even when
        // coins are short.
        panel_ui::setGrey(slot->btnBuy,
                          i != owned || !Data::isCostsEnough(prices[static_cast<std::size_t>(i)], 1));
        panel_ui::show(i == owned ? slot->coinMark : slot->lock, true);
    }
    // `hideMarks` has just hidden the rest masks; without this call resting boats would lose
    // theirs until the next countdown tick.
    updateCountdown();
}

// Runs from the loop and from `updateSlots`, and touches only the masks, which makes it much
// cheaper than a full redraw.
void Pre_BoatLevelUp::updateCountdown() {
    const auto boats = BoatSailingManager::boats();
    const float rest = static_cast<float>(Config::Const::data().boatCdTime);
    for (Pre_boatStateItem* slot : slotItems()) {
        const std::size_t i = static_cast<std::size_t>(slot->boatIdx);
        // The bounds and null checks come first, so `boats[i]` is read only for a boat that
        // exists; the fill below relies on this too.
        const bool resting = i < boats.size() && boats[i] && boats[i]->state == BoatState::Cd &&
                             slot->boatIdx < Data::gameData.boatNum;
        panel_ui::show(slot->restMask, resting);
        // The mask shrinks as the rest runs out: 5 left of 20 fills 0.25. A rest time of 0 gives 0
        // instead of a division by zero.
        if (resting) panel_ui::setFill(slot->restMask, rest > 0 ? boats[i]->cd / rest : 0);
    }
}

void Pre_BoatLevelUp::updateRow(BoatProperty property) {
    Pre_boatLvItem* item = row(property);
    if (!item) return;
    const BoatRowView view = BoatPanelRules::propertyRow(property);
    panel_ui::setText(item->txtValue, view.value);
    panel_ui::setFill(item->bar, view.bar);
    panel_ui::show(item->maxMark, view.max);
    panel_ui::show(item->btnLevelUp, !view.max);
    // A maxed row has no next price, and its button is hidden, so the cost and grey look are left
    // alone.
    if (view.max) return;
    panel_ui::showCosts(item->btnLevelUp, view.costs);
    panel_ui::setGrey(item->btnLevelUp, view.grey);
}

// The two hero parts are shown in turn, depending on whether the wharf has a hero. The title is
// set in both cases.
void Pre_BoatLevelUp::updateHero() {
    const HeroData* hero = Data::getHeroDataWithIslandId(HeroData::kWharf);
    panel_ui::show(panel_ui::child(heroPart, "heroEmpty"), hero == nullptr);
    panel_ui::show(panel_ui::child(heroPart, "heroPlaced"), hero != nullptr);
    const Config::Language& texts = Config::Language::data();
    panel_ui::setText(panel_ui::child(heroPart, "txtHeroTitle"),
                      ExtConfig::JoinArgs(texts.MasterPanel_label_islandMaster, {texts.wharfName}));
    const auto state = panel_ui::child(heroPart, "txtHeroState");
    if (!hero) {
        panel_ui::setText(state, texts.MasterPanel_label_noMaster);
        return;
    }
    // A hero whose id has no config row keeps the picture and state text already there. A head
    // picture that cannot be resolved uses "miss".
    if (const Config::Hero* config = Config::Hero::get(hero->id)) {
        panel_ui::setSprite(panel_ui::child(heroPart, "heroPlaced/head"),
                            ResLoad::get_instance().loadHeroHeadNew(config->heroIcon).value_or("miss"));
        panel_ui::setText(state, ExtConfig::JoinArgs(texts.Lv, {std::to_string(hero->level)}));
    }
    panel_ui::show(panel_ui::child(heroPart, "heroPlaced/lvUp"), Data::isHeroCanLevelUp(*hero));
}

void Pre_BoatLevelUp::updateBoatPictures() {
    updateSlots();
}

void Pre_BoatLevelUp::tapBuy(int slot) {
    panel_ui::sound("playButton");
    const PanelOutcome outcome = BoatPanelRules::tryBuyBoat(slot);
    if (outcome.kind == PanelOutcome::Kind::Done) {
        updateBoatPictures();
        panel_fx::skinCongratulation(world_text::shownSkin());
        return;
    }
    // Reached when no boat was added at once. The congratulation is handed along for an outcome
    // that can still complete, such as a coin shortfall, whose callback adds the boat.
    panel_ui::answer(outcome, [] { panel_fx::skinCongratulation(world_text::shownSkin()); });
}

void Pre_BoatLevelUp::tapUpgrade(BoatProperty property) {
    const PanelOutcome outcome = BoatPanelRules::tryUpgrade(property);
    // Anything but a finished upgrade is answered without the level-up sound or a redraw, since
    // the data has not changed.
    if (outcome.kind != PanelOutcome::Kind::Done) return panel_ui::answer(outcome);
    panel_ui::sound(property == BoatProperty::boatmanNum ? "playManLevelUp" : "playTreeOrBoatLevelUp");
    updateShow();
}

void Pre_BoatLevelUp::openHero() {
    panel_ui::sound("playButton");
    // Copied into the callback below, because this panel may be gone by the time the hero panel is
    // destroyed; the handle then yields null and nothing is shown.
    auto self = instance;
    // Hiding waits until the other panel has opened. If it does not, this panel stays visible
    // instead of leaving an empty screen.
    if (!ui_open::heroSend(HeroData::kWharf)) return;
    hide();
    panel_fx::onHeroSendDestroyed([self] {
        if (auto* panel = self.get()) panel_ui::showAgain(*panel);
    });
}

void Pre_BoatLevelUp::openSkins() {
    panel_ui::sound("playButton");
    auto self = instance;
    if (!ui_open::boatSkin()) return;
    hide();
    // Looked up only after opening, since the skin panel has to exist before a close callback can
    // be attached to it.
    if (auto* skins = Pre_BoatSkin::instance.get())
        skins->addCallBackOnClose([self] {
            if (auto* panel = self.get()) panel_ui::showAgain(*panel);
        });
}

void Pre_BoatLevelUp::toIsland(int index) {
    panel_ui::sound("playButton");
    const auto islands = WorldRegistry::islandList();
    // Turns down -1 from the left button when no island is open, and index 0 on an empty list. The
    // panel then stays open.
    if (index < 0 || index >= static_cast<int>(islands.size())) return;
    // The handle is copied to a local before the panel is taken down, and no member is used after
    // that. It is checked again before the island's own panel opens.
    auto target = islands[static_cast<std::size_t>(index)];
    destory();
    if (Pre_Island* island = target.get()) ui_open::islandLevelUp(*island);
}
