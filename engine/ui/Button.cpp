/*
 * Turns pointer events into press, release and click callbacks, and shows a press by scaling the
 * node or tinting its Image. pressed_ follows the press itself, while shownPressed_ records what
 * is on screen, so the resting look is saved once per shown press and put back once.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::setInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    // Ends the press without calling onRelease; the later pointer up finds pressed_ false and does
    // nothing.
    if (!interactable_ && pressed_) {
        pressed_ = false;
        showPressed(false);
    }
}

void Button::onPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    showPressed(true);
    onPress_.invoke();
}

void Button::onPointerUp(const PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    showPressed(false);
    onRelease_.invoke();
}

void Button::onPointerClick(const PointerEventData&) {
    if (interactable_) onClick_.invoke();
}

void Button::onDisable() {
    pressed_ = false;
    showPressed(false);
}

void Button::showPressed(bool pressed) {
    // Without the first check a repeated press would save the already shrunk scale as the rest
    // scale: 1 becomes 0.92, and the release would then restore 0.92.
    if (pressed == shownPressed_ || transition_ == Transition::None) return;
    shownPressed_ = pressed;
    if (transition_ == Transition::Scale) {
        if (pressed) restScale_ = node().rect().localScale;
        node().rect().localScale = pressed ? restScale_ * pressedScale_ : restScale_;
        return;
    }
    auto* image = node().getComponent<Image>();
    if (!image) return;
    if (pressed) restColor_ = image->color();
    Color c = restColor_;
    // The tint multiplies: a red of 0.5 under the default 0.78 shows as 0.39 until the release
    // writes the saved colour back.
    image->setColor(pressed ? Color{c.r * pressedTint_.r, c.g * pressedTint_.g, c.b * pressedTint_.b,
                                    c.a * pressedTint_.a}
                            : restColor_);
}

void Button::read(const SceneReader& reader) {
    interactable_ = reader.getBool("interactable", interactable_);
    // An unknown name is reported and leaves transition_ as it was.
    if (reader.has("transition")) {
        std::string t = reader.getString("transition", "none");
        if (t == "none")
            transition_ = Transition::None;
        else if (t == "scale")
            transition_ = Transition::Scale;
        else if (t == "tint")
            transition_ = Transition::Tint;
        else
            reader.error("Button.transition must be one of none, scale, tint");
    }
    pressedScale_ = reader.getFloat("pressedScale", pressedScale_);
    pressedTint_ = reader.getColor("pressedColor", pressedTint_);
}

void Button::describe(nlohmann::json& out) const {
    out["interactable"] = interactable_;
}

}  // namespace engine
