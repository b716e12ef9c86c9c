#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "minigame/YanConfig.h"

class Pre_YangGameCard;
class Com_CardSeatRoot;
class Com_YangTouch;
class Com_BottomButton;
class Com_YangCardShow;

/// The mini-game screen's controller: two levels dealt from the level document, the board of
/// cards, the tray and out-seats (`Com_CardSeatRoot`), touch (`Com_YangTouch`), the props
/// (`Com_BottomButton`), its panels and today's play count. One at a time, reachable as `instance`.
///
/// Template settings: the layers `cardLayer` (the board; its origin is the grid's top-left
/// corner), `cardMoveLayer` (drawn above the board), `seatLayer` (the tray), `panelLayer`;
/// `outSeat1`..`outSeat3`; `adBtns` (add seat, move out, undo, shuffle) and `propBtns` (move
/// out, undo, shuffle); `tfTip`, `btnClose`, `giftBox` (the closed gift box), `btnGiftBox`,
/// `giftPreview`, `gm`; `cardTemplate`, `shapeList` (card pictures), `levels` (the level
/// document's resource path), `unit`, `cardUnit`.
class Pre_YangGame : public engine::Component {
    ENGINE_COMPONENT(Pre_YangGame)
  public:
    static constexpr const char* CacheKey_yangPlayCountToday = "yangPlayCountToday";
    static constexpr const char* CacheKey_yangPlayCountTodayDay = "yangPlayCountTodayDay";
    static constexpr const char* CacheKey_yangPassDay = "yangPassDay";
    static constexpr const char* kTemplate = "templates/yang/Pre_YangGame";
    static constexpr const char* kLayerName = "YangGameLayer";
    static constexpr float kLevelUpDelay = 0.5f;
    static constexpr float kPassPanelDelay = 0.5f;
    static constexpr float kGiftBoxDelay = 1.5f;
    static constexpr float kGiftBoxMove = 0.5f;

    static Pre_YangGame* instance() { return instance_.get(); }

    /// Makes the screen in the mini-game layer of the scene (made above the panel layer when the
    /// scene has none) with this document, whose formations were already filtered. Null (logged)
    /// when the template cannot be made.
    static Pre_YangGame* open(engine::Node& sceneRoot, YanConfig config);

    int level = 1;
    YanConfig yanConfig;
    Formation formation;
    std::vector<engine::WeakRef<Pre_YangGameCard>> cardList;
    float unit = 15;
    float cardUnit = 120;
    bool gameFailed = false;
    bool gameSuccess = false;
    bool hasRevived = false;
    double startTm = 0;

    engine::WeakRef<engine::Node> cardLayer, cardMoveLayer, seatLayer, panelLayer;
    engine::WeakRef<engine::Node> outSeat1, outSeat2, outSeat3;
    std::vector<engine::WeakRef<engine::Node>> adBtns, propBtns;
    engine::WeakRef<engine::Node> tfTip, btnClose, giftBox, btnGiftBox, giftPreview, gm, touchGrid;
    std::string cardTemplate = "templates/yang/Pre_YangGameCard";
    std::string starTemplate = "templates/yang/Pre_Stars";
    std::string levels = "levels/yang_levels";
    std::vector<std::string> shapeList;

    void restart();
    void revive();
    void onGameFailed();
    void onGameSuccess();
    void onClickClose();
    void onClickGiftBox();
    void onClickGiftBoxTips();

    float getCardXFromIx(std::int32_t ix) const { return unit * static_cast<float>(ix + 4); }
    float getCardYFromIy(std::int32_t iy) const { return unit * static_cast<float>(-iy - 4); }
    float getCardXFromIx_moveLayer(std::int32_t ix) const;
    float getCardYFromIy_moveLayer(std::int32_t iy) const;
    /// The first card of `cardList` that is free and whose block holds the cell, or null.
    Pre_YangGameCard* getCardByIxIy(std::int32_t ix, std::int32_t iy) const;

    /// Out-seat 1 to 3 (none for another number).
    engine::Node* outSeat(int seatIdx) const;
    /// The card that can be picked from out-seat 1 to 3, or null.
    Pre_YangGameCard* outSeatTop(int seatIdx) const;
    /// Board cards still alive, in list order.
    std::vector<Pre_YangGameCard*> boardCards() const;

    Com_CardSeatRoot* seatRoot() const;
    Com_YangTouch* touch() const;
    Com_BottomButton* bottomButton() const;
    Com_YangCardShow* cardShow() const;

    /// Seconds of real time since the screen started.
    double realTime() const { return realTime_; }
    /// Today's play count as stored ("yangPlayCountToday", 1 when absent).
    static int playCountToday();
    /// Counts one more play today (a new day starts again at 1).
    static void countTodayPlay();
    /// The rewards of a pass at the player's level.
    static std::vector<Config::IdNum_Double> passRewards();
    /// Triples each picture gets in turn when dealing.
    static std::vector<int> quotas();

    /// Makes a panel or effect from `templates/yang/<name>` on the panel layer, named after it.
    engine::Node* openPanel(std::string_view name);
    /// Leaves the mini-game: the screen is destroyed at the end of the frame.
    void leave();

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

  private:
    void dealLevel(int newLevel);
    void showUnlockButtons();
    void flyGiftBoxHome();

    static inline engine::WeakRef<Pre_YangGame> instance_;
    double realTime_ = 0;
    bool configGiven_ = false;
};
