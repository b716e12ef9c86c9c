#include "ui/shop/ShopResultReveal.h"

#include <cstdlib>

#include "config/Config.h"
#include "config/ResLoad.h"
#include "data/DataEnums.h"
#include "engine/core/Scene.h"
#include "framework/ExtEnum.h"
#include "ui/PanelUi.h"
#include "ui/hero/HeroPanelRules.h"
#include "ui/sign/SignPanelRules.h"

namespace {

constexpr const char* kHeroHeadTemplate = "templates/ui/Pre_HeroHead";
constexpr const char* kPropIconTemplate = "templates/ui/Pre_PropIcon";

/// The number a prop row's `icon` names, or the prop's own id.
int iconNumber(const Config::Prop& prop) {
    const int n = std::atoi(prop.icon.c_str());
    return n > 0 ? n : prop.id;
}

engine::Node* filled(const char* templatePath, engine::Node& parent, const std::string& picture,
                     const std::string& caption) {
    panel_ui::NodeRef view = panel_ui::instantiate(templatePath, parent);
    if (!view) return nullptr;
    panel_ui::setSprite(panel_ui::child(view, "icon"), picture);
    panel_ui::setText(panel_ui::child(view, "txt"), caption);
    return view.get();
}

}  // namespace

engine::Node* ShopResultReveal::makeView(const Config::IdNum_Double& result, engine::Node& parent) {
    const Config::Prop* prop = Config::Prop::get(result.id);
    const auto type = prop ? ExtEnum::parse<PropType>(prop->propType) : std::nullopt;
    if (!type) return nullptr;
    const ResLoad& res = ResLoad::get_instance();
    switch (*type) {
        case PropType::Hero: {
            const Config::Hero* hero = Config::Hero::get(result.id);
            const auto head = hero ? res.loadHeroHeadNew(hero->heroIcon) : std::nullopt;
            return filled(kHeroHeadTemplate, parent, head.value_or(res.miss()),
                          HeroPanelRules::displayName(result.id) + "x1");
        }
        case PropType::Fragment:
            return filled(kPropIconTemplate, parent, res.loadPropIcon(iconNumber(*prop)),
                          ui::text(prop->propName) + "x1");
        case PropType::Skin:
            return filled(kHeroHeadTemplate, parent, res.loadPropIcon(iconNumber(*prop)),
                          ui::text(prop->propName) + "x1");
        case PropType::Money:
            return filled(kPropIconTemplate, parent, res.loadPropIcon(iconNumber(*prop)),
                          "x" + SignPanelRules::plainNumber(result.num));
        case PropType::Active:
            return nullptr;
    }
    return nullptr;
}

void ShopResultReveal::setResults(std::vector<Config::IdNum_Double> results, float first, float step) {
    results_ = std::move(results);
    shown_ = 0;
    first_ = first;
    step_ = step;
    elapsed_ = 0;
}

void ShopResultReveal::place(engine::Node& view, std::size_t index) const {
    const auto column = static_cast<float>(static_cast<int>(index) % kColumns);
    const auto row = static_cast<float>(static_cast<int>(index) / kColumns);
    view.setAnchoredPosition(
        {(column - (kColumns - 1) / 2.0f) * kCellWidth, kCellHeight / 2 - row * kCellHeight});
}

void ShopResultReveal::update(float dt) {
    if (shown_ >= results_.size()) return;
    // Real seconds: the frame's time before any speed-up of the game.
    const float scale = scene().timeScale();
    elapsed_ += scale > 0 ? dt / scale : dt;
    while (shown_ < results_.size() && elapsed_ >= first_ + step_ * static_cast<float>(shown_)) {
        if (engine::Node* view = makeView(results_[shown_], node())) place(*view, shown_);
        ++shown_;
    }
}
