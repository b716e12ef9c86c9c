/*
 * Joins the mini-game to the rest of the app: its components go to the registry, its entrance to
 * the home screen's rules. The entrance loads the levels afresh on each opening and hands them
 * over to the screen, which owns them from then on.
 */
#include "minigame/YangRegistration.h"

#include "engine/core/Scene.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SceneGameObjs.h"
#include "minigame/Com_BottomButton.h"
#include "minigame/Com_CardSeatRoot.h"
#include "minigame/Com_YangCardShow.h"
#include "minigame/Com_YangTouch.h"
#include "minigame/Panel_Difficulty.h"
#include "minigame/Pre_Stars.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/Pre_YangGameCard.h"
#include "minigame/YangHooks.h"
#include "minigame/YangLevels.h"
#include "minigame/YangPanels.h"
#include "minigame/YangSounds.h"
#include "ui/HomeRules.h"
#include "ui/Tips.h"
#include "ui/UiView.h"

void registerMinigameComponents(engine::ComponentRegistry& registry) {
    registry.add<Pre_YangGame>();
    registry.add<Pre_YangGameCard>();
    registry.add<Com_YangCardShow>();
    registry.add<Com_CardSeatRoot>();
    registry.add<Com_YangTouch>();
    registry.add<Com_YangOutSeatTouch>();
    registry.add<Com_BottomButton>();
    registry.add<YangSounds>();
    registry.add<Pre_Stars>();
    registry.add<Panel_DifficultyBox>();
    registry.add<Panel_Difficulty>();
    registry.add<Panel_Revive>();
    registry.add<Panel_Fail>();
    registry.add<Panel_CongratulationGet>();
    registry.add<Pre_YangExit>();
}

void openMiniGameFromHome() {
    SceneGameObjs* objs = SceneGameObjs::instance();
    // With a screen already open, a second tap on the entrance must not stack another one on it.
    if (!objs || Pre_YangGame::instance()) return;
    std::optional<YanConfig> config = YangLevels::load();
    if (!config || !config->playable()) {
        Tips::show(ui::text("Sheep_NoLevels"), 2);
        return;
    }
    if (!Pre_YangGame::open(objs->node().scene().root(), std::move(*config))) return;
    // The music stops only after the screen has opened, so a refused opening leaves the home
    // screen's music playing.
    if (YangHooks::mainMusic) YangHooks::mainMusic(false);
}

void installMinigame() {
    HomeRules::openMiniGame = [] { openMiniGameFromHome(); };
}

void resetMinigameState() {
    // After this no level can be loaded until the app installs YangHooks again; the entrance set
    // by installMinigame stays in place.
    Pre_Stars::clearPool();
    YangHooks::reset();
}
