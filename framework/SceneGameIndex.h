#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "framework/ProcedureStepBase.h"

namespace engine {
class Node;
}

/// The scene's start-up behaviour. On the scene's first frame it prepares the device, runs the
/// boot steps in their fixed order and hands over to the scheduler, the sign-in and the music.
///
/// The bodies of most boot steps belong to upper layers, which install them by name before the
/// first frame (`installStep("InitIsland", ...)`); a step with nothing installed completes at
/// once. Everything else the start-up reaches in upper layers is a hook in `hooks`.
class SceneGameIndex : public engine::Component {
    ENGINE_COMPONENT(SceneGameIndex)
  public:
    using StepFactory = std::function<std::unique_ptr<ProcedureStepBase>()>;
    using LoginStart = std::function<void(std::function<void()> onSuccess, std::function<void()> onFailure)>;

    /// The boot steps, in run order.
    static constexpr std::array<std::string_view, 11> kBootOrder = {
        "InitScene",    "InitUserData", "InitGameData", "InitIsland", "InitTaskData", "InitAdData",
        "InitSignData", "InitBoat",     "InitWharf",    "CheckGuide", "CheckOffline"};

    struct Hooks {
        std::function<void()> keepScreenOn;
        std::function<void(int fps)> setTargetFrameRate;
        std::function<void()> adServiceInit;  // AdService.init
        LoginStart loginStart;                // Login.start
        std::function<void()> startMusic;
        std::function<void()> saveUserDataLocally;  // Data.saveUserData, no upload
        std::function<void()> openBoatPanel;
        std::function<void(float dt)> addGameTime;               // RunTimeData.gameTm += dt
        std::function<void(engine::Node& island)> updateInView;  // the island's updateInView
    };
    Hooks hooks;

    /// The body of a boot step; an unknown name is ignored (and logged).
    void installStep(std::string_view name, StepFactory factory);
    template <class Step>
    void installStep(std::string_view name) {
        installStep(name, [] { return std::make_unique<Step>(); });
    }
    /// The action run between a step and its successor (InitGameData: Count.init; InitBoat:
    /// BoatSailingManager.init).
    void installCompletion(std::string_view stepName, std::function<void()> action);

    /// The application went to the background (true) or came back (false).
    void onApplicationPause(bool paused);
    /// The home screen's boat button (bound at start when `Btn_Boat` carries a Button).
    void onClickBtnBoat();
    /// Bound to the world scroll view: every island re-checks whether it is in view.
    void OnScrollWorld();

    bool booted() const { return booted_; }

  protected:
    void start() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    /// Binds the world scroll view to OnScrollWorld and the boat button to onClickBtnBoat.
    void bindSceneControls();
    void runStartupSequence();
    void runBootList();
    std::unique_ptr<ProcedureStepBase> makeStep(std::string_view name) const;
    void onGameTimeTick();

    std::map<std::string, StepFactory, std::less<>> steps_;
    std::map<std::string, std::function<void()>, std::less<>> completions_;
    bool booted_ = false;
};
