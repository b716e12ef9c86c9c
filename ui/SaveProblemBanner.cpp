/*
 * Polls the settings store for a write problem and shows or hides a red strip to match. attach
 * builds the nodes and keeps a weak reference to the strip; update calls refresh every half
 * second, and refresh picks the words through message. The state lives in the store, so the banner
 * needs no notification when a problem starts or ends.
 */
#include "ui/SaveProblemBanner.h"

#include "data/Data.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameServices.h"

namespace {

struct Words {
    const char* lead;
    const char* diskFull;
    const char* readOnly;
    const char* other;
};

constexpr Words kEnglish{"Progress is not being saved: ", "the disk is full", "the save cannot be written",
                         "the disk reports an error"};
constexpr Words kChinese{"进度没有保存：", "磁盘已满", "存档无法写入", "磁盘出错"};

// The fallback after the switch also covers any kind value not listed in it.
const char* reason(const Words& words, engine::WriteProblem::Kind kind) {
    switch (kind) {
        case engine::WriteProblem::Kind::DiskFull:
            return words.diskFull;
        case engine::WriteProblem::Kind::ReadOnly:
            return words.readOnly;
        case engine::WriteProblem::Kind::Other:
            break;
    }
    return words.other;
}

}  // namespace

SaveProblemBanner& SaveProblemBanner::attach(engine::Node& parent) {
    // The holder stays active so the banner keeps checking while its strip is hidden.
    engine::Node& holder = parent.createChild("SaveProblemBanner");
    // The holder stretches over the whole parent, so the strip's anchors below are relative to the
    // parent's full area.
    holder.rect().anchorMin = {0, 0};
    holder.rect().anchorMax = {1, 1};
    holder.rect().sizeDelta = {0, 0};

    engine::Node& strip = holder.createChild("strip");
    engine::RectTransform& rect = strip.rect();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, kHeight};
    // With the pivot on the top edge, the strip covers the band from 150 to 246 units below the
    // parent's top.
    strip.setAnchoredPosition({0, -kBelowTop});
    auto& background = strip.addComponent<engine::Image>();
    background.setColor({0.72f, 0.11f, 0.11f, 0.92f});
    background.setRaycastTarget(false);  // the buttons under it stay usable

    engine::Node& label = strip.createChild("txt");
    label.rect().anchorMin = {0, 0};
    label.rect().anchorMax = {1, 1};
    // Stretched to the strip but 40 narrower, which leaves a margin of 20 on each side.
    label.rect().sizeDelta = {-40, 0};
    label.setAnchoredPosition({0, 0});
    auto& text = label.addComponent<engine::Text>();
    text.setFontSize(34);
    text.setColor(engine::Color::white());
    text.setAlignment(engine::Text::HAlign::Center, engine::Text::VAlign::Middle);
    text.setRaycastTarget(false);
    strip.setActive(false);

    // The component sits on the holder, not on the strip, because refresh deactivates the strip.
    auto& banner = holder.addComponent<SaveProblemBanner>();
    banner.strip_ = strip.handle();
    return banner;
}

std::string SaveProblemBanner::message(const engine::WriteProblem& problem, std::string_view lang) {
    const Words& words = lang == "zh" ? kChinese : kEnglish;
    return std::string(words.lead) + reason(words, problem.kind);
}

bool SaveProblemBanner::showing() const {
    const engine::Node* strip = strip_.get();
    return strip && strip->activeSelf();
}

void SaveProblemBanner::update(float dt) {
    sinceCheck_ += dt;
    if (sinceCheck_ < kCheckSeconds) return;
    // Reset to zero rather than reduced by the period, so a long frame leads to one check and not
    // to a series of catch-up checks.
    sinceCheck_ = 0;
    refresh();
}

void SaveProblemBanner::refresh() {
    if (!GameServices::installed()) return;
    engine::Node* strip = strip_.get();
    if (!strip) return;
    const auto problem = GameServices::get().settings().writeProblem();
    if (!problem) {
        shown_.clear();
        strip->setActive(false);
        return;
    }
    const std::string text = message(*problem, Data::userData.lang);
    // The text is rebuilt at each check but set only when it differs. A change of language or of
    // problem kind while the strip is up therefore appears at the next check.
    if (text != shown_) {
        shown_ = text;
        if (engine::Node* label = strip->find("txt"))
            if (auto* t = label->getComponent<engine::Text>()) t->setText(text);
    }
    strip->setActive(true);
}
