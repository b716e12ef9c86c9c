/*
 * Shows a buff pop-up whose look depends on the buff type and whose animation depends on
 * `animName`. The animation name also picks the pool, so it is stored on the object before play
 * begins and pool() can find the way back when the animation completes. display() hides the marks
 * first and then turns on those of the given type.
 */
#include "framework/Pre_heropq.h"

#include "engine/core/SceneReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void setShown(const engine::WeakRef<engine::Node>& ref, bool shown) {
    if (engine::Node* n = ref.get()) n->setActive(shown);
}

}  // namespace

Pre_heropq* Pre_heropq::show(engine::Node& parent, engine::Vec2 localPosition, const std::string& animName,
                             const std::string& buffType, const std::string& sprite,
                             const std::string& numText) {
    // The map creates an empty pool the first time an animation name is used.
    auto* effect = takeFrom<Pre_heropq>(pools_[animName], &ObjectTemplates::Pre_heropq, parent);
    if (!effect) return nullptr;
    // Needed for a newly made object, whose name is still empty: pool() would return it to the
    // pool of the empty name instead of this one.
    effect->animName_ = animName;
    effect->node().setLocalPosition(localPosition);
    effect->display(buffType, sprite, numText);
    effect->beginPlay(animName);
    return effect;
}

void Pre_heropq::read(const engine::SceneReader& reader) {
    Pre_AnimatedEffect::read(reader);
    reader.nodeRef("icon", icon_);
    reader.nodeRef("arrowUp", arrowUp_);
    reader.nodeRef("arrowDown", arrowDown_);
    reader.nodeRef("corner", corner_);
    reader.nodeRef("num", num_);
}

// The lambdas do nothing when the node or its component is absent, so a template may leave out
// parts. The icon node itself is never hidden here, only its sprite changes.
void Pre_heropq::display(const std::string& buffType, const std::string& sprite, const std::string& numText) {
    auto setPicture = [&] {
        engine::Node* n = icon_.get();
        if (auto* image = n ? n->getComponent<engine::Image>() : nullptr) image->setSprite(sprite);
    };
    auto setNumber = [&] {
        engine::Node* n = num_.get();
        if (auto* text = n ? n->getComponent<engine::Text>() : nullptr) text->setText(numText);
    };
    // A reused pop-up may still show the marks of its last buff.
    setShown(arrowUp_, false);
    setShown(arrowDown_, false);
    setShown(corner_, false);
    setShown(num_, false);
    if (buffType == "fruitNum" || buffType == "manHitNum" || buffType == "fruitPrice" ||
        buffType == "manSpeed") {
        setPicture();
        setShown(arrowUp_, true);
    } else if (buffType == "fruitGrowupSpeed") {
        setPicture();
        setShown(arrowDown_, true);
    } else if (buffType == "intervalAward") {
        setPicture();
        setShown(corner_, true);
        setShown(num_, true);
        setNumber();
    } else if (buffType == "sellRatePriceScale") {
        // No setPicture() here: `sprite` is ignored for this type.
        setShown(corner_, true);
        setShown(num_, true);
        setNumber();
    }
}
