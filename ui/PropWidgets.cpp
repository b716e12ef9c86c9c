/*
 * Fills small icon-and-amount widgets from a prop entry. The list overloads first let shownPropOf
 * pick one entry and then call the single-entry overload, so an empty list leaves the widget as it
 * was. All the widgets write through showIconAndNumber, and ComPropNum also scales coin and
 * resizes itself.
 */
#include "ui/PropWidgets.h"

#include "config/ResLoad.h"
#include "engine/core/SceneReader.h"
#include "framework/StrHelper.h"
#include "ui/RewardAmounts.h"
#include "ui/UiView.h"

namespace {

void showIconAndNumber(const engine::WeakRef<engine::Node>& icon, const engine::WeakRef<engine::Node>& txt,
                       int propId, double amount) {
    ui::setSprite(icon, ResLoad::get_instance().loadPropIcon(propId));
    ui::setText(txt, "x" + StrHelper::num2str_5(amount));
}

}  // namespace

// An entry of coin or diamonds counts here only with a positive amount. For {5, 10}, {2, 3}, {1,
// 0} the coin entry is skipped and {2, 3} is returned. The pointer refers into `list`, so it is
// valid only while that list lives unchanged.
const Config::IdNum_Double* shownPropOf(const std::vector<Config::IdNum_Double>& list) {
    for (int prop : {RewardAmounts::kCoin, RewardAmounts::kDiamond})
        for (const auto& item : list)
            if (item.id == prop && item.num > 0) return &item;
    return list.empty() ? nullptr : &list.front();
}

void BtnProp::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("txt", txt);
}

void BtnProp::showData(const std::vector<Config::IdNum_Double>& list) {
    if (const auto* item = shownPropOf(list)) showData(*item);
}

void BtnProp::showData(const Config::IdNum_Double& item) {
    showIconAndNumber(icon, txt, item.id, item.num);
}

void BtnProp::setEnable(bool enabled) {
    ui::setGrey(node().handle(), !enabled);
}

void ComPropNum::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("txt", txt);
}

void ComPropNum::showData(const std::vector<Config::IdNum_Double>& list, bool isCoinScale) {
    if (const auto* item = shownPropOf(list)) showData(*item, isCoinScale);
}

void ComPropNum::showData(const Config::IdNum_Double& item, bool isCoinScale) {
    shown_ = isCoinScale ? RewardAmounts::coinScaled(item, RewardAmounts::Rate::OfflineRate) : item.num;
    showIconAndNumber(icon, txt, item.id, shown_);
    // The text must be set before it is measured. A text 60 wide with an icon 40 wide gives 108.
    const float textWidth = ui::fitWidthToText(txt);
    const engine::Node* i = icon.get();
    node().setSize({textWidth + (i ? i->size().x : 0) + 8, node().size().y});
}

void ComRewardItem::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("txt", txt);
}

void ComRewardItem::setData(const Config::IdNum_Double& item) {
    showIconAndNumber(icon, txt, item.id, item.num);
}
