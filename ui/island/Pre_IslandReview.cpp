/*
 * Draws the list of islands, one reused row each, and turns taps into unlocks, upgrades, resets or
 * a jump to the island's own panel. updateShow matches rows to the islands of WorldRegistry by
 * position, setIsland redraws a row from Data and Config, and layoutRows stacks the rows by
 * height. A row's minModel flag decides its height and whether its properties show, so it must be
 * set before setIsland, and layoutRows must follow. Unlock and upgrade taps don't redraw anything
 * themselves; the signals subscribed in addEvent lead back to updateShow.
 */
#include "ui/island/Pre_IslandReview.h"
#include "data/UsageCounter.h"

#include <string>

#include "config/ConfigTypes.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "ui/PanelOpeners.h"
#include "ui/PanelUi.h"
#include "world/Pre_Island.h"
#include "world/WorldRegistry.h"

namespace {
// Takes channels from 0 to 255 and scales them to the 0 to 1 range, with alpha fixed at 1; 0x7E is
// 126, which becomes about 0.49.
constexpr engine::Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1};
}
constexpr engine::Color kOpenText = rgb(0xBE, 0x5E, 0x58);
constexpr engine::Color kLockedText = rgb(0x3D, 0x3D, 0x3D);
constexpr engine::Color kLockedTint = rgb(0x7E, 0x7E, 0x7E);
}  // namespace

// ---- property of an expanded row ---------------------------------------------------------------

void Pre_IslandReviewAdditionItem::read(const engine::SceneReader& r) {
    r.nodeRef("bgOpen", bgOpen);
    r.nodeRef("txtLabel", txtLabel);
    r.nodeRef("txtValue", txtValue);
    r.nodeRef("btnUnlock", btnUnlock);
    r.nodeRef("btnLevelUp", btnLevelUp);
    r.nodeRef("btnReset", btnReset);
    r.nodeRef("btnBreach", btnBreach);
    r.nodeRef("maxMark", maxMark);
}

void Pre_IslandReviewAdditionItem::show(const IslandRowView& view, bool stallOpen,
                                        std::function<void()> action) {
    using panel_ui::show;
    // The same item is shown again on later redraws with a different button, so the previous one
    // has to be hidden first. This also lets the None case below return with no button visible.
    for (auto* b : {&btnUnlock, &btnLevelUp, &btnReset, &btnBreach}) show(*b, false);
    show(maxMark, view.max);
    show(bgOpen, stallOpen);
    panel_ui::setText(txtLabel, view.label);
    panel_ui::setText(txtValue, view.value);
    const engine::WeakRef<engine::Node>* button = nullptr;
    switch (view.button) {
        case IslandRowView::Button::Unlock:
            button = &btnUnlock;
            break;
        case IslandRowView::Button::LevelUp:
            button = &btnLevelUp;
            break;
        case IslandRowView::Button::Reset:
            button = &btnReset;
            break;
        case IslandRowView::Button::Breach:
            button = &btnBreach;
            break;
        case IslandRowView::Button::None:
            return;
    }
    show(*button, true);
    // Only Unlock and LevelUp write costs from the view; Reset and Breach lead to an advert or
    // have no price to paint here.
    if (view.button == IslandRowView::Button::Unlock || view.button == IslandRowView::Button::LevelUp)
        panel_ui::showCosts(*button, view.costs);
    panel_ui::setGrey(*button, view.grey);
    // The handler is set at each show because both the view and the action can change between
    // redraws. A button that isn't clickable gets a handler that does nothing, not an empty
    // function.
    panel_ui::onClick(*button, view.clickable ? std::move(action) : std::function<void()>([] {}));
}

// ---- one island --------------------------------------------------------------------------------

void Pre_IslandReviewItem::read(const engine::SceneReader& r) {
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // bare braces after it are then converted to that type.
    for (auto [key, ref] : {std::pair{"bgSmall", &bgSmall},
                            {"bgLarge", &bgLarge},
                            {"bgLocked", &bgLocked},
                            {"icon", &icon},
                            {"txtName", &txtName},
                            {"txtDesc", &txtDesc},
                            {"heroPart", &heroPart},
                            {"heroEmpty", &heroEmpty},
                            {"heroFull", &heroFull},
                            {"btnGo", &btnGo},
                            {"btnUnlock", &btnUnlock},
                            {"txtLimitLv", &txtLimitLv},
                            {"btnExpand", &btnExpand},
                            {"btnCollapse", &btnCollapse},
                            {"redDot", &redDot},
                            {"props", &props},
                            {"stall", &stall},
                            {"fruitPrice", &fruitPrice},
                            {"workerNum", &workerNum},
                            {"treeNum", &treeNum}})
        r.nodeRef(key, *ref);
}

void Pre_IslandReviewItem::awake() {
    // The handlers hold a weak handle and resolve it at click time, so a tap that arrives after
    // the row is gone does nothing.
    auto self = handleAs(this);
    panel_ui::onClick(btnGo, [self] {
        panel_ui::sound("playButton");
        auto* item = self.get();
        auto* review = Pre_IslandReview::instance.get();
        if (item && review && item->island) review->goIsland(*item->island);
    });
    panel_ui::onClick(btnUnlock, [self] {
        if (auto* item = self.get()) item->tapUnlockIsland();
    });
    panel_ui::onClick(btnExpand, [self] {
        auto* item = self.get();
        if (!item) return;
        panel_ui::sound("playButton");
        // Locked rows show the expand button too, since they are never expanded; tapping it there
        // gives a tip in place of the properties.
        if (!Data::getIslandData(item->islandId())) {
            panel_ui::tip(Config::Language::data().tips_unlockCurrentIsland);
            return;
        }
        if (auto* review = Pre_IslandReview::instance.get()) review->showMax(item->islandId());
    });
    panel_ui::onClick(btnCollapse, [self] {
        auto* item = self.get();
        if (!item) return;
        panel_ui::sound("playButton");
        if (auto* review = Pre_IslandReview::instance.get()) review->collapse(item->islandId());
    });
}

// Returns 0 while no island is set or once the island is gone.
int Pre_IslandReviewItem::islandId() const {
    return island ? island->id : 0;
}

void Pre_IslandReviewItem::setIsland(Pre_Island& target) {
    island = target.handleAs(&target);
    const int id = target.id;
    const Config::Island* row = Config::Island::get(id);
    // Without a config row the handle is already stored, but the nodes keep their previous look
    // and size.
    if (!row) return;
    panel_ui::setText(txtName, Config::Language::Get(row->name));
    panel_ui::setText(txtDesc, Config::Language::Get(row->desc));
    panel_ui::setSprite(icon, ResLoad::get_instance().loadIslandIcon(id));
    const bool open = Data::getIslandData(id) != nullptr;
    // A locked island can't stay expanded. This undoes a false set by showMax or expandAll, and it
    // must come before height() is read below, so a locked row measures 250 and not 600.
    if (!open) minModel = true;
    if (open)
        showOpen(id);
    else
        showLocked(id, *row);
    const bool expanded = open && !minModel;
    node().setSize({node().size().x, height()});
    panel_ui::show(bgSmall, open && !expanded);
    panel_ui::show(bgLarge, expanded);
    panel_ui::show(bgLocked, !open);
    panel_ui::show(btnExpand, !expanded);
    panel_ui::show(btnCollapse, expanded);
    panel_ui::show(props, expanded);
    if (expanded) showProperties(id);
    panel_ui::show(redDot, IslandRowViews::reviewRedDot(id));
}

// An unlock redraws the same row, so this has to reverse all that showLocked changed: text colour,
// icon tint, buttons, limit text and hero part. A node switched in one of the two methods needs
// its counterpart in the other.
void Pre_IslandReviewItem::showOpen(int id) {
    for (auto* text : {&txtName, &txtDesc})
        if (auto* t = text->get() ? (*text)->getComponent<engine::Text>() : nullptr) t->setColor(kOpenText);
    if (auto* image = icon ? icon->getComponent<engine::Image>() : nullptr)
        image->setColor(engine::Color{1, 1, 1, 1});
    panel_ui::show(btnGo, true);
    panel_ui::show(btnUnlock, false);
    panel_ui::show(txtLimitLv, false);
    panel_ui::show(heroPart, true);
    const HeroData* hero = Data::getHeroDataWithIslandId(id);
    panel_ui::show(heroEmpty, hero == nullptr);
    panel_ui::show(heroFull, hero != nullptr);
    if (hero)
        if (const Config::Hero* config = Config::Hero::get(hero->id))
            panel_ui::setSprite(heroFull, ResLoad::get_instance().loadHeroFull(config->heroIcon));
}

void Pre_IslandReviewItem::showLocked(int /*id*/, const Config::Island& row) {
    for (auto* text : {&txtName, &txtDesc})
        if (auto* t = text->get() ? (*text)->getComponent<engine::Text>() : nullptr) t->setColor(kLockedText);
    if (auto* image = icon ? icon->getComponent<engine::Image>() : nullptr) image->setColor(kLockedTint);
    panel_ui::show(btnGo, false);
    panel_ui::show(heroPart, false);
    // Reaching the limit is enough: with a limit of 5, level 4 shows the limit text and level 5
    // shows the unlock button.
    const bool belowLevel = Data::gameData.level < row.unlockLevelLimit;
    panel_ui::show(txtLimitLv, belowLevel);
    panel_ui::show(btnUnlock, !belowLevel);
    if (belowLevel) {
        panel_ui::setText(txtLimitLv, ExtConfig::JoinArgs(Config::Language::data().IslandPanel_tip_limitLv,
                                                          {std::to_string(row.unlockLevelLimit)}));
        return;
    }
    panel_ui::showCosts(btnUnlock, row.unlockCosts);
    // Being short of the costs only changes the button's picture. A tap still reaches
    // tapUnlockIsland, which lets the rules decide and answers the player.
    panel_ui::setSprite(btnUnlock,
                        Data::isCostsEnough(row.unlockCosts, 1) ? "ui/panels/btn_gold" : "res/grayBtn");
}

void Pre_IslandReviewItem::showProperties(int id) {
    const IslandData* data = Data::getIslandData(id);
    const bool stallOpen = data && data->stallLv > 0;
    // Yields null for an unset node or one without the component, so that property is skipped
    // while the others are still drawn.
    const auto item = [](const engine::WeakRef<engine::Node>& n) {
        return n ? n->getComponent<Pre_IslandReviewAdditionItem>() : nullptr;
    };
    auto self = handleAs(this);
    // Builds a click handler for one kind of upgrade; it captures the kind by value and the row
    // weakly, so it may outlive this call and the row.
    const auto upgrade = [self](IslandUpgrade what) {
        return [self, what] {
            if (auto* row = self.get()) row->tapUpgrade(what);
        };
    };
    if (auto* s = item(stall)) {
        const IslandRowView view = IslandRowViews::reviewStall(id);
        std::function<void()> action;
        switch (view.button) {
            case IslandRowView::Button::Unlock:
                action = upgrade(IslandUpgrade::StallUnlock);
                break;
            case IslandRowView::Button::LevelUp:
                action = upgrade(IslandUpgrade::StallLevelUp);
                break;
            case IslandRowView::Button::Reset:
                action = [self] {
                    if (auto* row = self.get()) row->tapStallReset();
                };
                break;
            default:
                break;
        }
        s->show(view, stallOpen, action);
    }
    if (auto* f = item(fruitPrice)) {
        const IslandRowView view = IslandRowViews::reviewFruitPrice(id);
        std::function<void()> action = upgrade(IslandUpgrade::FruitPriceLevelUp);
        // A fruit price at Breach goes through the advert and reset path; in its other states the
        // button asks for a normal level-up.
        if (view.button == IslandRowView::Button::Breach)
            action = [self] {
                if (auto* row = self.get()) row->tapFruitPriceReset();
            };
        f->show(view, false, action);
    }
    if (auto* w = item(workerNum))
        w->show(IslandRowViews::reviewWorkerNum(id), false, upgrade(IslandUpgrade::WorkerNumLevelUp));
    if (auto* t = item(treeNum))
        t->show(IslandRowViews::reviewTreeNum(id), false, upgrade(IslandUpgrade::TreeNumLevelUp));
}

void Pre_IslandReviewItem::tapUnlockIsland() {
    const auto islands = WorldRegistry::islandList();
    const int idx = island ? island->sceneIndex() : -1;
    int mustBeOpenFirst = 0;
    // Only from scene index 2 on must the previous island be open: index 3 looks up islands[2],
    // while indexes 0 and 1 leave mustBeOpenFirst at 0. The lookup relies on a scene index also
    // being the position in islandList.
    if (idx >= 2)
        if (Pre_Island* previous = islands[static_cast<std::size_t>(idx - 1)].get())
            mustBeOpenFirst = previous->id;
    const PanelOutcome outcome = IslandUpgradeRules::tryUnlockIsland(islandId(), mustBeOpenFirst);
    if (outcome.kind == PanelOutcome::Kind::Done) {
        panel_ui::sound("playButton");
        return;
    }
    panel_ui::answer(outcome);
}

// Done gets only a sound here, because the row is redrawn through the panel's signals; any other
// outcome is passed on to be answered on screen.
void Pre_IslandReviewItem::tapUpgrade(IslandUpgrade what) {
    const PanelOutcome outcome = IslandUpgradeRules::tryUpgrade(islandId(), what, UpgradeScreen::Overview);
    if (outcome.kind == PanelOutcome::Kind::Done) {
        panel_ui::sound("playButton");
        return;
    }
    panel_ui::answer(outcome);
}

void Pre_IslandReviewItem::tapStallReset() {
    const int id = islandId();
    // The state is checked again at the tap, before the click is counted, since the button shows
    // the state of the last redraw.
    if (!IslandUpgradeRules::isStallAtReset(id)) return;
    UsageCounter::count(UsageRow::StallReset, UsageStep::AdClick);
    // The callback captures the id alone, so the reset can still be applied if the row or the
    // whole panel has gone by then.
    panel_ui::advert("stallReset", [id] {
        UsageCounter::count(UsageRow::StallReset, UsageStep::AdComplete);
        IslandUpgradeRules::applyStallReset(id);
    });
}

void Pre_IslandReviewItem::tapFruitPriceReset() {
    const int id = islandId();
    UsageCounter::count(UsageRow::FruitPriceReset, UsageStep::AdClick);
    panel_ui::sound("playButton");
    panel_ui::advert("fruitPriceReset", [id] {
        UsageCounter::count(UsageRow::FruitPriceReset, UsageStep::AdComplete);
        IslandUpgradeRules::applyFruitPriceReset(id);
    });
}

// ---- the overview ------------------------------------------------------------------------------

void Pre_IslandReview::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("scroll", scroll);
    r.nodeRef("content", content);
    itemTemplate = r.getString("itemTemplate", "templates/ui/Pre_IslandReviewItem");
}

void Pre_IslandReview::awake() {
    instance = handleAs(this);
    panel_ui::onClick(btnClose, [this] { close(); });
    panel_ui::setText(txtTitle, Config::Language::data().IslandPanel_title);
}

void Pre_IslandReview::onDestroy() {
    BasePanel::onDestroy();
    // The subscribed handlers capture a plain this, so the connections must be dropped along with
    // the panel.
    removeEvent();
}

void Pre_IslandReview::open() {
    BasePanel::open();
    const auto islands = WorldRegistry::islandList();
    // showMax only reaches rows already in rows_, so the first island starts expanded only if
    // updateShow has filled them by now. If that island is locked, setIsland collapses it again.
    if (!islands.empty() && islands.front()) showMax(islands.front()->id);
}

void Pre_IslandReview::close() {
    // Repeated taps during a transition are ignored, which also keeps the sound from playing
    // again.
    if (opening() || closing() || isLeaving()) return;
    panel_ui::sound("playButton");
    BasePanel::close();
}

void Pre_IslandReview::addEvent() {
    // Dropping the old connections first keeps a second call from subscribing twice and redrawing
    // twice per change.
    subs_.clear();
    const auto redraw = [this] { updateShow(); };
    subs_.push_back(Events::Changed_stallLv.connect(redraw));
    subs_.push_back(Events::Changed_stallStar.connect(redraw));
    subs_.push_back(Events::Changed_fruitPriceLv.connect(redraw));
    subs_.push_back(Events::Changed_treeNumLv.connect(redraw));
    subs_.push_back(Events::Changed_workerNumLv.connect(redraw));
    subs_.push_back(Events::Changed_islandList.connect(redraw));
    // The buttons' grey look follows what the player can pay.
    subs_.push_back(Events::Changed_coin.connect([this](double) { updateShow(); }));
    subs_.push_back(Events::Changed_diamond.connect([this](int) { updateShow(); }));
}

void Pre_IslandReview::removeEvent() {
    subs_.clear();
}

void Pre_IslandReview::updateShow() {
    engine::Node* list = content.get();
    if (!list) return;
    const auto islands = WorldRegistry::islandList();
    // Rows are only added, never removed: with 3 rows and 5 islands, two more are made. If the
    // template yields no item the loop must stop, as rows_ would never grow.
    while (rows_.size() < islands.size()) {
        auto made = panel_ui::instantiate(itemTemplate, *list);
        auto* item = made ? made->getComponent<Pre_IslandReviewItem>() : nullptr;
        if (!item) break;
        rows_.push_back(item->handleAs(item));
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Pre_IslandReviewItem* item = rows_[i].get();
        if (!item) continue;
        Pre_Island* target = i < islands.size() ? islands[i].get() : nullptr;
        // Surplus rows are switched off and kept for reuse. Rows are matched by index, and
        // minModel isn't touched here, so an expanded open island stays expanded through a redraw.
        item->node().setActive(target != nullptr);
        if (!target) continue;
        // Named after its island, so a script or a test finds one island's row by name.
        item->node().setName("island_" + std::to_string(target->id));
        item->setIsland(*target);
    }
    layoutRows();
}

void Pre_IslandReview::layoutRows() {
    engine::Node* list = content.get();
    if (!list) return;
    float y = 0;
    for (auto& row : rows_) {
        Pre_IslandReviewItem* item = row.get();
        // Inactive rows take no space. Heights of 600, 250 and 250 put the active rows at 0, -600
        // and -850 and make the content 1100 high.
        if (!item || !item->node().activeSelf()) continue;
        item->node().setAnchoredPosition({0, -y});
        y += item->height();
    }
    list->setSize({list->size().x, y});
}

void Pre_IslandReview::showMax(int islandId) {
    for (auto& row : rows_)
        if (Pre_IslandReviewItem* item = row.get()) {
            // The flag goes first because setIsland reads it for size, backgrounds and properties.
            item->minModel = item->islandId() != islandId;
            if (item->island) item->setIsland(*item->island);
        }
    layoutRows();
}

void Pre_IslandReview::expandAll() {
    for (auto& row : rows_)
        if (Pre_IslandReviewItem* item = row.get()) {
            // Set on locked rows as well; setIsland turns it back to true for them.
            item->minModel = false;
            if (item->island) item->setIsland(*item->island);
        }
    layoutRows();
}

// Leaves the other rows as they are, unlike showMax, and moves up those below the collapsed one.
void Pre_IslandReview::collapse(int islandId) {
    for (auto& row : rows_)
        if (Pre_IslandReviewItem* item = row.get(); item && item->islandId() == islandId) {
            item->minModel = true;
            if (item->island) item->setIsland(*item->island);
        }
    layoutRows();
}

void Pre_IslandReview::goIsland(Pre_Island& target) {
    // The handle is taken before the panel is destroyed and resolved afterwards, so the island
    // panel opens only if the island still exists. Calling destory() directly skips the checks and
    // the sound in close(). The tapped row belongs to this panel, so nothing of either should be
    // used after that call.
    auto handle = target.handleAs(&target);
    destory();
    if (Pre_Island* island = handle.get()) ui_open::islandLevelUp(*island);
}
