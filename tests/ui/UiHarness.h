#pragma once

#include "engine/input/PointerInput.h"
#include "engine/tween/TweenSystem.h"
#include "ui/BasePanel.h"
#include "ui/FlowRegistration.h"
#include "ui/PanelRegistration.h"
#include "ui/Panels.h"
#include "ui/UiRegistration.h"
#include "ui/UiScreens.h"
#include "world/WorldHarness.h"

/// The shipped main scene with the world and the screens over it, headless: the world harness
/// plus the panel layer's behaviours and boot, with pointer input and tweens installed.
class UiHarness : public WorldHarness {
  public:
    UiHarness() {
        resetUiState();
        registerUiComponents(registry);
        registerPanelComponents(registry);
        registerFlowComponents(registry);
        input = &engine::PointerInput::install(*scene);
        engine::TweenSystem::of(*scene);
    }
    ~UiHarness() {
        scene.reset();
        resetUiState();
    }

    /// Loads the main scene and runs its boot (the first frame).
    bool boot() {
        if (!loadScene("scenes/main")) return false;
        if (!buildScreens(scene->root())) return false;
        if (auto* index = scene->root().getComponent<SceneGameIndex>())
            installUiBoot(*index, [this](std::string_view path) { return resources.hasJson(path); });
        step();
        return true;
    }
    /// Boots and takes away the offline earnings offer a fresh save may open, so nothing is shown.
    bool bootClear() {
        if (!boot()) return false;
        if (engine::Node* offer = find("PanelLayer/Pre_Offline")) offer->destroy();
        step();
        return true;
    }
    void tap(engine::Node& node) {
        input->tap(node);
        step();
    }

    engine::PointerInput* input = nullptr;
};
