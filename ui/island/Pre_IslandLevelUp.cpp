/*
 * Runs the upgrade panel of one island: stall, fruit price, workers, trees and the hero placed
 * there. setIsland picks the island and focuses the world on it, and has to come before open and
 * updateShow, which read the island through islandId(). Taps go to IslandUpgradeRules, data events
 * bring the panel back through updateShow, and IslandRowViews supplies what each row displays. The
 * stars are kept out of that redraw: open, the arrows and the end of the congratulation set them.
 * Callbacks that may outlive the panel hold the weak `instance` handle and look the panel up again
 * when they run.
 */
#include "ui/island/Pre_IslandLevelUp.h"
#include "data/UsageCounter.h"

#include <string>

#include "config/ConfigTypes.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/TweenSystem.h"
#include "framework/Events.h"
#include "ui/ComStars.h"
#include "ui/PanelEffects.h"
#include "ui/PanelOpeners.h"
#include "ui/PanelUi.h"
#include "ui/island/IslandRowViews.h"
#include "ui/island/Pre_IslandLvItem.h"
#include "world/FocusView.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/WorldRegistry.h"

void Pre_IslandLevelUp::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("btnLeft", btnLeft);
    r.nodeRef("btnRight", btnRight);
    r.nodeRef("stallIcon", stallIcon);
    r.nodeRef("stars", stars);
    r.nodeRef("txtStallLabel", txtStallLabel);
    r.nodeRef("txtStallValue", txtStallValue);
    r.nodeRef("stallBar", stallBar);
    r.nodeRef("btnStallUnlock", btnStallUnlock);
    r.nodeRef("btnStallLevelUp", btnStallLevelUp);
    r.nodeRef("btnStallReset", btnStallReset);
    r.nodeRef("stallMax", stallMax);
    r.nodeRef("fruitPrice", fruitPrice);
    r.nodeRef("workerNum", workerNum);
    r.nodeRef("treeNum", treeNum);
    r.nodeRef("heroPart", heroPart);
}

void Pre_IslandLevelUp::awake() {
    instance = handleAs(this);
    using panel_ui::onClick;
    onClick(btnClose, [this] {
        panel_ui::sound("playButton");
        close();
    });
    onClick(btnLeft, [this] { onClickLeft(); });
    onClick(btnRight, [this] { onClickRight(); });
    onClick(btnStallUnlock, [this] { tapUpgrade(IslandUpgrade::StallUnlock); });
    onClick(btnStallLevelUp, [this] { tapUpgrade(IslandUpgrade::StallLevelUp); });
    onClick(btnStallReset, [this] { tapStallReset(); });
    // A node without the row component gives null and is left without handlers. The worker and
    // tree rows get no reset handler, since their views never ask for a reset button.
    if (auto* r = row(fruitPrice)) {
        onClick(r->btnLevelUp, [this] { tapUpgrade(IslandUpgrade::FruitPriceLevelUp); });
        onClick(r->btnReset, [this] { tapFruitPriceReset(); });
    }
    if (auto* r = row(workerNum))
        onClick(r->btnLevelUp, [this] { tapUpgrade(IslandUpgrade::WorkerNumLevelUp); });
    if (auto* r = row(treeNum)) onClick(r->btnLevelUp, [this] { tapUpgrade(IslandUpgrade::TreeNumLevelUp); });
    onClick(heroPart, [this] { openHero(); });
}

void Pre_IslandLevelUp::onDestroy() {
    BasePanel::onDestroy();
    removeEvent();
    // Another panel may have focused the world since (the fleet panel opened from here).
    if (FocusView* view = FocusView::instance(); view && FocusView::islandIdx() == islandId())
        view->cancelFoucs();
}

Pre_IslandLvItem* Pre_IslandLevelUp::row(const engine::WeakRef<engine::Node>& n) const {
    return n ? n->getComponent<Pre_IslandLvItem>() : nullptr;
}

int Pre_IslandLevelUp::islandId() const {
    // 0 stands for no island while the handle is empty, for example before setIsland has run.
    return island ? island->id : 0;
}

void Pre_IslandLevelUp::setIsland(Pre_Island& target) {
    // Changes only the island and the focus. When the panel is already showing, the caller still
    // has to run updateShow and setStars, as the arrows do.
    island = target.handleAs(&target);
    focus();
}

void Pre_IslandLevelUp::focus() {
    if (FocusView* view = FocusView::instance()) view->focusIsland(islandId());
}

void Pre_IslandLevelUp::open() {
    BasePanel::open();
    // Needed besides updateShow, which does not touch the stars. An island without a record shows
    // none.
    setStars(Data::getIslandData(islandId()) ? Data::getIslandData(islandId())->stallStar : 0);
}

void Pre_IslandLevelUp::close() {
    // The guard stands before the focus is released, so a refused close leaves the view on the
    // island.
    if (opening() || closing() || isLeaving()) return;
    if (FocusView* view = FocusView::instance()) view->cancelFoucs();
    BasePanel::close();
}

void Pre_IslandLevelUp::addEvent() {
    // Drops earlier subscriptions first, so a second call does not make each event redraw twice.
    subs_.clear();
    const auto redraw = [this] { updateShow(); };
    subs_.push_back(Events::Changed_stallLv.connect(redraw));
    subs_.push_back(Events::Changed_stallStar.connect(redraw));
    subs_.push_back(Events::Changed_fruitPriceLv.connect(redraw));
    subs_.push_back(Events::Changed_treeNumLv.connect(redraw));
    subs_.push_back(Events::Changed_workerNumLv.connect(redraw));
    // Money changes no level, but it decides whether the buttons are grey.
    subs_.push_back(Events::Changed_coin.connect([this](double) { updateShow(); }));
    subs_.push_back(Events::Changed_diamond.connect([this](int) { updateShow(); }));
    // Hero events redraw the hero part alone, as the upgrade rows do not read the hero.
    subs_.push_back(Events::Changed_heroIsland.connect([this] { updateHero(); }));
    subs_.push_back(Events::Changed_heroFragment.connect([this] { updateHero(); }));
}

void Pre_IslandLevelUp::removeEvent() {
    subs_.clear();
}

void Pre_IslandLevelUp::updateShow() {
    const int id = islandId();
    // This local hides the member function of the same name, hence `this->row` further down.
    const Config::Island* row = Config::Island::get(id);
    panel_ui::setText(txtTitle, row ? Config::Language::Get(row->name) : std::string());
    updateStall();
    const auto put = [](Pre_IslandLvItem* item, const IslandRowView& view) {
        if (item) item->show(view);
    };
    put(this->row(fruitPrice), IslandRowViews::panelFruitPrice(id));
    put(this->row(workerNum), IslandRowViews::panelWorkerNum(id));
    put(this->row(treeNum), IslandRowViews::panelTreeNum(id));
    auto& res = ResLoad::get_instance();
    if (auto* r = this->row(fruitPrice)) panel_ui::setSprite(r->icon, res.loadIslandFruitIcon(id));
    if (auto* r = this->row(workerNum)) panel_ui::setSprite(r->icon, "res/worker");
    if (auto* r = this->row(treeNum))
        panel_ui::setSprite(r->icon, "island/tree/" + std::to_string(id) + "/ripe");
    updateHero();
}

void Pre_IslandLevelUp::updateStall() {
    const int id = islandId();
    const IslandRowView view = IslandRowViews::panelStall(id);
    // The picture has its own star value, -1 for a stall not yet built, so that it can differ from
    // a built stall with no stars.
    panel_ui::setSprite(stallIcon,
                        ResLoad::get_instance().loadStallIcon(id, IslandRowViews::panelStallPictureStar(id)));
    panel_ui::setText(txtStallLabel, view.label);
    panel_ui::setText(txtStallValue, view.value);
    panel_ui::setFill(stallBar, view.bar);
    panel_ui::show(stallMax, view.max);
    panel_ui::show(btnStallReset, view.button == IslandRowView::Button::Reset);
    const auto costButton = [&](const engine::WeakRef<engine::Node>& button, IslandRowView::Button kind) {
        // A view names one button, so at most one of unlock, level-up and reset is visible; at the
        // top it names none and stallMax takes their place. Costs and grey are filled in only for
        // the matching button, as the view's price belongs to that one.
        panel_ui::show(button, view.button == kind);
        if (view.button != kind) return;
        panel_ui::showCosts(button, view.costs);
        panel_ui::setGrey(button, view.grey);
    };
    costButton(btnStallUnlock, IslandRowView::Button::Unlock);
    costButton(btnStallLevelUp, IslandRowView::Button::LevelUp);
}

void Pre_IslandLevelUp::setStars(int count) {
    engine::Node* holder = stars.get();
    if (!holder) return;
    // The widget does the work when the holder has one. Otherwise the inner node of each child is
    // switched, leaving the child itself in place: a count of 2 among 3 children lights the first
    // two and turns the third off.
    if (auto* widget = holder->getComponent<ComStars>()) return widget->setStar(count);
    for (std::size_t i = 0; i < holder->childCount(); ++i)
        if (engine::Node* star = holder->child(i); star && star->childCount() > 0)
            star->child(0)->setActive(static_cast<int>(i) < count);
}

void Pre_IslandLevelUp::updateHero() {
    const int id = islandId();
    const HeroData* hero = Data::getHeroDataWithIslandId(id);
    panel_ui::show(panel_ui::child(heroPart, "heroEmpty"), hero == nullptr);
    panel_ui::show(panel_ui::child(heroPart, "heroPlaced"), hero != nullptr);
    const Config::Island* row = Config::Island::get(id);
    const Config::Language& texts = Config::Language::data();
    panel_ui::setText(panel_ui::child(heroPart, "txtHeroTitle"),
                      ExtConfig::JoinArgs(texts.MasterPanel_label_islandMaster,
                                          {row ? Config::Language::Get(row->name) : std::string()}));
    const auto state = panel_ui::child(heroPart, "txtHeroState");
    // The head and the level-up mark keep their old content here, which does not show because
    // heroPlaced has just been hidden.
    if (!hero) {
        panel_ui::setText(state, texts.IslandLvPanel_unassigend);
        return;
    }
    if (const Config::Hero* config = Config::Hero::get(hero->id)) {
        const auto head = ResLoad::get_instance().loadHeroHeadNew(config->heroIcon);
        // "miss" is the sprite name used when no head picture is found for the hero.
        panel_ui::setSprite(panel_ui::child(heroPart, "heroPlaced/head"), head.value_or("miss"));
        panel_ui::setText(state, ExtConfig::JoinArgs(texts.Lv, {std::to_string(hero->level)}));
    }
    panel_ui::show(panel_ui::child(heroPart, "heroPlaced/lvUp"), Data::isHeroCanLevelUp(*hero));
}

void Pre_IslandLevelUp::tapUpgrade(IslandUpgrade what) {
    const int id = islandId();
    const PanelOutcome outcome = IslandUpgradeRules::tryUpgrade(id, what, UpgradeScreen::IslandPanel);
    // A paid upgrade is celebrated at once. Any other outcome goes to panel_ui::answer, and its
    // completion, if it comes, may arrive after the panel is gone; hence the weak handle, and no
    // sound of its own.
    if (outcome.kind == PanelOutcome::Kind::Done) {
        succeeded(what, true);
        return;
    }
    auto self = instance;
    panel_ui::answer(outcome, [self, what] {
        if (auto* panel = self.get()) panel->succeeded(what, false);
    });
}

void Pre_IslandLevelUp::succeeded(IslandUpgrade what, bool withSound) {
    Pre_Island* target = island.get();
    switch (what) {
        case IslandUpgrade::StallUnlock:
            // Picture indices run one above the star, as in tapStallReset, so a new stall at star
            // 0 uses 1.
            stallCongratulation(1);
            break;
        case IslandUpgrade::StallLevelUp:
            if (withSound) panel_ui::sound("playStallLevelUp");
            break;
        case IslandUpgrade::FruitPriceLevelUp:
            // The island object may be missing; then the lights are dropped and the sound still
            // plays. The new price concerns every tree, so each one visible in the world is lit.
            if (target)
                for (auto& tree : target->treeList)
                    if (tree && tree->node().activeInHierarchy()) panel_fx::lightOnce(tree->treelight);
            if (withSound) panel_ui::sound("playTreeOrBoatLevelUp");
            break;
        case IslandUpgrade::TreeNumLevelUp:
            if (target && !target->treeList.empty()) {
                // The newest tree is the last one shown.
                for (auto it = target->treeList.rbegin(); it != target->treeList.rend(); ++it)
                    if (*it && (*it)->node().activeSelf()) {
                        panel_fx::lightOnce((*it)->treelight);
                        break;
                    }
            }
            if (withSound) panel_ui::sound("playManLevelUp");
            break;
        case IslandUpgrade::WorkerNumLevelUp:
            if (withSound) panel_ui::sound("playManLevelUp");
            break;
    }
}

void Pre_IslandLevelUp::tapStallReset() {
    const int id = islandId();
    // A tap that comes after the stall has left its reset point ends here, before an advert is
    // counted or started.
    if (!IslandUpgradeRules::isStallAtReset(id)) return;
    UsageCounter::count(UsageRow::StallReset, UsageStep::AdClick);
    auto self = instance;
    // The id is taken along by value, so the reset goes to the island that was tapped even if the
    // arrows have moved the panel since.
    panel_ui::advert("stallReset", [self, id] {
        // Counted when the advert ends, whether or not the reset then goes through.
        UsageCounter::count(UsageRow::StallReset, UsageStep::AdComplete);
        if (!IslandUpgradeRules::applyStallReset(id)) return;
        const IslandData* data = Data::getIslandData(id);
        // Read after the reset, so stallStar is already the new one: reaching star 2 asks for
        // picture 3.
        if (auto* panel = self.get(); panel && data) panel->stallCongratulation(data->stallStar + 1);
    });
}

void Pre_IslandLevelUp::tapFruitPriceReset() {
    const int id = islandId();
    const IslandData* data = Data::getIslandData(id);
    if (!data || !IslandUpgradeRules::isFruitResetPoint(data->fruitPriceLv)) return;
    UsageCounter::count(UsageRow::FruitPriceReset, UsageStep::AdClick);
    panel_ui::sound("playButton");
    // The callback needs no panel, as it changes data only; redrawing is left to the
    // Changed_fruitPriceLv subscription.
    panel_ui::advert("fruitPriceReset", [id] {
        UsageCounter::count(UsageRow::FruitPriceReset, UsageStep::AdComplete);
        IslandUpgradeRules::applyFruitPriceReset(id);
    });
}

engine::Vec2 Pre_IslandLevelUp::stallCongratulationOffset(int id) {
    // Placement of the effect by island id; ids not listed share the default.
    switch (id) {
        case 2:
            return {-20, 70};
        case 3:
            return {20, 20};
        case 4:
            return {-40, 80};
        case 6:
            return {-30, 30};
        default:
            return {50, 0};
    }
}

void Pre_IslandLevelUp::stallCongratulation(int pictureIndex) {
    const int id = islandId();
    const IslandData* data = Data::getIslandData(id);
    const int star = data ? data->stallStar : 0;
    // A stall without stars is cleared right away. Otherwise the old stars stay up while the
    // effect plays, and the new count appears when it ends.
    if (star == 0) setStars(0);
    auto self = instance;
    panel_fx::stallCongratulation(id, pictureIndex, stallCongratulationOffset(id), [self] {
        Pre_IslandLevelUp* panel = self.get();
        if (!panel) return;
        // Asks for the panel's present island rather than `id`, because the arrows may have moved
        // it while the effect was playing.
        const IslandData* now = Data::getIslandData(panel->islandId());
        if (now && now->stallStar > 0) panel->setStars(now->stallStar);
    });
}

void Pre_IslandLevelUp::openHero() {
    panel_ui::sound("playButton");
    const int id = islandId();
    auto self = instance;
    // When the hero panel does not open, this one stays as it is. Otherwise it is hidden, not
    // closed, so it keeps its island and can be shown again once the other is destroyed.
    if (!ui_open::heroSend(id)) return;
    hide();
    panel_fx::onHeroSendDestroyed([self] {
        if (auto* panel = self.get()) panel_ui::showAgain(*panel);
    });
}

void Pre_IslandLevelUp::destroyAndOpenBoatPanel() {
    // Skips the animated close and its guards; the focus is released in onDestroy instead.
    destory();
    ui_open::boatLevelUp();
}

void Pre_IslandLevelUp::onClickLeft() {
    panel_ui::sound("playButton");
    const auto islands = WorldRegistry::islandList();
    const int idx = island ? island->sceneIndex() : -1;
    // The boat panel sits before the first island: index 0 has nothing to its left, and -1 means
    // no island is set. The test also keeps idx - 1 from going below zero. The list has to be in
    // scene index order for this step to reach the neighbour.
    if (idx <= 0) return destroyAndOpenBoatPanel();
    Pre_Island* previous = islands[static_cast<std::size_t>(idx - 1)].get();
    if (!previous) return destroyAndOpenBoatPanel();
    setIsland(*previous);
    updateShow();
    setStars(Data::getIslandData(islandId()) ? Data::getIslandData(islandId())->stallStar : 0);
}

void Pre_IslandLevelUp::onClickRight() {
    panel_ui::sound("playButton");
    const auto islands = WorldRegistry::islandList();
    const int idx = island ? island->sceneIndex() : -1;
    const std::size_t next = static_cast<std::size_t>(idx + 1);
    // The test on idx is needed because -1 + 1 would be 0, and a panel without an island would
    // jump to the first one. With 5 islands, index 4 gives 5, which is out of range and leads to
    // the boat panel, as does a neighbour that is still locked.
    Pre_Island* following = idx >= 0 && next < islands.size() ? islands[next].get() : nullptr;
    if (!following || !following->isOpen()) return destroyAndOpenBoatPanel();
    setIsland(*following);
    updateShow();
    // Follows the redraw because updateShow leaves the previous island's stars in place.
    setStars(Data::getIslandData(islandId()) ? Data::getIslandData(islandId())->stallStar : 0);
}
