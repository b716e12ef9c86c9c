/*
 * Runs the life of a floating text. A static show takes a node from the pool of its effect class
 * through showFrom, and play writes the text and starts the rise. When the tween completes,
 * backToPool gives the node to that same pool, so callers never return an effect themselves.
 */
#include "framework/Pre_AniTxt.h"

#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ObjectTemplates.h"

namespace {

// Shared by the three show methods. Effect decides which component is expected on the root of the
// node; the result is null when no node could be had or that component is missing.
template <class Effect>
Effect* showFrom(EffectPool& pool, std::string ObjectTemplates::*field, std::string_view fallback,
                 engine::Node& parent) {
    ObjectTemplates* templates = ObjectTemplates::instance();
    // Without an ObjectTemplates in the scene the path follows the same default rule, for example
    // "templates/Pre_AniTxt_WorkerPut".
    std::string path = templates ? templates->*field : "templates/" + std::string(fallback);
    engine::Node* node = pool.take(path, parent);
    if (!node) return nullptr;
    auto* effect = node->getComponent<Effect>();
    if (!effect) {
        engine::Log::error(path + " has no " + std::string(Effect::kTypeName) + " on its root");
        // Destroyed rather than given back, as a pooled node without the component would fail
        // again at a later show.
        node->destroy();
        return nullptr;
    }
    return effect;
}

}  // namespace

void Pre_AniTxt::read(const engine::SceneReader& reader) {
    reader.nodeRef("txt", txt_);
}

void Pre_AniTxt::play(const std::string& text, engine::Vec2 localPosition) {
    engine::Node* txtNode = txt_.get();
    // The search below the root happens only when there is no "txt" node. If that node exists but
    // has no Text, the label stays null and the effect rises without its text being set.
    engine::Text* label =
        txtNode ? txtNode->getComponent<engine::Text>() : node().getComponentInChildren<engine::Text>();
    if (label) label->setText(text);
    node().setLocalPosition(localPosition);
    playing_ = true;
    // The target is an absolute local height: from y = 20 the node rises to 70 in 0.8 s. The
    // position has to be set first, because a reused node still stands where its last rise ended.
    engine::tweenLocalY(node(), localPosition.y + kRise, kDuration)
        .linkTo(node())
        .onComplete([self = handleAs(this)] {
            // The weak handle guards against the component being gone by the time the tween
            // completes.
            if (self) self->backToPool();
        });
}

void Pre_AniTxt::backToPool() {
    playing_ = false;
    // The virtual pool() picks the derived class's static pool, the same one its show took the
    // node from.
    pool().give(node());
}

Pre_AniTxt_WorkerPut* Pre_AniTxt_WorkerPut::show(engine::Node& parent, const std::string& text,
                                                 engine::Vec2 localPosition) {
    auto* effect =
        showFrom<Pre_AniTxt_WorkerPut>(pool_, &ObjectTemplates::Pre_AniTxt_WorkerPut, kTypeName, parent);
    if (effect) effect->play(text, localPosition);
    return effect;
}

Pre_AniTxt_BoatmanPut* Pre_AniTxt_BoatmanPut::show(engine::Node& parent, const std::string& text,
                                                   engine::Vec2 localPosition) {
    auto* effect =
        showFrom<Pre_AniTxt_BoatmanPut>(pool_, &ObjectTemplates::Pre_AniTxt_BoatmanPut, kTypeName, parent);
    if (effect) effect->play(text, localPosition);
    return effect;
}

void Pre_AniTxt_HeroBuff::read(const engine::SceneReader& reader) {
    // The base call is needed to resolve the "txt" node; this class adds only the icon.
    Pre_AniTxt::read(reader);
    reader.nodeRef("icon", icon_);
}

void Pre_AniTxt_HeroBuff::setIcon(const std::string& sprite) {
    engine::Node* iconNode = icon_.get();
    // Without an icon node or an Image on it nothing changes, and the text is still shown.
    if (auto* image = iconNode ? iconNode->getComponent<engine::Image>() : nullptr) image->setSprite(sprite);
}

Pre_AniTxt_HeroBuff* Pre_AniTxt_HeroBuff::show(engine::Node& parent, const std::string& iconSprite,
                                               const std::string& amountText, engine::Vec2 localPosition) {
    auto* effect =
        showFrom<Pre_AniTxt_HeroBuff>(pool_, &ObjectTemplates::Pre_AniTxt_HeroBuff, kTypeName, parent);
    if (!effect) return nullptr;
    effect->setIcon(iconSprite);
    // The sign is added here, so the amount comes without one: "5" shows as "+5".
    effect->play("+" + amountText, localPosition);
    return effect;
}
