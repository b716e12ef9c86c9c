/*
 * Queues short messages and plays them one after another, reusing their nodes. A tip is taken from
 * a pool or instantiated, filled and laid out while hidden, and put in showList_. update starts
 * the front tip once the interval has passed, and the end of its animation calls release, which
 * returns it to its pool. Text and icon tips come from different templates, so each kind has its
 * own pool. Time is counted in now_, which only update advances.
 */
#include "ui/Tips.h"

#include <algorithm>

#include "config/ResLoad.h"
#include "data/Amounts.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"
#include "framework/GameServices.h"
#include "framework/StrHelper.h"
#include "ui/RewardAmounts.h"
#include "ui/UiView.h"

namespace {
constexpr float kTipPadding = 28;
constexpr double kDuplicateWindow = 0.5;
}  // namespace

void Tips::read(const engine::SceneReader& r) {
    moveUpDistance = r.getFloat("moveUpDistance", moveUpDistance);
    showInteval = r.getFloat("showInteval", showInteval);
    stayTm = r.getFloat("stayTm", stayTm);
    moveUpTm = r.getFloat("moveUpTm", moveUpTm);
    textTip = r.getString("textTip", textTip);
    iconTip = r.getString("iconTip", iconTip);
    r.nodeRef("pos", pos);
}

void Tips::awake() {
    // The first live instance keeps the role; onDestroy clears it only if it belongs to the one
    // being destroyed.
    if (!instance_) instance_ = handleAs(this);
}

void Tips::onDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void Tips::show(const std::string& content, float) {
    if (auto* tips = instance()) tips->queueText(content);
}

void Tips::show(const std::string& content, const std::string& image, float) {
    if (auto* tips = instance()) tips->queueIcon(content, image);
}

void Tips::showPropIconNum(const std::vector<Config::IdNum_Double>& props, bool isCoinScale) {
    for (const auto& p : props) showPropIconNum(p, isCoinScale);
}

void Tips::showPropIconNum(const Config::IdNum_Double& prop, bool isCoinScale) {
    const double amount =
        isCoinScale ? RewardAmounts::coinScaled(prop, RewardAmounts::Rate::OfflineRate) : prop.num;
    show("+" + StrHelper::num2str_5(amount), ResLoad::get_instance().loadPropIcon(prop.id), 1);
}

std::size_t Tips::visibleCount() const {
    return static_cast<std::size_t>(std::count_if(showing_.begin(), showing_.end(),
                                                  [](const Tip& t) { return static_cast<bool>(t.node); }));
}

void Tips::queueText(const std::string& content) {
    // Only the latest text is remembered. "A", "A" in quick succession gives one tip, while "A",
    // "B", "A" gives three. A dropped repeat doesn't extend the window, since the time is stored
    // only for accepted texts.
    if (content == preContent_ && now_ - preContentTm_ < kDuplicateWindow) return;
    preContent_ = content;
    preContentTm_ = now_;
    engine::Node* tip = take(false);
    if (!tip) return;
    place(*tip, content);
    showList_.push_back({tip->handle(), false});
}

void Tips::queueIcon(const std::string& content, const std::string& image) {
    engine::Node* tip = take(true);
    if (!tip) return;
    place(*tip, content);
    if (tip->childCount() > 0) ui::setSprite(tip->child(0)->handle(), image);
    showList_.push_back({tip->handle(), true});
}

engine::Node* Tips::take(bool icon) {
    auto& freed = icon ? freedIconList_ : freedList_;
    // Pooled nodes are held weakly, so those destroyed in the meantime are discarded until a live
    // one turns up.
    while (!freed.empty()) {
        Tip t = freed.back();
        freed.pop_back();
        if (auto* n = t.node.get()) return n;
    }
    if (!GameServices::installed()) return nullptr;
    return GameServices::get().instantiate(icon ? iconTip : textTip, node());
}

void Tips::place(engine::Node& tip, const std::string& content) {
    engine::Node* at = pos.get();
    // A reused node still stands where its last rise ended, so its position must be set again
    // before start computes the new target from it.
    tip.setLocalPosition(at ? at->localPosition() : engine::Vec3{0, 0, 0});
    ui::setText(tip.handle(), content);
    // The body grows with the text; an icon tip keeps room for its icon on the left.
    engine::Node* label = nullptr;
    for (std::size_t i = 0; i < tip.childCount(); ++i)
        if (tip.child(i)->name() == "txt") label = tip.child(i);
    if (label) {
        const float textWidth = ui::fitWidthToText(label->handle());
        const float iconRoom = tip.childCount() > 1 ? tip.child(0)->size().x : 0;
        // Example with a text 100 wide and an icon 40 wide: the tip becomes 196 wide and `left` is
        // -70. The icon is placed at -50 and the label at 20, so with centred pivots the content
        // spans -70 to 70, leaving 28 on both sides.
        tip.setSize({textWidth + iconRoom + 2 * kTipPadding, tip.size().y});
        if (iconRoom > 0) {
            const float left = -tip.size().x / 2 + kTipPadding;
            tip.child(0)->setLocalPosition(engine::Vec2{left + iconRoom / 2, 0});
            label->setLocalPosition(engine::Vec2{left + iconRoom + textWidth / 2, 0});
        }
    }
    tip.setActive(false);
}

void Tips::update(float dt) {
    now_ += static_cast<double>(dt);
    std::erase_if(showing_, [](const Tip& t) { return !t.node; });
    // At most one tip starts per frame, and tips queued together come out in order, more than
    // showInteval apart.
    if (showList_.empty() || now_ - preShowTm_ <= static_cast<double>(showInteval)) return;
    preShowTm_ = now_;
    Tip tip = showList_.front();
    showList_.pop_front();
    start(tip);
}

void Tips::start(const Tip& tip) {
    engine::Node* n = tip.node.get();
    if (!n) return;
    // Puts the newest tip last among its siblings, so it is drawn over earlier ones that are still
    // visible.
    n->setAsLastSibling();
    n->setActive(true);
    n->rect().localScale = {0, 0, 1};
    showing_.push_back(tip);
    auto& tweens = engine::TweenSystem::of(scene());
    const float upTo = n->localPosition().y + moveUpDistance;
    auto seq = tweens.sequence();
    // Growing takes 30% of stayTm and holding the other 70%, so with stayTm at 1 the rise begins
    // after one second and lasts moveUpTm.
    seq.append(engine::tweenScale(*n, {1, 1, 1}, stayTm * 0.3f).setEase(engine::Ease::OutSine));
    seq.appendInterval(stayTm * 0.7f);
    seq.append(engine::tweenLocalY(*n, upTo, moveUpTm).setEase(engine::Ease::InOutSine));
    // The callback holds a weak handle because this component may be gone before the sequence
    // ends.
    auto self = handleAs(this);
    seq.appendCallback([self, tip] {
        if (auto* tips = self.get()) tips->release(tip);
    });
    seq.linkTo(*n).setUnscaled(true);
}

void Tips::release(const Tip& tip) {
    engine::Node* n = tip.node.get();
    if (!n) return;
    n->setActive(false);
    // The tip must leave showing_ as it enters the pool, or visibleCount would go on counting the
    // hidden node.
    std::erase_if(showing_, [n](const Tip& t) { return t.node.get() == n; });
    (tip.icon ? freedIconList_ : freedList_).push_back(tip);
}
