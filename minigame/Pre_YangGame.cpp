/*
 * Runs the mini-game screen from the making of its template to the destruction of its node.
 * Opening hands over the formations, start() filters them, deals the warm-up and shows the banner,
 * and the outcome handlers lead on to the second formation, a revival or an end panel. The level,
 * the chosen formation, the win and fail flags and cardList live here, and the dealing and touch
 * components reach them through instance(). Delayed steps hold the screen weakly and are linked to
 * its node, so none acts on a screen that is gone.
 */
#include "minigame/Pre_YangGame.h"

#include <nlohmann/json.hpp>

#include "boost/AdService.h"
#include "cloud/Count.h"
#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "framework/GameServices.h"
#include "framework/SceneGameObjs.h"
#include "framework/StrHelper.h"
#include "framework/TimeHelper.h"
#include "minigame/Com_BottomButton.h"
#include "minigame/Com_CardSeatRoot.h"
#include "minigame/Com_YangCardShow.h"
#include "minigame/Com_YangTouch.h"
#include "minigame/Pre_YangGameCard.h"
#include "minigame/YangHooks.h"
#include "minigame/YangLevels.h"
#include "minigame/YangSounds.h"
#include "ui/UiView.h"

namespace {

constexpr const char* kPanelFolder = "templates/yang/";

/// Drawn above the panel layer and the tutorial's layer: the mini-game covers the world, its panels
/// and a tutorial step that pops up meanwhile (it waits below until the player leaves), while tips
/// and effects stay above it.
engine::Node& miniGameLayer(engine::Node& root) {
    // Tries the scene's own layer, then one made by an earlier call, and creates one only as a
    // last resort, so repeated openings share a layer.
    SceneGameObjs* objs = SceneGameObjs::instance();
    if (objs && objs->YangGameLayer) return *objs->YangGameLayer.get();
    if (engine::Node* existing = root.find(Pre_YangGame::kLayerName)) return *existing;
    engine::Node& layer = root.createChild(Pre_YangGame::kLayerName);
    layer.setSize(root.size());
    engine::Node* below = root.find("GuideLayer");
    if (!below && objs) below = objs->PanelLayer.get();
    // Sibling indices compare only under one parent, so the new layer is moved only if the
    // reference layer is a direct child of the root. A reference at index 4 puts it at 5.
    if (below && below->parent() == &root) layer.setSiblingIndex(below->siblingIndex() + 1);
    return layer;
}

}  // namespace

Pre_YangGame* Pre_YangGame::open(engine::Node& sceneRoot, YanConfig config) {
    // With a screen already open, that one is returned and the given config is dropped.
    if (instance()) return instance();
    engine::Node& layer = miniGameLayer(sceneRoot);
    engine::Node* made = GameServices::get().instantiate(kTemplate, layer);
    Pre_YangGame* game = made ? made->getComponent<Pre_YangGame>() : nullptr;
    if (!game) {
        if (made) made->destroy();
        engine::Log::error(std::string("Mini-game: the screen template ") + kTemplate + " cannot be made");
        return nullptr;
    }
    made->setName("Pre_YangGame");
    // Must be in place before start() runs, which deals from it. The flag tells a config that was
    // given, even an empty one, from none at all, so start() does not load the level file over it.
    game->yanConfig = std::move(config);
    game->configGiven_ = true;
    return game;
}

void Pre_YangGame::read(const engine::SceneReader& r) {
    r.nodeRef("cardLayer", cardLayer);
    r.nodeRef("cardMoveLayer", cardMoveLayer);
    r.nodeRef("seatLayer", seatLayer);
    r.nodeRef("panelLayer", panelLayer);
    r.nodeRef("outSeat1", outSeat1);
    r.nodeRef("outSeat2", outSeat2);
    r.nodeRef("outSeat3", outSeat3);
    r.nodeRefs("adBtns", adBtns);
    r.nodeRefs("propBtns", propBtns);
    r.nodeRef("tfTip", tfTip);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("giftBox", giftBox);
    r.nodeRef("btnGiftBox", btnGiftBox);
    r.nodeRef("giftPreview", giftPreview);
    r.nodeRef("gm", gm);
    r.nodeRef("touchGrid", touchGrid);
    // The present values go in as defaults, so a setting the template leaves out keeps what the
    // class declares.
    cardTemplate = r.getString("cardTemplate", cardTemplate);
    starTemplate = r.getString("starTemplate", starTemplate);
    levels = r.getString("levels", levels);
    shapeList = r.getStrings("shapeList");
    unit = r.getFloat("unit", unit);
    cardUnit = r.getFloat("cardUnit", cardUnit);
}

void Pre_YangGame::describe(nlohmann::json& out) const {
    out["level"] = level;
    out["gameFailed"] = gameFailed;
    out["gameSuccess"] = gameSuccess;
    out["hasRevived"] = hasRevived;
    out["board"] = boardCards().size();
    // Without a tray both of its keys are left out instead of being written as zero.
    if (const Com_CardSeatRoot* tray = seatRoot()) {
        out["tray"] = tray->cards().size();
        out["seatNum"] = tray->seatNum;
    }
}

void Pre_YangGame::awake() {
    instance_ = handleAs(this);
}

void Pre_YangGame::onDestroy() {
    // A screen that is not the current instance must neither clear the reference nor switch the
    // music back.
    if (instance_.get() != this) return;
    instance_ = {};
    YangSounds::stopBg();
    if (YangHooks::mainMusic) YangHooks::mainMusic(true);
}

void Pre_YangGame::update(float dt) {
    // Sums the frame times into the clock that startTm is taken from at the start of a run.
    realTime_ += static_cast<double>(dt);
}

void Pre_YangGame::start() {
    if (!AdService::inited()) AdService::init();
    ui::setText(tfTip, ui::text("Sheep_TitleLevel"));
    startTm = realTime_;
    level = 1;
    if (!configGiven_) yanConfig = YangLevels::load(levels).value_or(YanConfig{});
    // The screen's own pictures decide what can be dealt.
    dropUndealableFormations(yanConfig, static_cast<int>(shapeList.size()), quotas());

    // The buttons' callbacks keep only a weak handle and do nothing if clicked after the screen is
    // gone.
    auto self = handleAs(this);
    auto bind = [self](const engine::WeakRef<engine::Node>& button, void (Pre_YangGame::*action)()) {
        ui::onClick(button, [self, action] {
            if (Pre_YangGame* game = self.get()) (game->*action)();
        });
    };
    bind(btnClose, &Pre_YangGame::onClickClose);
    bind(btnGiftBox, &Pre_YangGame::onClickGiftBox);
    if (engine::Node* preview = giftPreview.get()) {
        ui::show(giftPreview, false);
        ui::onClick(preview->handle(), [self] {
            if (Pre_YangGame* game = self.get()) game->onClickGiftBoxTips();
        });
    }

    if (yanConfig.playable()) dealLevel(1);
    if (Com_CardSeatRoot* tray = seatRoot()) {
        // Proportional to the card size: a cardUnit of 80 gives -280.
        tray->ox = -3.5f * cardUnit;
        tray->setSeatNum(Com_CardSeatRoot::kSeatNum);
    }
    // Counted before the buttons are shown, so whatever reads today's count from here on includes
    // this run.
    countTodayPlay();
    showUnlockButtons();
    for (const char* type : Com_BottomButton::kAdTypes) Count::instance().addShowAdBtnCount(type);
    // Hidden until the banner's box lands on it or the delayed call below shows it.
    ui::show(giftBox, false);
    openPanel("Panel_DifficultyBox");
    // Without the banner's box to fly in, the closed box simply appears once the banner would be gone.
    engine::TweenSystem::of(scene())
        .delayedCall(kGiftBoxDelay + kGiftBoxMove,
                     [self] {
                         // A run already won by then keeps the box hidden.
                         if (Pre_YangGame* game = self.get()) ui::show(game->giftBox, !game->gameSuccess);
                     })
        .linkTo(node());
    // Shown only when the ad service is in test mode.
    ui::show(gm, AdService::is_test);
}

void Pre_YangGame::dealLevel(int newLevel) {
    level = newLevel;
    // Any level other than 1 draws from the second pool.
    const std::vector<Formation>& pool = level == 1 ? yanConfig.levelFormations1 : yanConfig.levelFormations2;
    // An empty pool keeps the old formation and board, though level has already changed.
    if (pool.empty()) {
        engine::Log::error("Mini-game: no formation for level " + std::to_string(level));
        return;
    }
    // The upper bound has to be exclusive: with three formations, index 3 would lie past the end.
    // The pick is stored before initShow(), which reads it from the game.
    formation =
        pool[static_cast<std::size_t>(GameServices::get().random().range(0, static_cast<int>(pool.size())))];
    if (Com_YangCardShow* show = cardShow()) show->initShow();
}

void Pre_YangGame::showUnlockButtons() {
    if (Com_BottomButton* bottom = bottomButton()) bottom->showUnlockButtons();
}

void Pre_YangGame::restart() {
    YangSounds::playDealCard();
    // Clearing hasRevived gives the new run its own chance of a revival.
    gameFailed = gameSuccess = hasRevived = false;
    startTm = realTime_;
    dealLevel(1);
    if (Com_CardSeatRoot* tray = seatRoot()) tray->setSeatNum(Com_CardSeatRoot::kSeatNum);
    countTodayPlay();
    showUnlockButtons();
    // No opening banner is shown on a restart, so the closed box appears at once.
    ui::show(giftBox, true);
}

void Pre_YangGame::revive() {
    // Stays set until the next restart, so a second failure in the same run opens Panel_Fail
    // instead of Panel_Revive.
    hasRevived = true;
    gameFailed = gameSuccess = false;
    if (Com_CardSeatRoot* tray = seatRoot()) tray->moveOutPreCard();
}

void Pre_YangGame::onGameFailed() {
    // Set before the panel opens; from here on the touch code ignores the board and the out-seats.
    gameFailed = true;
    openPanel(hasRevived ? "Panel_Fail" : "Panel_Revive");
}

void Pre_YangGame::onGameSuccess() {
    YangSounds::playsuccess();
    auto self = handleAs(this);
    auto& tweens = engine::TweenSystem::of(scene());
    // Winning the warm-up is not the end of the run: gameSuccess stays false, the banner opens and
    // level 2 is dealt after kLevelUpDelay.
    if (level == 1) {
        openPanel("Panel_Difficulty");
        tweens
            .delayedCall(kLevelUpDelay,
                         [self] {
                             if (Pre_YangGame* game = self.get()) game->dealLevel(2);
                         })
            .linkTo(node());
        return;
    }
    // Set at once, so touches stop right away and not only when the panel appears after
    // kPassPanelDelay.
    gameSuccess = true;
    tweens
        .delayedCall(kPassPanelDelay,
                     [self] {
                         Pre_YangGame* game = self.get();
                         if (!game) return;
                         game->openPanel("Panel_CongratulationGet");
                         ui::show(game->giftBox, false);
                     })
        .linkTo(node());
}

void Pre_YangGame::onClickClose() {
    openPanel("Pre_YangExit");
}

void Pre_YangGame::onClickGiftBox() {
    engine::Node* preview = giftPreview.get();
    engine::Node* list = preview ? preview->find("Image") : nullptr;
    if (!list) return;
    ui::show(giftPreview, true);
    if (engine::Node* tips = list->find("txtTips")) ui::setText(tips->handle(), ui::text("Sheep_Tips"));
    // Child 0 is kept. The later ones, among them the rows of an earlier opening, go before new
    // rows are added, or the rewards would pile up.
    for (std::size_t i = 1; i < list->childCount(); ++i) list->child(i)->destroy();
    float y = 0;
    for (const Config::IdNum_Double& item : passRewards()) {
        engine::Node* entry =
            GameServices::get().instantiate(std::string(kPanelFolder) + "Pre_txtContent", *list);
        if (!entry) break;
        entry->setName("Pre_txtContent");
        // Lowered by the row's own height before placing it, so rows stack downward: three rows 50
        // high sit at -50, -100 and -150.
        y -= entry->size().y;
        entry->setLocalPosition(engine::Vec2{0, y});
        entry->rect().localScale = {1, 1, 1};
        if (engine::Node* icon = entry->find("icon"))
            ui::setSprite(icon->handle(), "propIcon/" + std::to_string(item.id));
        std::string text = "+" + StrHelper::num2str_7(item.num);
        // A hero is shown by its name in the format of its quality instead of an amount. If the
        // hero has no row of its own, the amount text stays.
        if (const Config::Prop* prop = Config::Prop::get(item.id); prop && prop->propType == "Hero")
            if (const Config::Hero* hero = Config::Hero::get(item.id))
                text = ui::format(ui::text("HeroNameQuality_" + hero->heroQuality), {ui::text(hero->name)});
        if (engine::Node* label = entry->find("txt")) ui::setText(label->handle(), text);
    }
}

void Pre_YangGame::onClickGiftBoxTips() {
    ui::show(giftPreview, false);
}

float Pre_YangGame::getCardXFromIx_moveLayer(std::int32_t ix) const {
    engine::Node* from = cardLayer.get();
    engine::Node* to = cardMoveLayer.get();
    if (!from || !to) return getCardXFromIx(ix);
    // Goes through world space, from the card layer's frame to the move layer's, so a card can
    // change layers without a visible jump. Passing 0 for the other axis is right as long as the
    // layers are not rotated against each other. With either layer gone, the plain card-layer
    // value is returned.
    return to->worldToLocal(from->localToWorld().apply({getCardXFromIx(ix), 0})).x;
}

float Pre_YangGame::getCardYFromIy_moveLayer(std::int32_t iy) const {
    engine::Node* from = cardLayer.get();
    engine::Node* to = cardMoveLayer.get();
    if (!from || !to) return getCardYFromIy(iy);
    return to->worldToLocal(from->localToWorld().apply({0, getCardYFromIy(iy)})).y;
}

Pre_YangGameCard* Pre_YangGame::getCardByIxIy(std::int32_t ix, std::int32_t iy) const {
    // The first match in board order wins. Cards not on top are passed over even when they contain
    // the cell, so a covered card cannot be picked.
    for (Pre_YangGameCard* card : boardCards())
        if (card->onTop && card->isIxiyIn(ix, iy)) return card;
    return nullptr;
}

std::vector<Pre_YangGameCard*> Pre_YangGame::boardCards() const {
    // A fresh list, so callers may destroy cards or rebuild cardList while walking it. Cards being
    // destroyed are left out although their references may still resolve. The pointers are plain
    // and should not be kept beyond the current step.
    std::vector<Pre_YangGameCard*> out;
    out.reserve(cardList.size());
    for (const auto& ref : cardList)
        if (Pre_YangGameCard* card = ref.get(); card && !card->node().isDestroying()) out.push_back(card);
    return out;
}

engine::Node* Pre_YangGame::outSeat(int seatIdx) const {
    switch (seatIdx) {
        case 1:
            return outSeat1.get();
        case 2:
            return outSeat2.get();
        case 3:
            return outSeat3.get();
        default:
            return nullptr;
    }
}

Pre_YangGameCard* Pre_YangGame::outSeatTop(int seatIdx) const {
    engine::Node* seat = outSeat(seatIdx);
    if (!seat) return nullptr;
    // Goes from the last child back, since the last one lies on top. Counting i down to 1 and
    // reading i - 1 keeps the unsigned index from wrapping on an empty seat.
    for (std::size_t i = seat->childCount(); i > 0; --i) {
        engine::Node* child = seat->child(i - 1);
        if (child->isDestroying()) continue;
        if (auto* card = child->getComponent<Pre_YangGameCard>()) return card;
    }
    return nullptr;
}

Com_CardSeatRoot* Pre_YangGame::seatRoot() const {
    return node().getComponent<Com_CardSeatRoot>();
}

Com_YangTouch* Pre_YangGame::touch() const {
    // Unlike the tray, the buttons and the dealer, which sit on the screen's own node, this
    // component is on the touch area.
    return touchGrid ? touchGrid->getComponent<Com_YangTouch>() : nullptr;
}

Com_BottomButton* Pre_YangGame::bottomButton() const {
    return node().getComponent<Com_BottomButton>();
}

Com_YangCardShow* Pre_YangGame::cardShow() const {
    return node().getComponent<Com_YangCardShow>();
}

int Pre_YangGame::playCountToday() {
    // Returns the stored number without comparing the day, so it stands for today only after
    // countTodayPlay() has run today.
    return static_cast<int>(GameServices::get().settings().getInt(CacheKey_yangPlayCountToday, 1));
}

void Pre_YangGame::countTodayPlay() {
    engine::SettingsStore& store = GameServices::get().settings();
    const std::string today = TimeHelper::getTodayStr();
    int count = 1;
    // A new day, or no stored day, records today and starts again at 1; the third run of a day
    // stores 3.
    if (store.getString(CacheKey_yangPlayCountTodayDay, "") != today)
        store.setString(CacheKey_yangPlayCountTodayDay, today);
    else
        count = playCountToday() + 1;
    store.setInt(CacheKey_yangPlayCountToday, count);
}

std::vector<Config::IdNum_Double> Pre_YangGame::passRewards() {
    const Config::UserLevel* row = Config::UserLevel::get(Data::gameData.level);
    // A level without a row gives an empty list, and the gift preview then shows no rows.
    return row ? row->eliminate : std::vector<Config::IdNum_Double>{};
}

std::vector<int> Pre_YangGame::quotas() {
    return Config::Const::data().sheepCardTypeNum;
}

engine::Node* Pre_YangGame::openPanel(std::string_view name) {
    // Without a panel layer the panel goes directly under the screen's node, so it still
    // disappears with the screen. The result is null if the template cannot be made.
    engine::Node* layer = panelLayer ? panelLayer.get() : &node();
    engine::Node* made = GameServices::get().instantiate(kPanelFolder + std::string(name), *layer);
    if (made) made->setName(std::string(name));
    return made;
}

void Pre_YangGame::leave() {
    // Everything else follows from the destruction: onDestroy() frees the instance for the next
    // open(), stops the mini-game music and calls the main music hook if one is set.
    node().destroy();
}
