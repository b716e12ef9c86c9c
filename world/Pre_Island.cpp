/*
 * Runs one island: its locked or open look, the numbers derived from its levels and hero, the
 * sending of workers to ripe trees, and the queue of fruit money in its box. A locked island
 * listens for list changes and opens itself through showOpen once its record appears; from then on
 * level, stall and hero events recompute its values. Ripe trees collect in tobePickTree, and
 * update lets dispatchOnce send one worker at a time while dispatching is set. The working count,
 * the board number and the two worker lists describe the same workers, so they have to change
 * together.
 */
#include "world/Pre_Island.h"
#include "data/UsageCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/ConfigExt.h"
#include "config/ConfigTypes.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "config/PropId.h"
#include "data/Amounts.h"
#include "data/BuffData.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/GuideStep.h"
#include "data/IslandDataExt.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/input/PointerInput.h"
#include "framework/Events.h"
#include "framework/MainLoop.h"
#include "framework/StrHelper.h"
#include "world/FocusView.h"
#include "world/PoolAward.h"
#include "world/Pre_Box.h"
#include "world/Pre_Res.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Worker.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"
#include "world/WorldHooks.h"
#include "world/WorldLayout.h"
#include "world/WorldRegistry.h"
#include "world/WorldStats.h"

namespace {
constexpr const char* kTempHeroKey = "CacheKey_TempHeroLessTm";
constexpr float kDispatchInterval = 0.5f;

// The red dot counts as seen when the text stored under this key equals the id: island 3 uses key
// "redDot3" with value "3". onClickBoard writes it and showOpen compares it.
std::string redDotKey(int id) {
    return "redDot" + std::to_string(id);
}

void setNodeActive(const engine::WeakRef<engine::Node>& n, bool on) {
    wv::show(n, on);
}
}  // namespace

void Pre_Island::read(const engine::SceneReader& r) {
    id = r.getInt("id", 1);
    r.nodeRef("Pre_Lock", Pre_Lock);
    r.nodeRef("Home", Home);
    r.nodeRef("Box", Box);
    r.nodeRef("Stall", Stall);
    r.nodeRef("noStall", noStall);
    r.nodeRef("stallList", stallList);
    r.nodeRef("Pre_Dianyuan", Pre_Dianyuan);
    r.nodeRef("HeroSendAni", HeroSendAni);
    r.nodeRef("btn_dispatchWorker", btn_dispatchWorker);
    r.nodeRef("btn_dispatchWorkerInner", btn_dispatchWorkerInner);
    r.nodeRef("btnAuto", btnAuto);
    r.nodeRef("btnBoard", btnBoard);
    r.nodeRef("txtBoard", txtBoard);
    r.nodeRef("redDot", redDot);
    r.nodeRef("tip", tip);
    r.nodeRef("btnPanel", btnPanel);
    r.nodeRef("RoadPre", RoadPre);
    r.nodeRef("RoadLast", RoadLast);
    r.nodeRef("trees", trees);
    r.nodeRef("roads", roads);
    r.nodeRef("workerLayer", workerLayer);
}

// Returns null until showOpen has set opened_, even if a record already exists. The value, hero
// and stall methods rely on this to leave early on a locked island, so their callers need no check
// of their own.
IslandData* Pre_Island::islandData() const {
    return opened_ ? Data::getIslandData(id) : nullptr;
}

// Position in the registry's list, which is separate from the config id. An island that is not
// registered gives -1, so isFirstSceneIsland is then false and unlockAllowed skips its check of
// the previous island.
int Pre_Island::sceneIndex() const {
    const auto& list = WorldRegistry::islandList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool Pre_Island::isFirstSceneIsland() const {
    return sceneIndex() == 0;
}

void Pre_Island::awake() {
    if (auto* n = node().find("bg")) bg = n->handle();
    if (auto* n = node().find("heroContent")) heroContent = n->handle();
    // Trees in scene order; each takes its road from the island's road group when it has none.
    if (auto* t = trees.get()) {
        for (std::size_t k = 0; k < t->childCount(); ++k) {
            auto* tree = t->child(k)->getComponent<Pre_Tree>();
            if (!tree) continue;
            // The road is matched by child position k, not by position in treeList. If child 1 has
            // no Pre_Tree, child 2 becomes treeList[1] but still takes road 2. A road set
            // beforehand is kept.
            if (!tree->road)
                if (auto* r = roads.get(); r && k < r->childCount()) tree->road = r->child(k)->handle();
            treeList.push_back(tree->handleAs(tree));
        }
    }
    wireButtons();
    if (auto* b = Box.get())
        if (auto* view = b->getComponent<Pre_Box>())
            wv::setSprite(view->fullBox, "island/crate/full/" + std::to_string(id));
    // These connections serve both the locked and the open state, so their handlers check opened_
    // or the guide step themselves. Those that only matter on an open island are made in
    // subscribeOpenEvents.
    whileAlive_.push_back(Events::Changed_coin.connect(this, &Pre_Island::onCoinChanged));
    whileAlive_.push_back(Events::Changed_diamond.connect(this, &Pre_Island::onDiamondChanged));
    whileAlive_.push_back(Events::Changed_level.connect(this, &Pre_Island::updateUnlockBtn));
    whileAlive_.push_back(Events::Changed_language.connect(this, &Pre_Island::updateUnlockBtn));
    whileAlive_.push_back(Events::HeroSendPanel_Open.connect(this, &Pre_Island::onHeroSendOpen));
    whileAlive_.push_back(Events::HeroSendPanel_Close.connect(this, &Pre_Island::onHeroSendClose));
    if (auto* hc = heroContent.get())
        if (auto* t = hc->find("tempHero")) t->setActive(false);
    // Ratio of the real canvas height to the design height. putFruit multiplies its screen limits
    // by it, so a canvas 1.25 times as tall gets limits 1.25 times as high.
    panelResolution = WorldRegistry::canvasHeight() / WorldLayout::kDesignCanvasHeight;
}

void Pre_Island::wireButtons() {
    // The click handlers hold a weak reference and look it up on each click, so a click that
    // arrives after the island is gone does nothing.
    auto self = handleAs(this);
    world_ui::onClick(btnPanel, [self] {
        auto* island = self.get();
        if (!island || !island->opened_) return;
        world_hooks::sound("playButton");
        if (auto& open = WorldHooks::instance().openIslandLevelUp) open(*island);
    });
    if (auto* hc = heroContent.get())
        if (auto* b = hc->find("heroBtn"))
            world_ui::onClick(b->handle(), [self] {
                auto* island = self.get();
                if (!island || !island->opened_) return;
                world_hooks::sound("playButton");
                if (auto& open = WorldHooks::instance().openHeroSend) open(island->id);
            });
    world_ui::onClick(btnBoard, [self] {
        if (auto* island = self.get()) island->onClickBoard();
    });
}

// ---------------------------------------------------------------------------------------------
// Locked and open

void Pre_Island::showLock() {
    opened_ = false;
    if (Pre_Lock) {
        setNodeActive(Pre_Lock, true);
        lockShown_ = true;
        wv::setColor(node().handle(), {0.6f, 0.6f, 0.6f, 1});
    }
    // Connected while locked so that the island can open itself later; both onIslandListChagne and
    // showOpen drop the connection.
    islandListChanged_ = Events::Changed_islandList.connect(this, &Pre_Island::onIslandListChagne);
    setNodeActive(btn_dispatchWorker, false);
    setNodeActive(heroContent, false);
    setNodeActive(tip, false);
    setNodeActive(btnBoard, false);
    setNodeActive(Home, false);
    setNodeActive(Box, false);
    for (auto& t : treeList)
        if (auto* tree = t.get()) {
            // Locked trees get their island too, since they may be opened later one by one as the
            // tree level rises.
            tree->isLand = handleAs(this);
            tree->showLock();
        }
    updateUnlockBtn();
}

void Pre_Island::updateUnlockBtn() {
    // Runs again on coin, diamond, level and language changes. It has to leave once the island is
    // open, because after an animated opening Pre_Lock still refers to a living node.
    if (opened_ || !Pre_Lock) return;
    const auto* row = Config::Island::get(id);
    if (!row) return;
    auto* lock = Pre_Lock.get();
    auto unlockRoot = lock->find("unlockRoot");
    auto levelLimit = lock->find("levelLimit");
    int limit = row->unlockLevelLimit;
    // Below the limit the whole unlock group is hidden and only the level text shows. With a limit
    // of 10, level 9 shows the text and level 10 shows the two buttons.
    if (Data::gameData.level < limit) {
        if (unlockRoot) unlockRoot->setActive(false);
        if (levelLimit) {
            levelLimit->setActive(true);
            if (auto* t = levelLimit->find("txtLevelLimit"))
                wv::setText(t->handle(), world_text::format(world_text::get("Island_tip_limitLv"),
                                                            {std::to_string(limit)}));
        }
        return;
    }
    if (unlockRoot) unlockRoot->setActive(true);
    if (levelLimit) levelLimit->setActive(false);
    if (!unlockRoot) return;
    auto* res = Pre_Res::instance();
    auto self = handleAs(this);
    if (auto* coinBtn = unlockRoot->find("btn_unlockIsland")) {
        showCost(*coinBtn, *row, 1.f);
        // The grey sprite is only a look: the handler is set either way, because a click without
        // enough money leads tryUnlock to a shortage panel. The button for half the price compares
        // against half the costs in the same way.
        if (res)
            wv::setSprite(coinBtn->handle(),
                          Data::isCostsEnough(row->unlockCosts, 1) ? res->islandCoin : res->grayBtn);
        world_ui::onClick(coinBtn->handle(), [self] {
            if (auto* island = self.get()) island->onClickUnlockIsland();
        });
    }
    if (auto* adBtn = unlockRoot->find("btn_unlockIslandAd")) {
        showCost(*adBtn, *row, 0.5f);
        if (res)
            wv::setSprite(adBtn->handle(),
                          Data::isCostsEnough(row->unlockCosts, 0.5) ? res->islandVideo : res->grayBtn);
        world_ui::onClick(adBtn->handle(), [self] {
            if (auto* island = self.get()) island->onClicUnlockIslandAd();
        });
    }
}

void Pre_Island::showCost(engine::Node& button, const Config::Island& row, float scale) {
    if (auto& show = WorldHooks::instance().showIslandCost) {
        show(button, id, scale);
        return;
    }
    // Until the price widget is installed: the first cost's amount on the button's text.
    if (row.unlockCosts.empty()) return;
    // This fallback shows the first cost only. An amount of 1000 with scale 0.5 puts 500 through
    // the number formatter.
    if (auto* t = button.find("txt"))
        wv::setText(t->handle(),
                    StrHelper::num2str_5(row.unlockCosts.front().num * static_cast<double>(scale)));
}

namespace {
/// The checks both unlock buttons share; false when the click must stop here.
bool unlockAllowed(const Pre_Island& island, const Config::Island& row) {
    // The check of the previous island starts at index 2, so the islands at index 0 and 1 can be
    // opened without it. Index 2 needs the island at index 1 open, and a tip explains the refusal.
    // A level that is too low stops the click without a tip.
    int idx = island.sceneIndex();
    const auto& list = WorldRegistry::islandList();
    if (idx >= 2 && idx - 1 < static_cast<int>(list.size())) {
        auto* previous = list[static_cast<std::size_t>(idx - 1)].get();
        if (previous && !previous->isOpen()) {
            if (auto& tips = WorldHooks::instance().showTips)
                tips(world_text::get("tips_unlockPreIslandFirst"), 2);
            return false;
        }
    }
    return Data::gameData.level >= row.unlockLevelLimit;
}

bool costsHaveDiamonds(const std::vector<Config::IdNum_Double>& costs) {
    return std::any_of(costs.begin(), costs.end(),
                       [](auto& c) { return c.id == PropId::kDiamond && c.num > 0; });
}
}  // namespace

// Stores a new record but does not touch the look. The island changes on screen when the list
// event reaches onIslandListChagne and that method finds this id in the saved list.
void Pre_Island::openWithoutCharge(float /*scale*/) {
    IslandData data;
    data.id = id;
    GameDataCtrl::openIsland(data);
    world_hooks::sound("playIslandOpen");
}

// Shared path of both unlock buttons. The unlock action gets true when the player can pay and
// still has to be charged, and false after the coin shortage panel. The action must honour this
// flag, since nothing is deducted here. The scale is the share of the price: 1 for the coin
// button, 0.5 for the ad button.
void Pre_Island::tryUnlock(float scale, const UnlockAction& unlock) {
    const auto* row = Config::Island::get(id);
    if (!row || opened_ || !unlockAllowed(*this, *row)) return;
    auto self = handleAs(this);
    if (Data::isCostsEnough(row->unlockCosts, scale)) {
        unlock(self, true);
        return;
    }
    auto& hooks = WorldHooks::instance();
    // The panel is chosen by what the price contains, not by which currency is short: a positive
    // diamond cost leads to the diamond panel even if coin is missing as well.
    if (costsHaveDiamonds(row->unlockCosts)) {
        if (hooks.openDiamondLess) hooks.openDiamondLess();
        return;
    }
    // The shortfall panel takes diamonds for the missing coin, so its completion opens without charging.
    if (hooks.openCoinLess)
        hooks.openCoinLess(Data::isCostsEnoughNum(row->unlockCosts, scale),
                           [self, unlock] { unlock(self, false); });
}

void Pre_Island::onClickUnlockIsland() {
    tryUnlock(1, [](const engine::WeakRef<Pre_Island>& self, bool charge) {
        auto* island = self.get();
        if (!island) return;
        if (const auto* row = Config::Island::get(island->id); row && charge)
            GameDataCtrl::payCost(row->unlockCosts, 1);
        island->openWithoutCharge(1);
    });
}

void Pre_Island::onClicUnlockIslandAd() {
    tryUnlock(0.5f, [](const engine::WeakRef<Pre_Island>& self, bool charge) {
        UsageCounter::count(UsageRow::IslandHalf, UsageStep::AdClick);
        auto& hooks = WorldHooks::instance();
        if (!hooks.showRewardedAd) return;
        // Payment waits for the ad's completion, so an ad that never completes costs nothing. By
        // then the island may have been opened another way, so opened_ is checked again before
        // charging.
        hooks.showRewardedAd("adIslandHalf", [self, charge] {
            auto* island = self.get();
            if (!island || island->opened_) return;
            UsageCounter::count(UsageRow::IslandHalf, UsageStep::AdComplete);
            if (const auto* row = Config::Island::get(island->id); row && charge)
                GameDataCtrl::payCost(row->unlockCosts, 0.5);
            island->openWithoutCharge(0.5f);
        });
    });
}

void Pre_Island::onIslandListChagne() {
    if (opened_) return;
    // The event carries no id, so each locked island searches the saved list for itself and stays
    // locked if it is not there.
    for (auto& rec : Data::gameData.islandList) {
        if (rec.id != id) continue;
        // While a lock node exists but showLock has not run yet, the event is ignored and the
        // connection kept. An island without a lock node may open right away.
        if (!lockShown_ && Pre_Lock) return;
        islandListChanged_.disconnect();
        showOpen(rec, true);
        return;
    }
}

void Pre_Island::showOpen(const IslandData& data, bool ani) {
    // Has to come first. While opened_ is false islandData returns null, so workerCountAtLevel
    // would put 0 on the board, and updateHero and updateAllValue would return without doing
    // anything.
    opened_ = true;
    if (auto* rec = Data::getIslandData(data.id)) rec->id = id;
    islandListChanged_.disconnect();
    if (Pre_Lock) {
        wv::setColor(node().handle(), engine::Color::white());
        setNodeActive(Home, true);
        setNodeActive(Box, true);
        if (auto* b = Box.get())
            if (auto* view = b->getComponent<Pre_Box>()) {
                wv::show(view->Stall, true);
                wv::show(view->emptyBox, true);
            }
        setNodeActive(Stall, true);
        setNodeActive(heroContent, true);
        setNodeActive(btnBoard, true);
        // At opening every worker of the current level counts as free, although none has been
        // created yet; dispatchOnce makes them when they are first needed.
        boardWorkerFreeNum = workerCountAtLevel();
        setBoardText();
        auto stored = WorldData::store().getString(redDotKey(id));
        setNodeActive(redDot, !(stored && *stored == std::to_string(id)));
        auto* lock = Pre_Lock.get();
        // When the opening is animated, the lock node stays and only its children go: the clouds
        // slide for one second and are then switched off, the rest vanish at once. Without
        // animation the whole lock is destroyed and the reference reset.
        if (ani) {
            for (std::size_t i = 0; i < lock->childCount(); ++i) {
                engine::Node* child = lock->child(i);
                if (child->name() != "cloud") {
                    child->setActive(false);
                    continue;
                }
                // A cloud mirrored by a negative x scale moves to the negative side and the others
                // to the positive side, so the cover parts in the middle.
                float x =
                    child->rect().localScale.x < 0 ? -WorldLayout::kCloudSlideX : WorldLayout::kCloudSlideX;
                auto cloud = child->handle();
                wt::moveLocalX(*child, x, 1.f, [cloud] {
                    if (auto* c = cloud.get()) c->setActive(false);
                });
            }
        } else {
            lock->destroy();
            Pre_Lock.reset();
        }
        lockShown_ = false;
    }
    setNodeActive(btn_dispatchWorker, false);
    // Trees below treeNum open and the others show their lock. This has to precede updateAllHero,
    // whose call to updateAllValue opens further trees up to the level's count and would otherwise
    // have its work undone.
    for (std::size_t k = 0; k < treeList.size(); ++k) {
        auto* tree = treeList[k].get();
        if (!tree) continue;
        tree->isLand = handleAs(this);
        if (static_cast<int>(k) < treeNum)
            tree->showOpen();
        else
            tree->showLock();
    }
    updateAllHero();
    updateAllValue();
    auto self = handleAs(this);
    world_ui::onClick(btn_dispatchWorker, [self] {
        if (auto* island = self.get()) island->dispatchWorkerToTree();
    });
    world_ui::onClick(btn_dispatchWorkerInner, [self] {
        if (auto* island = self.get()) island->dispatchWorkerToTree();
    });
    subscribeOpenEvents();
    // Marks the starting workers as accounted for, so that updateWorkerNum creates workers only
    // for later level rises. Starting at 3, a rise to 5 brings two new workers.
    workerNum = workerCountAtLevel();
    updateInView();
}

void Pre_Island::subscribeOpenEvents() {
    // Emptied before it is filled, so a repeated showOpen does not collect a second set of
    // connections.
    whileOpen_.clear();
    whileOpen_.push_back(Events::Changed_workerNumLv.connect(this, &Pre_Island::updateWorkerNum));
    whileOpen_.push_back(Events::Changed_treeNumLv.connect(this, &Pre_Island::updateAllValue));
    whileOpen_.push_back(Events::Changed_fruitPriceLv.connect(this, &Pre_Island::updateAllValue));
    whileOpen_.push_back(Events::Changed_stallLv.connect(this, &Pre_Island::updateAllValue));
    whileOpen_.push_back(Events::Changed_stallStar.connect(this, &Pre_Island::updateAllValue));
    whileOpen_.push_back(Events::Changed_heroIsland.connect(this, &Pre_Island::updateAllHero));
}

// ---------------------------------------------------------------------------------------------
// Values

int Pre_Island::workerCountAtLevel() const {
    // Gives 0 both for a locked island and for a level without a config row. With 0 the check in
    // dispatchOnce ends the round at once and no worker is sent.
    auto* data = islandData();
    if (!data) return 0;
    const auto* row = ConfigExt::getIslandWorkerNum(id, data->workerNumLv);
    return row ? static_cast<int>(row->propertyValue) : 0;
}

void Pre_Island::updateAllHero() {
    // The hero has to be read again first, because updateAllValue takes the price, speed and hit
    // bonuses from the copy in the hero field.
    updateHero(false);
    updateAllValue();
}

// Recomputes the derived numbers from their bases instead of adding to the old ones, so it can run
// after each event without counting a bonus twice. Trees are the exception: they are only ever
// opened here, never closed.
void Pre_Island::updateAllValue() {
    auto* data = islandData();
    if (!data) return;
    updateStallShow();
    const auto& cst = Config::Const::data();

    // Starts from the config constant and adds each matching hero buff, with fractions cut off: a
    // base of 3 and a buff of 2.9 give 5.
    workerFruitMax = cst.workerHitFruitNumMax;
    if (hero) {
        if (const auto* h = Config::Hero::get(hero->id))
            for (int buffId : h->HeroBuffList)
                if (const auto* b = Config::Buff::getGroupItem(buffId, hero->level);
                    b && b->type == "manHitNum")
                    workerFruitMax += static_cast<int>(b->value);
    }

    const auto* treeRow = ConfigExt::getIslandTreeNum(id, data->treeNumLv);
    int t = treeRow ? static_cast<int>(treeRow->propertyValue) : 0;
    // Continues at the first tree not opened yet. With treeNum 2 and a level count of 4, trees 2
    // and 3 open. The loop also stops at the end of treeList, while treeNum still takes the
    // level's count afterwards.
    while (treeNum < t && treeNum < static_cast<int>(treeList.size())) {
        if (auto* tree = treeList[static_cast<std::size_t>(treeNum)].get()) {
            tree->isLand = handleAs(this);
            tree->showOpen();
        }
        ++treeNum;
    }
    treeNum = std::max(treeNum, t);

    stallAddValue = 0;
    if (data->stallLv > 0)
        if (auto stall = ConfigExt::getIslandStall(id, data->stallLv, data->stallStar))
            stallAddValue = static_cast<float>(stall->propertyValue);

    // Hero and stall bonuses are added together, not multiplied with each other. A hero bonus of
    // 0.5 and a stall bonus of 1 give a factor of 2.5, so a base price of 100 becomes 250. A
    // missing price row makes the price 0.
    float h = hero ? BuffData::getHeroBuffValue_FruitPrice(hero->id, hero->level) : 0.f;
    const auto* priceRow = ConfigExt::getIslandFruitPrice(id, data->fruitPriceLv);
    float factor = h + stallAddValue + 1.f;  // summed in single precision on purpose
    fruitPrice = (priceRow ? priceRow->propertyValue : 0.0) * static_cast<double>(factor);

    if (hero) {
        fruitGrowUpAddSpeed = BuffData::getHeroBuffValue_FruitGrowupSpeed(hero->id, hero->level);
        workerMoveSpeedAdd = BuffData::getHeroBuffValue_ManSpeed(hero->id, hero->level);
        auto sell = BuffData::getHeroBuffValue_SellRatePriceScale(hero->id, hero->level);
        boxSellRateAdd = {sell.value, sell.rate};
        intervalAwardTm = BuffData::getHeroBuffValue_IntervalAward(hero->id, hero->level);
    } else {
        fruitGrowUpAddSpeed = 0;
        workerMoveSpeedAdd = 0;
        boxSellRateAdd = {0, 0};
        // A negative time switches the award off, as update counts down only while the value is
        // above 0.
        intervalAwardTm = -1;
    }
}

// Each new worker is counted as working before born runs. The board number is not raised here;
// workerJobsDone raises it and lowers the working count again when the worker reports itself free.
void Pre_Island::updateWorkerNum() {
    int w = workerCountAtLevel();
    while (workerNum < w) {
        ++workerNum;
        ++workingManCount;
        Pre_Worker* worker = makeWorker();
        if (!worker) {
            // Only the working count is taken back. workerNum stays raised, which lets the loop
            // end even if no worker can be created.
            --workingManCount;
            continue;
        }
        workingWorkerList.push_back(worker->handleAs(worker));
        worker->born();
    }
}

// Returns a worker that already knows its island but is in neither list and not counted; the
// caller does both. Null means that the template gave no node or the node had no Pre_Worker, and
// in the second case the useless node is destroyed.
Pre_Worker* Pre_Island::makeWorker() {
    engine::Node* parent = workerLayer ? workerLayer.get() : &node();
    auto made = wv::instantiate(WorldRegistry::templatePath("Pre_Worker"), *parent);
    auto* n = made.get();
    if (!n) return nullptr;
    auto* worker = n->getComponent<Pre_Worker>();
    if (!worker) {
        n->destroy();
        return nullptr;
    }
    worker->island = handleAs(this);
    return worker;
}

// ---------------------------------------------------------------------------------------------
// Stall

void Pre_Island::updateStallShow() {
    auto* data = islandData();
    if (!data) return;
    if (data->stallLv == 0) {
        preStallStar = kNoStall;
        setNodeActive(noStall, true);
        setNodeActive(stallList, false);
        return;
    }
    // The first display after loading shows the stored star at once. A later change, including the
    // first purchase after kNoStall, waits for the panel to close and then plays buildAni.
    if (preStallStar == kStallNotShown) {
        showStallStar(data->stallStar);
    } else if (preStallStar != data->stallStar) {
        // The change shows once the congratulation panel closes, once however often it is asked.
        if (!stallChangePending_.connected())
            stallChangePending_ = Events::CongratulationGetPanelClose.connect(this, &Pre_Island::buildAni);
    }
}

void Pre_Island::showStallStar(int star) {
    setNodeActive(noStall, false);
    setNodeActive(stallList, true);
    setNodeActive(Pre_Dianyuan, true);
    // The star is used as a child index, so star 2 shows the third child and hides the others.
    if (auto* list = stallList.get())
        for (std::size_t i = 0; i < list->childCount(); ++i)
            list->child(i)->setActive(static_cast<int>(i) == star);
    preStallStar = star;
}

void Pre_Island::buildAni() {
    auto* data = islandData();
    if (!data) return;
    world_hooks::sound("playStallLevelUp");
    auto self = handleAs(this);
    // The star is read when the effect ends, so several changes during the wait end in one display
    // of the latest star. Only then is the connection dropped, which lets updateStallShow arm it
    // again for the next change.
    auto finish = [self] {
        auto* island = self.get();
        if (!island) return;
        if (auto* d = island->islandData()) island->showStallStar(d->stallStar);
        island->stallChangePending_.disconnect();
    };
    engine::Node* at = stallList && stallList->childCount() > 0 ? stallList->child(0) : nullptr;
    world_fx::playOnce(WorldRegistry::templatePath("Pre_AniStallChange"), at ? *at : node(), finish);
}

// ---------------------------------------------------------------------------------------------
// Ripe trees and dispatch

void Pre_Island::heroCallOut() {
    // Silent while a round is already running, so callers have to call this before
    // dispatchWorkerToTree sets dispatching; in the other order the voice would never be heard.
    if (!hero || dispatching) return;
    if (FocusView::islandIdx() != id || workingManCount >= workerCountAtLevel()) return;
    const auto* h = Config::Hero::get(hero->id);
    world_hooks::sound(h && h->sex == 1 ? "playHeroManCall" : "playHeroWomanCall");
}

void Pre_Island::showDispatchButtonIfNeeded() {
    setNodeActive(btn_dispatchWorker, true);
    btn_dispatchWorker_showCount += 1;
    if (WorldData::guide() == GuideStep::kHeroWaitPop &&
        btn_dispatchWorker_showCount >= static_cast<float>(Config::Const::data().guideHeroNeedPopCount))
        if (auto& step = WorldHooks::instance().guideHeroShowStep) step();
}

void Pre_Island::fruitGrowUp(Pre_Tree& tree) {
    auto ref = tree.handleAs(&tree);
    // A tree can report ripe fruit more than once before it is cleared, but it is listed only
    // once.
    if (std::find(tobePickTree.begin(), tobePickTree.end(), ref) == tobePickTree.end())
        tobePickTree.push_back(ref);
    // With a hero, workers go out by themselves. Without one the player has to press the button,
    // which appears only when a worker is free and the guide has come far enough.
    if (hero) {
        heroCallOut();
        dispatchWorkerToTree();
    } else if (workingManCount < workerCountAtLevel() && WorldData::guide() >= GuideStep::kHeroBegun) {
        showDispatchButtonIfNeeded();
    }
    fruitGrownTip();
}

void Pre_Island::fruitClear(Pre_Tree& tree) {
    auto it = std::find(tobePickTree.begin(), tobePickTree.end(), tree.handleAs(&tree));
    if (it != tobePickTree.end()) tobePickTree.erase(it);
}

void Pre_Island::dispatchWorkerToTree() {
    // Only starts a round: update does the sending, and dispatchOnce ends the round when there is
    // nothing left to do. Calling it again during a round changes nothing but the button.
    setNodeActive(btn_dispatchWorker, false);
    dispatching = true;
}

void Pre_Island::dispatchOnce() {
    int w = workerCountAtLevel();
    if (workingManCount >= w) {
        dispatching = false;
        return;
    }
    // Trees that no longer exist have to go before the sort, because the comparison reads
    // workerNum through the references.
    std::erase_if(tobePickTree, [](auto& t) { return !t; });
    // Stable, so trees with equal load keep the order of earlier dispatches.
    std::stable_sort(tobePickTree.begin(), tobePickTree.end(),
                     [](auto& a, auto& b) { return a->workerNum < b->workerNum; });
    // After the sort the tree with the fewest workers is in front: loads of 2, 0 and 1 put the
    // tree with 0 first. The round ends when this tree has no free spot or no fruit.
    Pre_Tree* tree = tobePickTree.empty() ? nullptr : tobePickTree.front().get();
    if (!tree || tree->getEmptyHitPos() < 0 || tree->fruitNum <= 0) {
        dispatching = false;
        return;
    }
    if (hero) world_fx::playAnimatorOnce(btnAuto);
    // Counted before a worker is found and taken back below if none can be created, so the count
    // matches the workers really sent.
    ++workingManCount;
    Pre_Worker* worker = nullptr;
    // Free workers are reused in the order in which they came back. References to workers that no
    // longer exist are dropped on the way, and a new worker is made only when none is left.
    while (!freeWorkerList.empty() && !worker) {
        worker = freeWorkerList.front().get();
        freeWorkerList.erase(freeWorkerList.begin());
    }
    if (!worker) worker = makeWorker();
    if (!worker) {
        --workingManCount;
        dispatching = false;
        return;
    }
    --boardWorkerFreeNum;
    setBoardText();
    int p = tree->getEmptyHitPos();
    // The spot is marked as taken before the worker starts, so the next search for a free spot can
    // pass over it.
    tree->setHitPosNotEmpty(p);
    worker->StartWork(*tree, p);
    workingWorkerList.push_back(worker->handleAs(worker));
}

void Pre_Island::workerJobsDone(Pre_Worker& worker) {
    // The count has to drop before the hero part below, because heroCallOut stays silent while all
    // workers count as busy.
    --workingManCount;
    auto ref = worker.handleAs(&worker);
    auto it = std::find(workingWorkerList.begin(), workingWorkerList.end(), ref);
    if (it != workingWorkerList.end()) workingWorkerList.erase(it);
    freeWorkerList.push_back(ref);
    ++boardWorkerFreeNum;
    setBoardText();
    // Shows the tip that fruitGrownTip held back because no worker was free; the flag keeps the
    // following workers from repeating it.
    if (showToolTip && !showAlreadyTip) {
        Events::trig_TipLeftTop(
            world_text::format(world_text::get("NewGuide_FruitMature"), {localizedName()}));
        showAlreadyTip = true;
    }
    if (hero) {
        heroCallOut();
        dispatchWorkerToTree();
    } else if (!tobePickTree.empty() && !dispatching && WorldData::guide() >= GuideStep::kHeroBegun) {
        showDispatchButtonIfNeeded();
    }
}

void Pre_Island::setBoardText() {
    wv::setText(txtBoard, "x" + std::to_string(boardWorkerFreeNum));
}

// ---------------------------------------------------------------------------------------------
// The box

void Pre_Island::putFruit(double coin) {
    // The rounded amount is used for the queue, the statistics hook and the floating text alike,
    // so they agree.
    double a = Amounts::roundHalfEven(coin);
    boxList.push_back(a);
    updateBoxState();
    if (auto& watch = WorldStats::instance().workerPut) watch(id, a);
    auto* boxNode = Box.get();
    if (!boxNode) return;
    float y = WorldRegistry::screenY(node());
    // Outside this part of the screen both the text and the box animation are left out. The money
    // is already in the box by then, so only the effects depend on the position.
    if (y < WorldLayout::kPutTextLowestY * panelResolution ||
        y > WorldLayout::kPutTextHighestY * panelResolution)
        return;
    if (inView)
        world_fx::floatTextWorkerPut(*boxNode, {0, WorldLayout::kFloatTextRise, 0},
                                     "+" + StrHelper::num2str_7(a));
    world_fx::putFruitAni(id, *boxNode);
}

// Takes a single entry, not the whole sum, and redraws the box. An empty box gives 0.
double Pre_Island::takeAwayBox() {
    if (boxList.empty()) return 0;
    const double v = boxList.takeOldest();
    updateBoxState();
    return v;
}

double Pre_Island::boxSum() const {
    return boxList.sum();
}

void Pre_Island::updateBoxState() {
    if (auto* b = Box.get())
        if (auto* view = b->getComponent<Pre_Box>()) view->showBox(boxList.size(), boxSum());
}

// ---------------------------------------------------------------------------------------------
// View and frame

void Pre_Island::updateInView() {
    float y = WorldRegistry::screenY(node());
    float h = WorldRegistry::screenHeight(node());
    // Touching the edge still counts as visible. On a canvas of height 1000, an island of height
    // 200 is in view from -200 to 1000.
    inView = !(y > WorldRegistry::canvasHeight()) && !(y + h < 0);
}

void Pre_Island::update(float dt) {
    if (dispatching) {
        // The wait runs only during a round and is not reset when one starts. If 0.2 seconds were
        // left when the last round ended, the next one first waits those 0.2 seconds, so quick
        // restarts cannot send workers faster than one per interval.
        dispatchCd -= dt;
        if (dispatchCd <= 0) {
            dispatchCd = kDispatchInterval;
            dispatchOnce();
        }
    }
    if (intervalAwardTm > 0) {
        intervalAwardTm -= dt;
        if (intervalAwardTm <= 0) intervalAward();
    }
    if (closeTipAble) {
        // The board tip closes on the next touch anywhere.
        auto* input = scene().system<engine::PointerInput>();
        bool pressed = input && input->isPressed();
        // Only the change from released to pressed closes the tip, so holding a finger down does
        // not trigger it again in each frame.
        if (pressed && !touchWasDown_) onTouchBegan();
        touchWasDown_ = pressed;
    } else {
        touchWasDown_ = true;  // a touch already down when the tip opens does not close it
    }
    tempHeroCountdown(dt);
}

// ---------------------------------------------------------------------------------------------
// Hero, awards and tips

void Pre_Island::updateHero(bool showTemp) {
    auto* data = islandData();
    if (!data) return;
    const HeroData* placed = Data::getHeroDataWithIslandId(data->id);
    // A copy of the saved hero, not a link to it, so a new level or another hero shows here only
    // after the next call.
    hero = placed ? std::optional<HeroData>(*placed) : std::nullopt;
    auto& hooks = WorldHooks::instance();
    engine::Node* hc = heroContent.get();
    engine::Node* tempTimer = hc ? hc->find("tempHero") : nullptr;
    if (hooks.guideHeroRunning && hooks.guideHeroRunning() &&
        WorldData::guide() <= GuideStep::kHeroRunningMax && isFirstSceneIsland() && hero) {
        if (hooks.guideHeroCompleteGuide) hooks.guideHeroCompleteGuide();
        if (tempTimer) tempTimer->setActive(false);
    }
    // The trial hero is the first one in the config at level 1 and is used only when no hero is
    // placed. Its remaining seconds come from the store, so a restart continues the trial; a
    // stored value of 0 or less grants 5 more seconds.
    if (showTemp && !hero && !Config::data->Hero.empty()) {
        hero = HeroData{Config::data->Hero.front().id, 1, id};
        auto& store = WorldData::store();
        if (store.has(kTempHeroKey)) {
            auto stored = store.getInt(kTempHeroKey, 0);
            tempHeroLessTm = stored <= 0 ? 5.f : static_cast<float>(stored);
        } else {
            tempHeroLessTm = static_cast<float>(Config::Const::data().guideTempHeroTm);
            store.setInt(kTempHeroKey, Config::Const::data().guideTempHeroTm);
        }
        if (tempTimer) {
            tempTimer->setActive(true);
            if (auto* t = tempTimer->find("tempHeroTm/txtTm")) wv::setText(t->handle(), "");
        }
    }
    engine::Node* slot = hc && hc->childCount() > 1 ? hc->child(1) : nullptr;
    engine::WeakRef<engine::Node> slotRef = slot ? slot->handle() : engine::WeakRef<engine::Node>{};
    engine::Node* placeholder = hc ? hc->find("Image") : nullptr;
    // The old figure is removed before the new one is added, otherwise each refresh would stack
    // another hero in the slot.
    wv::destroyChildren(slotRef);
    if (!hero) {
        heroId_openSend = -1;
        wv::setImageEnabled(slotRef, true);
        if (placeholder) placeholder->setActive(true);
        return;
    }
    if (placeholder) placeholder->setActive(false);
    wv::setImageEnabled(slotRef, false);
    if (slot)
        if (const auto* h = Config::Hero::get(hero->id)) world_fx::heroAnimation(h->heroIcon, *slot);
    // Lets the hero start on trees that were ripe before the hero came, without waiting for the
    // next fruit.
    dispatchWorkerToTree();
}

void Pre_Island::showHeroIcon() {
    if (id == 0 || !hero) return;
    const auto* h = Config::Hero::get(hero->id);
    if (!h || !HeroSendAni) return;
    for (int buffId : h->HeroBuffList) {
        const auto* b = Config::Buff::getGroupItem(buffId, hero->level);
        if (!b) continue;
        world_fx::heroBuffPopup(*HeroSendAni.get(), *b, id, *hero);
    }
}

void Pre_Island::intervalAward() {
    runIntervalAward(id, intervalAwardTm, node(), heroContent.get(), &StrHelper::num2str_7);
}

void Pre_Island::fruitGrownTip() {
    if (!needLeftTopTip_fruitGrown) return;
    if (!hero && tempHeroLessTm <= 0 &&
        Data::gameData.level < Config::Const::data().guideLeftTopTipLevelLimit) {
        // With no free worker the tip would ask for something the player cannot do yet, so it is
        // kept for workerJobsDone. Otherwise it shows at once.
        if (boardWorkerFreeNum <= 0) {
            showToolTip = true;
            showAlreadyTip = false;
        } else {
            Events::trig_TipLeftTop(
                world_text::format(world_text::get("NewGuide_FruitMature"), {localizedName()}));
            showAlreadyTip = true;
            showToolTip = false;
        }
        return;
    }
    showToolTip = false;
}

void Pre_Island::tipLeftTop() {
    if (!opened_ || Data::gameData.level >= Config::Const::data().guideLeftTopTipLevelLimit) return;
    std::string name = localizedName();
    if (IslandDataExt::isIslandFruitPriceCanLevel(id))
        Events::trig_TipLeftTop(world_text::format(world_text::get("NewGuide_FruitPrice"), {name}));
    if (IslandDataExt::isIslandTreeNumCanLevelUp(id))
        Events::trig_TipLeftTop(world_text::format(world_text::get("NewGuide_TreeNum"), {name}));
    if (IslandDataExt::isIslandWorkerNumCanLevelUp(id))
        Events::trig_TipLeftTop(world_text::format(world_text::get("NewGuide_HumanNum"), {name}));
}

void Pre_Island::onCoinChanged(double num) {
    // Coin changes do nothing until the main guide is finished. Diamond changes have no such gate.
    if (WorldData::guide() < GuideStep::kMainFinished) return;
    updateUnlockBtn();
    if (num > 0) tipLeftTop();
}

void Pre_Island::onDiamondChanged(int num) {
    updateUnlockBtn();
    if (num > 0) tipLeftTop();
}

void Pre_Island::onHeroSendOpen() {
    // Remembers the hero from before the panel opened, with -1 for none. On closing, the buff
    // popups appear only if the hero differs: 3 before and 5 after shows them, 3 and 3 does not.
    heroId_openSend = hero ? hero->id : -1;
}

void Pre_Island::onHeroSendClose() {
    if (hero && hero->id > 0 && hero->id != heroId_openSend) showHeroIcon();
}

void Pre_Island::onClickBoard() {
    if (!openTipAble) return;
    // At most one of the two flags is set by this pair of handlers. Both stay off for 0.3 seconds
    // after opening or closing, so the touch that opened the tip cannot close it, nor the closing
    // touch reopen it.
    openTipAble = closeTipAble = false;
    setNodeActive(tip, true);
    setNodeActive(redDot, false);
    WorldData::store().setString(redDotKey(id), std::to_string(id));
    auto self = handleAs(this);
    wt::delay(node(), 0.3f, [self] {
        if (auto* island = self.get()) island->closeTipAble = true;
    });
}

void Pre_Island::onTouchBegan() {
    if (!closeTipAble) return;
    openTipAble = closeTipAble = false;
    setNodeActive(tip, false);
    auto self = handleAs(this);
    wt::delay(node(), 0.3f, [self] {
        if (auto* island = self.get()) island->openTipAble = true;
    });
}

void Pre_Island::tempHeroCountdown(float dt) {
    // The trial time runs only during its own guide step and only on the first island of the
    // config; elsewhere it stands still.
    if (WorldData::guide() != GuideStep::kHeroTempHero || tempHeroLessTm <= 0) return;
    if (Config::data->Island.empty() || id != Config::data->Island.front().id) return;
    tempHeroLessTm -= dt;
    engine::Node* hc = heroContent.get();
    engine::Node* tempTimer = hc ? hc->find("tempHero") : nullptr;
    if (tempHeroLessTm <= 0) {
        if (auto& step = WorldHooks::instance().guideHeroShowStep) step();
        if (tempTimer) tempTimer->destroy();
        // Reads the placed hero again, which removes the trial hero unless the player has placed a
        // real one by now.
        updateHero(false);
        return;
    }
    if (tempTimer)
        if (auto* t = tempTimer->find("tempHeroTm/txtTm"))
            wv::setText(t->handle(), StrHelper::sec2ms(tempHeroLessTm));
    // Saves only just above a multiple of five seconds, which avoids a write in each frame. At
    // 10.02 the value 10 is stored; at 0.02 it is 0, which updateHero reads back as 5 seconds.
    if (std::fmod(tempHeroLessTm, 5.f) < 0.03f)
        WorldData::store().setInt(kTempHeroKey, static_cast<std::int64_t>(tempHeroLessTm));
}

std::string Pre_Island::localizedName() const {
    const auto* row = Config::Island::get(id);
    return row ? world_text::get(row->name) : std::string{};
}
