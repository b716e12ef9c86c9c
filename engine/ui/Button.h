#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/CallbackList.h"

namespace engine {

/// A pressable area (its node's raycast target, usually an Image). A press calls onPress, the
/// release that follows calls onRelease wherever it happens, and onClick follows only when the
/// pointer is released over the button and did not start a drag. A button that is not
/// interactable does none of these, but still catches the pointer.
class Button final : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
    ENGINE_COMPONENT(Button)
    ENGINE_CLONEABLE(Button)
  public:
    /// How a press shows: shrink the node, or darken the Image on the same node.
    enum class Transition { None, Scale, Tint };

    CallbackList<>& onClick() { return onClick_; }
    CallbackList<>& onPress() { return onPress_; }
    CallbackList<>& onRelease() { return onRelease_; }

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    bool isPressed() const { return pressed_; }

    Transition transition() const { return transition_; }
    void setTransition(Transition t) { transition_ = t; }
    void setPressedScale(float s) { pressedScale_ = s; }
    void setPressedTint(Color c) { pressedTint_ = c; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;

    void read(const SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    bool wantsUpdate() const override { return false; }
    void onDisable() override;

  private:
    void showPressed(bool pressed);

    CallbackList<> onClick_;
    CallbackList<> onPress_;
    CallbackList<> onRelease_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool shownPressed_ = false;
    Transition transition_ = Transition::None;
    float pressedScale_ = 0.92f;
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1};
    Vec3 restScale_{1, 1, 1};
    Color restColor_ = Color::white();
};

}  // namespace engine
