/*
 * Keeps an offer icon's countdown, its text and its bar, and holds the data of the left column's
 * elements. The icon has no clock of its own: Pre_Ad calls setAd() once and then tickTm() on each
 * of its ticks, and takes the icon away when showTm reaches 0.
 */
#include "ui/boost/ComAdIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "config/ConfigTypes.h"
#include "data/UsageCounter.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "ui/UiView.h"

namespace {

/// The usage row of each icon's offer; the coin offers count nothing.
std::optional<UsageRow> usageRowOf(int adId) {
    switch (adId) {
        case 2:
            return UsageRow::FruitSpeed;
        case 3:
            return UsageRow::FruitNum;
        case 4:
            return UsageRow::BoatNoCd;
        case 5:
            return UsageRow::WorkerSpeed;
        case 6:
            return UsageRow::RiverBox;
        default:
            return std::nullopt;
    }
}

}  // namespace

void ComAdIcon::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("txtTime", txtTime);
    r.nodeRef("bar", bar);
}

void ComAdIcon::describe(nlohmann::json& out) const {
    out["adId"] = adId;
    out["showTm"] = showTm;
}

void ComAdIcon::setAd(int id) {
    adId = id;
    ui::setSprite(icon, "adIcon/" + std::to_string(id));
    const Config::AD* row = Config::AD::get(id);
    // A missing row or a negative time gives 0 seconds, so the icon leaves at its first tick.
    showTm = totalTm = row ? std::max(0.f, row->showTm) : 0.f;
    ui::setFill(bar, 1);
    writeTime();
}

void ComAdIcon::tickTm(float tm) {
    // Seen for a whole tick: it counts as shown.
    if (!shownCounted_) {
        shownCounted_ = true;
        if (auto row = usageRowOf(adId)) UsageCounter::count(*row, UsageStep::EnterShow);
    }
    showTm = std::max(0.f, showTm - tm);
    writeTime();
    // Also keeps a zero totalTm out of the division below.
    if (showTm <= 0 || totalTm <= 0) return;
    // The bar reaches the next tick's value as that tick comes.
    if (engine::Node* fill = bar.get()) {
        auto* image = fill->getComponent<engine::Image>();
        if (!image) return;
        // The last tick's tween may still be running, and two would both write the fill.
        engine::TweenSystem::of(fill->scene()).killTweensOf(*fill);
        // With totalTm 10 and ticks of 1, the tick that leaves showTm at 8 sends the bar towards
        // (8 - 1) / 10 = 0.7.
        const float to = std::max(0.f, (showTm - tm) / totalTm);
        auto ref = bar;
        engine::tweenFloat(
            *fill, [ref] { return ref ? ref->getComponent<engine::Image>()->fillAmount() : 0.f; },
            [ref](const float& v) { ui::setFill(ref, v); }, to, 1.f)
            .setEase(engine::Ease::Linear);
    }
}

void ComAdIcon::writeTime() {
    // Rounded down: 83.4 seconds become 83 and read "01:23".
    const int whole = static_cast<int>(std::floor(showTm));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    ui::setText(txtTime, text);
}

void ComAdBuff::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("txt", txt);
}

// lessTm is counted down by Pre_Ad::tickLeftTop(), not here.
void ComAdBuff::describe(nlohmann::json& out) const {
    out["adId"] = adId;
    out["lessTm"] = lessTm;
}
