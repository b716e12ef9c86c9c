/*
 * Plays the world's short-lived effects and wraps the text, icon and click lookups around them.
 * Footprints and fruit animations come from pools and must be given back once, while dialogs and
 * one-shot effects are created and destroyed. The endings are driven by timers or fades tied to a
 * node, and their callbacks hold weak handles because that node may be gone first. Where a picture
 * path or template is lacking, the effect is skipped and the game goes on.
 */
#include "world/WorldEffects.h"

#include <cmath>

#include "config/Config.h"
#include "config/ConfigExt.h"
#include "config/ExtConfig.h"
#include "config/ResLoad.h"
#include "data/BuffData.h"
#include "data/Data.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "framework/AnimatorEvent.h"
#include "framework/FootPrintPool.h"
#include "framework/ObjectPool.h"
#include "framework/Pre_AniTxt.h"
#include "framework/Pre_heropq.h"
#include "world/Pre_Res.h"
#include "world/WorldAccess.h"
#include "world/WorldRegistry.h"

namespace {
/// How long an effect without an animator stays before it counts as finished.
constexpr float kEffectFallbackSeconds = 0.6f;
}  // namespace

namespace world_fx {

void floatTextWorkerPut(engine::Node& parent, engine::Vec3 localPos, const std::string& text) {
    Pre_AniTxt_WorkerPut::show(parent, text, localPos.xy());
}

void floatTextBoatmanPut(engine::Node& parent, engine::Vec3 localPos, const std::string& text) {
    Pre_AniTxt_BoatmanPut::show(parent, text, localPos.xy());
}

void heroBuffText(engine::Node& parent, engine::Vec3 localPos, int propId, const std::string& amount) {
    Pre_AniTxt_HeroBuff::show(parent, ResLoad::get_instance().loadPropIcon(propId), amount, localPos.xy());
}

void popDialog(engine::Node& parent, engine::Vec3 localPos, const std::string& text, float seconds) {
    auto made = wv::instantiate(WorldRegistry::templatePath("Pre_AniPopDialog"), parent);
    auto* n = made.get();
    if (!n) return;
    n->setLocalPosition(localPos);
    if (auto* t = n->find("bg/txt")) wv::setText(t->handle(), text);
    // The dialog removes itself by a timer on its own node; the weak handle covers one that was
    // destroyed earlier.
    wt::delay(*n, seconds, [made] {
        if (auto* d = made.get()) d->destroy();
    });
}

void footprint(engine::Node& ground, engine::Vec3 localPos) {
    engine::Node* print = FootPrintPool::getfootPrint(ground);
    // The pool may have none to give, and the print is then left out. Each print is out for 0.3 s,
    // so a worker leaving one every 0.1 s keeps about three in use.
    if (!print) return;
    if (print->parent() != &ground) print->setParent(ground, false);
    print->setLocalPosition(localPos);
    auto ref = print->handle();
    wt::fadeImage(*print, 0, 0.3f, [ref] {
        if (auto* p = ref.get()) FootPrintPool::backfootPrint(*p);
    });
}

void pooledAni(const std::string& path, engine::Node& at) {
    engine::Node* obj = ObjectPool::instance().create(path, at);
    if (!obj) return;
    obj->setLocalPosition(engine::Vec3{});
    // A pooled object comes back holding its last frame: play it again from the start.
    if (auto* animator = obj->getComponent<engine::Animator>())
        if (const auto* controller = animator->controller(); controller && !controller->defaultState.empty())
            animator->play(controller->defaultState);
    auto ref = obj->handle();
    // Returned once, whichever comes first: the animation's end or the fallback time. Each use
    // listens anew, so the listener goes with the return: pooled objects are reused thousands of
    // times and every stale listener would run on each later "complete".
    auto done = std::make_shared<bool>(false);
    auto listener = std::make_shared<AnimatorEvent::Action>();
    // The listener's callable holds a copy of this lambda, so a strong pointer back to the
    // listener would form a cycle and neither would be freed. The path is copied because the
    // object must go back under the key it was created with.
    auto back = [ref, path, done, weakListener = std::weak_ptr<AnimatorEvent::Action>(listener)] {
        // The timer of an earlier use can fire after the object is already out again. An object
        // returned at 0.4 s and reused at 0.5 s is not sent back by the first timer at 1.2 s,
        // because that use has its own flag, already set.
        if (*done) return;
        *done = true;
        auto* o = ref.get();
        if (!o) return;
        if (auto action = weakListener.lock()) AnimatorEvent::off(*o, "complete", *action);
        ObjectPool::instance().back(path, *o);
    };
    *listener = AnimatorEvent::Action::fromCallable([back](const AnimatorEvent::EventData&) { back(); });
    AnimatorEvent::on(*obj, "complete", *listener);
    // The timer's closure holds the strong pointer that keeps the listener alive, so that it can
    // still be unsubscribed when the animation ends first. The fallback comes after 0.6 * 2 = 1.2
    // s.
    wt::delay(*obj, kEffectFallbackSeconds * 2, [back, listener] { back(); });
}

void fallingFruit(int islandId, engine::Node& tree) {
    // An island with no animation path shows nothing.
    if (auto path = ResLoad::get_instance().loadTreeAni(std::to_string(islandId))) pooledAni(*path, tree);
}

void putFruitAni(int islandId, engine::Node& box) {
    if (auto path = ResLoad::get_instance().loadPutFruitAni(std::to_string(islandId))) pooledAni(*path, box);
}

// Runs onDone after a fixed 0.6 s, timed on the node itself. With a missing node onDone is not
// called, so nothing essential may depend on it without checking the node.
void playAnimatorOnce(const engine::WeakRef<engine::Node>& node, std::function<void()> onDone) {
    auto* n = node.get();
    if (!n) return;
    if (onDone) wt::delay(*n, kEffectFallbackSeconds, std::move(onDone));
}

void playOnce(const std::string& templatePath, engine::Node& at, std::function<void()> onDone) {
    // The effect becomes a sibling of the anchor, so the anchor's local position is valid for it
    // unchanged. An anchor without a parent takes the effect as its own child.
    engine::Node* parent = at.parent() ? at.parent() : &at;
    auto made = wv::instantiate(templatePath, *parent);
    if (auto* n = made.get()) n->setLocalPosition(at.localPosition());
    // Timed on the anchor so the ending runs even when no effect could be made.
    wt::delay(at, kEffectFallbackSeconds, [made, done = std::move(onDone)] {
        if (auto* n = made.get()) n->destroy();
        if (done) done();
    });
}

void heroAnimation(int heroIcon, engine::Node& slot) {
    auto path = ResLoad::get_instance().loadHeroAni(heroIcon);
    if (!path) return;
    // Each call adds another animation and nothing here removes it, so the slot has to be emptied
    // before the hero changes.
    auto made = wv::instantiate(*path, slot);
    if (auto* n = made.get()) n->setLocalPosition(engine::Vec3{});
}

void heroBuffPopup(engine::Node& anchor, const Config::Buff& buff, int islandId, const HeroData& hero) {
    auto* res = Pre_Res::instance();
    auto& loader = ResLoad::get_instance();
    std::string sprite, num;
    const std::string& type = buff.type;
    // Island 0 means the wharf, where other buff types end without a popup. On an island an
    // unlisted type still reaches the popup, without a picture or number of its own.
    if (islandId == 0) {
        // The wharf shows only its walking-speed and interval buffs.
        if (type == "manSpeed") {
            sprite = res ? res->worker : "";
        } else if (type == "intervalAward") {
            sprite = res ? res->box : "";
            float v = BuffData::getHeroBuffValue_IntervalAward(hero.id, hero.level);
            // The wharf rounds up to whole seconds, so 12.2 reads "13s"; the island branch leaves
            // the form of the number to generalText().
            num = std::to_string(static_cast<long long>(std::ceil(v))) + "s";
        } else {
            return;
        }
    } else if (type == "fruitNum") {
        sprite = loader.loadIslandFruitIcon(islandId);
    } else if (type == "fruitPrice") {
        sprite = loader.loadPropIcon(1);
    } else if (type == "fruitGrowupSpeed") {
        sprite = res ? res->clock : "";
    } else if (type == "manSpeed") {
        sprite = res ? res->worker : "";
    } else if (type == "sellRatePriceScale") {
        auto v = BuffData::getHeroBuffValue_SellRatePriceScale(hero.id, hero.level);
        // The scale is turned into a percentage: a value of 1.5 goes to generalText() as 150,
        // between "x" and "%".
        num = "x" + ConfigExt::generalText(v.value * 100) + "%";
    } else if (type == "intervalAward") {
        sprite = res ? res->box : "";
        num = ConfigExt::generalText(BuffData::getHeroBuffValue_IntervalAward(hero.id, hero.level)) + "s";
    } else if (type == "manHitNum") {
        sprite = res ? res->manHitNumIcon : "";
    }
    Pre_heropq::show(anchor, {0, 0}, WorldRegistry::templatePath("Pre_heropq"), type, sprite, num);
}

}  // namespace world_fx

void world_ui::onClick(const engine::WeakRef<engine::Node>& node, std::function<void()> action) {
    auto* n = node.get();
    auto* button = n ? n->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    // Clearing first makes a repeated binding replace the old action instead of running both on
    // one click. It also drops listeners added elsewhere on this button.
    button->onClick().clear();
    button->onClick().add(std::move(action));
}

const std::string& world_text::get(std::string_view key) {
    return ExtConfig::ToLanguage(key);
}

std::string world_text::format(std::string_view pattern, const std::vector<std::string>& args) {
    return ExtConfig::JoinArgs(pattern, args);
}

std::string world_text::boatmanBoxSprite(int islandId) {
    return ResLoad::get_instance().loadIslandBoatmanBox(islandId);
}

std::string world_text::skinIcon(int skinId) {
    return ResLoad::get_instance().loadBoatSkinIcon_Wharf(skinId);
}

int world_text::shownSkin() {
    const int current = Data::gameData.currentSkin;
    // A skin id without a config row falls back to the first row: with 9 saved and a table of 1 to
    // 3, the result is 1. When the config is not loaded or the table is empty, the saved id is
    // returned as it is.
    if (Config::Skin::get(current) || !Config::data || Config::data->Skin.empty()) return current;
    return Config::data->Skin.front().id;
}
