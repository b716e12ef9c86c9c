#include "ui/shop/ShopResultReveal.h"

#include <algorithm>
#include <cstdlib>

#include "config/Config.h"
#include "config/ResLoad.h"
#include "data/DataEnums.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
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

/// A caption wider than its card (a long hero name with its quality) goes on two lines, and a
/// line still too wide is drawn smaller until it fits, down to this size; it would otherwise run
/// over the neighbouring results.
constexpr float kSmallestCaption = 12;

/// Sets the lines of a fresh caption (its font size still the template's) and shrinks them alike
/// until the widest fits `width`.
void setLines(engine::Text& first, engine::Text* second, const std::string& top, const std::string& bottom,
              float width) {
    first.setText(top);
    if (second) second->setText(bottom);
    float widest = first.preferredSize().x;
    if (second) widest = std::max(widest, second->preferredSize().x);
    if (widest <= width || width <= 0) return;
    const float size = std::max(kSmallestCaption, first.fontSize() * width / widest);
    first.setFontSize(size);
    if (second) second->setFontSize(size);
}

void showCaption(const panel_ui::NodeRef& view, const std::string& caption) {
    engine::Node* line1 = view ? view->find("txt") : nullptr;
    engine::Node* line2 = view ? view->find("txt2") : nullptr;
    auto* first = line1 ? line1->getComponent<engine::Text>() : nullptr;
    auto* second = line2 ? line2->getComponent<engine::Text>() : nullptr;
    if (!first) return;
    if (line2) line2->setActive(false);
    const float width = line1->size().x;
    const auto [top, bottom] = ShopResultReveal::splitCaption(caption);
    const bool oneLine = engine::TextMeasurer::active().measure(caption, first->fontSize()).x <= width;
    if (oneLine || !second || bottom.empty()) {
        setLines(*first, nullptr, caption, {}, width);
        return;
    }
    line2->setActive(true);
    // The first line sits right above the second.
    const engine::Vec2 at = line2->anchoredPosition();
    line1->setAnchoredPosition({at.x, at.y + line2->size().y});
    line1->setSize({width, line2->size().y});
    setLines(*first, second, top, bottom, width);
}

engine::Node* filled(const char* templatePath, engine::Node& parent, const std::string& picture,
                     const std::string& caption) {
    panel_ui::NodeRef view = panel_ui::instantiate(templatePath, parent);
    if (!view) return nullptr;
    panel_ui::setSprite(panel_ui::child(view, "icon"), picture);
    showCaption(view, caption);
    return view.get();
}

}  // namespace

std::pair<std::string, std::string> ShopResultReveal::splitCaption(const std::string& caption) {
    // After a quality mark ("[Legend] ", "【传说】") when there is one, else at the space nearest the
    // middle, else between the characters nearest the middle.
    for (const std::string_view close : {"] ", "】"}) {
        const auto at = caption.find(close);
        if (at != std::string::npos && at + close.size() < caption.size()) {
            const std::size_t cut = at + close.size();
            return {caption.substr(0, close == "] " ? cut - 1 : cut), caption.substr(cut)};
        }
    }
    const std::size_t middle = caption.size() / 2;
    std::size_t best = std::string::npos;
    for (std::size_t i = caption.find(' '); i != std::string::npos; i = caption.find(' ', i + 1)) {
        const auto distance = [middle](std::size_t k) { return k > middle ? k - middle : middle - k; };
        if (best == std::string::npos || distance(i) < distance(best)) best = i;
    }
    if (best != std::string::npos) return {caption.substr(0, best), caption.substr(best + 1)};
    // No space: the character boundary nearest the middle (never inside a UTF-8 sequence).
    std::size_t cut = middle;
    while (cut > 0 && (static_cast<unsigned char>(caption[cut]) & 0xC0) == 0x80) --cut;
    if (cut == 0) return {caption, {}};
    return {caption.substr(0, cut), caption.substr(cut)};
}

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
