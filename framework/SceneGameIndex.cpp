/*
 * Boots the scene and then relays its events. start() binds the scroll view and the boat button,
 * sets up the scheduler, runs the boot list, and then registers the game-time tick and begins
 * login and music. Step bodies and completion actions are looked up by name while the list is
 * built, so one installed after that has no effect. Hooks that are not set are skipped.
 */
#include "framework/SceneGameIndex.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/InitScene.h"
#include "framework/MainLoop.h"
#include "framework/ProcedureCtr.h"
#include "framework/SceneGameObjs.h"

namespace {
bool isBootStep(std::string_view name) {
    return std::find(SceneGameIndex::kBootOrder.begin(), SceneGameIndex::kBootOrder.end(), name) !=
           SceneGameIndex::kBootOrder.end();
}
}  // namespace

void SceneGameIndex::installStep(std::string_view name, StepFactory factory) {
    if (!isBootStep(name)) {
        engine::Log::warning("SceneGameIndex: no boot step named " + std::string(name));
        return;
    }
    // Installing the same name again replaces the earlier factory.
    steps_[std::string(name)] = std::move(factory);
}

void SceneGameIndex::installCompletion(std::string_view stepName, std::function<void()> action) {
    if (!isBootStep(stepName)) {
        engine::Log::warning("SceneGameIndex: no boot step named " + std::string(stepName));
        return;
    }
    completions_[std::string(stepName)] = std::move(action);
}

void SceneGameIndex::start() {
    bindSceneControls();
    runStartupSequence();
}

void SceneGameIndex::bindSceneControls() {
    SceneGameObjs* objs = SceneGameObjs::instance();
    if (!objs) return;
    engine::Node* scrollNode = objs->Scroll.get();
    if (auto* scroll = scrollNode ? scrollNode->getComponent<engine::ScrollRect>() : nullptr)
        scroll->onValueChanged().add([self = handleAs(this)](float) {
            if (self) self->OnScrollWorld();
        });
    engine::Node* boatButtonNode = objs->Btn_Boat.get();
    if (auto* boatButton = boatButtonNode ? boatButtonNode->getComponent<engine::Button>() : nullptr)
        boatButton->onClick().add([self = handleAs(this)] {
            if (self) self->onClickBtnBoat();
        });
}

void SceneGameIndex::runStartupSequence() {
    // Hosted now, during the first frame's starts, the scheduler first runs on the next frame.
    MainLoop::init(scene());
    if (hooks.keepScreenOn) hooks.keepScreenOn();
    if (hooks.setTargetFrameRate) hooks.setTargetFrameRate(60);
    if (hooks.adServiceInit) hooks.adServiceInit();
    // Returns as soon as a step waits for a later callback, so the lines below can run while boot
    // steps are still pending.
    runBootList();
    MainLoop::addLoopAction(MainLoop::Action(this, &SceneGameIndex::onGameTimeTick), 0, 0);
    if (hooks.loginStart)
        hooks.loginStart([] { engine::Log::info("登录成功"); }, [] { engine::Log::info("登录失败"); });
    if (hooks.startMusic) hooks.startMusic();
    // Marks the end of this sequence, not of the boot list, which may still have steps waiting.
    booted_ = true;
}

std::unique_ptr<ProcedureStepBase> SceneGameIndex::makeStep(std::string_view name) const {
    // An installed factory comes first, even for InitScene. If there is none, or it returns null,
    // InitScene uses its built-in step and any other name gets a plain step that completes at
    // once, so the list never receives a null step.
    if (auto it = steps_.find(name); it != steps_.end() && it->second)
        if (auto step = it->second()) return step;
    if (name == "InitScene") return std::make_unique<InitScene>();
    return std::make_unique<ProcedureStepBase>();
}

void SceneGameIndex::runBootList() {
    auto list = ProcedureCtr::runList();
    for (std::string_view name : kBootOrder) {
        std::function<void()> completion;
        // Copied, not moved, so the table keeps its entry; the copy is then moved into the list.
        if (auto it = completions_.find(name); it != completions_.end()) completion = it->second;
        list->add(makeStep(name), std::move(completion));
    }
    list->Start();
}

void SceneGameIndex::onGameTimeTick() {
    if (hooks.addGameTime) hooks.addGameTime(MainLoop::frameDt());
}

void SceneGameIndex::onDestroy() {
    // The action is built from the same object and method as in runStartupSequence, which is how
    // the scheduler can match it. Left registered, it would call into a destroyed component.
    MainLoop::removeLoopAction(MainLoop::Action(this, &SceneGameIndex::onGameTimeTick));
}

void SceneGameIndex::onApplicationPause(bool paused) {
    if (paused) {
        engine::Log::info("程序进入到-后台状态");
        if (hooks.saveUserDataLocally) hooks.saveUserDataLocally();
    } else {
        engine::Log::info("程序进入到-前台状态");
    }
}

void SceneGameIndex::onClickBtnBoat() {
    if (hooks.openBoatPanel) hooks.openBoatPanel();
}

void SceneGameIndex::OnScrollWorld() {
    SceneGameObjs* objs = SceneGameObjs::instance();
    if (!objs || !hooks.updateInView) return;
    // Islands whose node is gone are skipped.
    for (const auto& island : objs->islandList)
        if (engine::Node* node = island.get()) hooks.updateInView(*node);
}
