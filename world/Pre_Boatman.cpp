/*
 * Walks one boatman from the boat to the island's boxes and back, and pays for the box he
 * delivers. startWork turns the boat's template into a list of places; walk moves towards the next
 * one and arriveNextPosition decides what happens there: wait, take, sell, end or go on. Indices
 * into that list are also slot numbers in the boat's shared table, which keeps boatmen from
 * standing on each other. Taking pauses the walk until the clip's TakeComplete event, and timeLess
 * rushes him home when the boat is about to leave. onEndPosition takes him off the boat's list and
 * destroys him.
 */
#include "world/Pre_Boatman.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "config/ConfigExt.h"
#include "config/ConfigTypes.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "data/BuffData.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/GuideStep.h"
#include "data/StatsDataCtrl.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Random.h"
#include "framework/Events.h"
#include "framework/StrHelper.h"
#include "world/PoolAward.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Island.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"
#include "world/WorldEnums.h"
#include "world/WorldLayout.h"
#include "world/WorldMath.h"
#include "world/WorldStats.h"

namespace {
bool isTake(BoatmanAction a) {
    return a == BoatmanAction::TakeBack || a == BoatmanAction::TakeRight;
}
}  // namespace

void Pre_Boatman::read(const engine::SceneReader& r) {
    r.nodeRef("body", body);
    r.nodeRef("phiz", phiz);
    r.nodeRef("boxImg1", boxImg1);
    r.nodeRef("boxImg2", boxImg2);
    r.nodeRef("boatManbtnAuto", boatManbtnAuto);
    takeSeconds = r.getFloat("takeSeconds", takeSeconds);
}

void Pre_Boatman::awake() {
    auto self = handleAs(this);
    // takeSeconds sets the length of the take, so it must have been read before this point. The
    // callback goes through a handle, and takeListening_ lets an event through only while a take
    // is in progress.
    anim_.bind(node(), {{"Take", "TakeComplete", takeSeconds}}, [self](std::string_view ev) {
        auto* m = self.get();
        if (m && ev == "TakeComplete" && m->takeListening_) m->onTakeComplete();
    });
}

// A place's coordinates belong to its layer, so the boatman has to be under that layer before he
// is positioned or moved by them.
void Pre_Boatman::attachTo(const BoatmanActionItem& p) {
    if (auto* layer = p.layer.get(); layer && node().parent() != layer) node().setParent(*layer, false);
}

void Pre_Boatman::startWork(Pre_Boat& b, Pre_Island& i) {
    boat = b.handleAs(&b);
    island = i.handleAs(&i);
    isWaitTakeBox = false;
    isBacking = false;
    node().setActive(true);
    // The template is only read and belongs to the boat; the boatman expands it into a list of his
    // own, which timeLess may later replace.
    const auto& tpl = b.getIslandBoatmanActionList(b.currentStopIslandIdx);
    const float s = Config::Const::data().boatManTeamDis;
    actionList.clear();
    bool putMade = false;
    for (std::size_t k = 0; k < tpl.size(); ++k) {
        const BoatmanActionItem& q = tpl[k];
        // Take points stay single places, and their side is remembered so that the waiting clip
        // faces the same way.
        if (isTake(q.action)) {
            takeBoxFace = q.action;
            actionList.push_back(q);
            continue;
        }
        if (k + 1 == tpl.size()) {
            actionList.push_back(q);
            continue;
        }
        const BoatmanActionItem& next = tpl[k + 1];
        float d = world_math::distance(q.pos, next.pos);
        // Points that practically coincide get a zero direction, which avoids dividing by their
        // distance.
        engine::Vec2 u = d <= 0.00001f ? engine::Vec2{} : (next.pos - q.pos) * (1.f / d);
        // Queue places every `s` units along the segment; a segment shorter than s has none.
        int places = s > 0 ? static_cast<int>(std::floor(d / s)) : 0;
        // With a spacing of 1, a segment 2.5 long gives places at 0 and 1, and the next template
        // point follows. A segment of 0.6 gives none, so its starting point drops out of the
        // route.
        for (int n = 0; n < places; ++n) {
            BoatmanActionItem p = q;
            p.pos = q.pos + u * (s * static_cast<float>(n));
            // Only the first place made from a put point keeps the flag; otherwise each queue
            // place along that segment would sell the box again.
            p.isPut = q.isPut && !putMade;
            if (q.isPut) putMade = true;
            actionList.push_back(p);
        }
    }
    actionIdx = 0;
    b.setBoatmanPosBusy(0);
    if (!actionList.empty()) {
        attachTo(actionList[0]);
        node().setLocalPosition(engine::Vec3{actionList[0].pos.x, actionList[0].pos.y, 0});
    }
    moveing = true;
    const auto* speedRow = ConfigExt::getBoatmanSpeedLv(Data::gameData.boatmanSpeedLv);
    // Without a level row the speed is 0 and the boatman stays where he is.
    moveSpeed = speedRow ? speedRow->propertyValue : 0.f;
    playAni(actionList.empty() ? BoatmanAction::MoveFront : actionList[0].action);
    std::string boxSprite = world_text::boatmanBoxSprite(i.id);
    wv::setSprite(boxImg1, boxSprite);
    wv::setSprite(boxImg2, boxSprite);
}

void Pre_Boatman::update(float dt) {
    anim_.update(dt);
    if (moveing) {
        wv::show(phiz, false);
        // The last place has nothing after it, and walk reads the entry at actionIdx + 1, so this
        // check keeps the index in range.
        if (actionIdx < static_cast<int>(actionList.size()) - 1) walk(dt);
        return;
    }
    if (!isWaitTakeBox) return;
    // Polled every frame until the island has a box; the face below appears only during this wait.
    tryTakeBox();
    phizShowTimer -= dt;
    // The face alternates: once the first timer runs out it shows until the second does, then both
    // restart, giving 1 second hidden and 2 seconds shown.
    if (phizShowTimer <= 0) {
        wv::show(phiz, true);
        phizHideTimer -= dt;
        if (phizHideTimer <= 0) {
            wv::show(phiz, false);
            phizShowTimer = 1;
            phizHideTimer = 2;
        }
    }
}

void Pre_Boatman::walk(float dt) {
    auto* b = boat.get();
    if (!b) return;
    const auto& cst = Config::Const::data();
    // The bonuses are summed and applied as f + 1: running back at 1 with a skin bonus of 0.5
    // gives 2.5 times moveSpeed. Footprints appear only when there is some bonus, at most one
    // every 0.1 seconds.
    float f = (isBacking ? cst.boatSpeedUpScale : 0.f) + b->boatmanSpeedAddScale +
              (Data::runTimeData.isBoatPowSpeeding ? cst.boatmanPowSpeedScale : 0.f);
    if (f > 0) {
        preFootPrintCd -= dt;
        // Footprints only show: none are left where nobody can see them (as the workers do).
        const auto* i = island.get();
        if (preFootPrintCd < 0 && i && i->inView) {
            preFootPrintCd = 0.1f;
            if (auto* deck = b->boatManLayer.get()) world_fx::footprint(*deck, node().localPosition());
        }
    }
    const auto& target = actionList[static_cast<std::size_t>(actionIdx + 1)];
    engine::Vec2 now = node().localPosition().xy();
    engine::Vec2 next = world_math::moveTowards(now, target.pos, (f + 1) * moveSpeed * dt);
    node().setLocalPosition(next);
    // Exact comparison works because the last step is expected to end on the target itself.
    if (next.x == target.pos.x && next.y == target.pos.y) arriveNextPosition();
}

void Pre_Boatman::arriveNextPosition() {
    auto* b = boat.get();
    if (!b) return;
    // actionIdx does not advance while the slot is taken, so the next frame's walk has the same
    // target at distance zero and asks again. A boatman on his way back ignores occupied slots.
    if (!b->isBoatmanPosFree(actionIdx + 1) && !isBacking) {
        // The place ahead is taken; try again next frame. The idle clip starts once and plays on
        // while the boatman waits, instead of restarting at every try.
        if (!waitingForBerth_) {
            const auto& current = actionList[static_cast<std::size_t>(actionIdx)];
            playAni(current.action == BoatmanAction::MoveRight ? BoatmanAction::IdleRight
                                                               : BoatmanAction::IdleBack);
            // Set after playAni, which clears the flag for every clip it starts.
            waitingForBerth_ = true;
        }
        return;
    }
    ++actionIdx;
    // The new slot is held before the old one is released, so a boatman is never without a slot
    // between two places.
    b->setBoatmanPosBusy(actionIdx);
    const BoatmanActionItem p = actionList[static_cast<std::size_t>(actionIdx)];
    if (isTake(p.action)) {
        moveing = false;
        tryTakeBox();
        return;  // the place behind stays held until the take ends
    }
    b->setBoatmanPosFree(actionIdx - 1);
    if (p.isPut) {
        if (WorldData::guide() == GuideStep::kFirstBoat) Events::trig_BoatmanPutBox();
        attachTo(p);
        moveing = true;
        playAni(p.action);
        sell(p);
        return;
    }
    if (p.isEnd) {
        onEndPosition();
        return;
    }
    attachTo(p);
    moveing = true;
    playAni(p.action);
}

// Pays for the carried box with two independent chances on top: a raised price from the island and
// a prize from the award pool. One sale can win both. The price was fixed when the box was taken,
// so the sale goes through even if the island is gone, though not without the boat.
void Pre_Boatman::sell(const BoatmanActionItem&) {
    auto* b = boat.get();
    auto* i = island.get();
    if (!b) return;
    Data::SaveBatch oneSaveForTheSale;  // coin, experience, statistics, awards: each record written once
    StatsDataCtrl::addBox();
    double v = coin;
    double factor = 1 + b->boxPriceAddScale;
    auto& random = WorldData::random();
    int heroId = i && i->hero ? i->hero->id : 0;
    // Entry 0 is the chance and entry 1 the extra share of the price. With no chance set, no
    // random number is drawn.
    if (i && i->boxSellRateAdd[0] > 0 && random.next01() < i->boxSellRateAdd[0]) {
        double extra = std::nearbyint(v * i->boxSellRateAdd[1]);
        Events::trig_HeroBuffPropLeftTop(heroId, 1, extra);
        if (auto* hc = i->heroContent.get()) {
            engine::Vec3 at = hc->localPosition() + engine::Vec3{0,
                                                                 (i->id == 2 || i->id == 3)
                                                                     ? WorldLayout::kSaleBonusDialogRiseTall
                                                                     : WorldLayout::kSaleBonusDialogRise,
                                                                 0};
            world_fx::popDialog(i->node(), at, world_text::get("BuffRateFruitPriceDesc"), 2.f);
            world_fx::heroBuffText(i->node(),
                                   hc->localPosition() + engine::Vec3{0, WorldLayout::kSaleBonusTextRise, 0},
                                   1, StrHelper::num2str_7(extra));
        }
        factor += i->boxSellRateAdd[1];
    }
    // Rounded once over the whole factor, halves to even in the default mode. A box worth 100 with
    // a skin bonus of 0.2 and an island bonus of 0.5 pays 170, while the notice shows the island's
    // 50 alone.
    double paid = std::nearbyint(v * factor);
    GameDataCtrl::addCoin(paid);
    GameDataCtrl::addExp(Config::Const::data().expPreBox);
    b->onBoatManPutBox();
    if (auto& watch = WorldStats::instance().delivered)
        watch(b->boatIndex(), i ? i->id : 0, paid, Config::Const::data().expPreBox);
    if (i && i->inView)
        if (auto* up = b->boatManUpLayer.get())
            world_fx::floatTextBoatmanPut(
                *up, node().localPosition() + engine::Vec3{0, WorldLayout::kFloatTextRise, 0},
                "+" + StrHelper::num2str_7(paid));

    float r = BuffData::getBoatBuffValue_SellRateAward();
    const auto& pool = Config::Const::data().buff_sellRateAward_pool;
    // The empty check guards grantPoolAward, which needs at least one row.
    if (r > 0 && r > random.next01() && !pool.empty()) {
        const PoolAward award = grantPoolAward(pool);
        // Sent for islands without a hero too (hero id 0): the award itself is what matters.
        Events::trig_HeroBuffPropLeftTop(heroId, award.item.id, award.shown);
        if (i && i->inView) showPoolAward(node(), i->heroContent.get(), award, &StrHelper::num2str_5);
    }
}

// Starts a take if a box is there, otherwise leaves the boatman waiting so that update tries
// again. The box stays on the island until the clip ends and onTakeComplete removes it.
void Pre_Boatman::tryTakeBox() {
    auto* i = island.get();
    if (!i || i->boxList.empty()) {
        isWaitTakeBox = true;
        playAni(takeBoxFace == BoatmanAction::TakeRight ? BoatmanAction::IdleRight : BoatmanAction::IdleBack);
        return;
    }
    takeListening_ = true;
    playAni(takeBoxFace);
    world_fx::playAnimatorOnce(boatManbtnAuto);
    isWaitTakeBox = false;
    // Set when the take starts, not when it ends, so that timeLess does not turn the boatman
    // around in the middle of it.
    takedBox = true;
}

void Pre_Boatman::onTakeComplete() {
    takeListening_ = false;
    auto* b = boat.get();
    auto* i = island.get();
    // The coin must be known before playAni below, because a value above zero is what selects the
    // carrying clips.
    coin = i ? i->takeAwayBox() : 0;
    if (!b) return;
    if (auto& watch = WorldStats::instance().boatmanTook) watch(b->boatIndex(), i ? i->id : 0, coin);
    // Releases both slots held during the take: at index 4 that is 3 and 4. Index 5 then counts as
    // reached without a walk, so the next target is 6.
    b->setBoatmanPosFree(actionIdx - 1);
    b->setBoatmanPosFree(actionIdx);
    ++actionIdx;
    if (actionIdx >= static_cast<int>(actionList.size())) {
        onEndPosition();
        return;
    }
    b->setBoatmanPosBusy(actionIdx);
    moveing = true;
    const auto& p = actionList[static_cast<std::size_t>(actionIdx)];
    attachTo(p);
    playAni(p.action);
}

// Sums the distance to the next place and all segments after it. With places at 0, 3 and 5 and the
// boatman at 1, that is 2 + 2 = 4; at the last place it is 0.
float Pre_Boatman::remainingRouteLength() const {
    float len = 0;
    std::size_t next = static_cast<std::size_t>(actionIdx + 1);
    if (next < actionList.size()) {
        len += world_math::distance(node().localPosition().xy(), actionList[next].pos);
        for (std::size_t k = next; k + 1 < actionList.size(); ++k)
            len += world_math::distance(actionList[k].pos, actionList[k + 1].pos);
    }
    return len;
}

// Called repeatedly while the boat is about to leave. The first call switches to running and turns
// back a boatman who has not begun a take; one with a box keeps his route. Every call then checks
// whether he can still make it in `tm` seconds.
void Pre_Boatman::timeLess(float tm) {
    if (!isBacking) {
        isBacking = true;
        if (!takedBox) {
            // Turn back: the route so far, reversed, ending at the end point on board.
            std::vector<BoatmanActionItem> back;
            if (!actionList.empty()) {
                // Built backwards and then reversed. On a route A B C D E with C reached, the list
                // is E A B C, which becomes C B A E, and the walk heads for B.
                BoatmanActionItem end = actionList.back();
                end.isEnd = true;
                back.push_back(end);
                for (int k = 0; k <= actionIdx && k < static_cast<int>(actionList.size()); ++k) {
                    BoatmanActionItem p = actionList[static_cast<std::size_t>(k)];
                    p.isEnd = false;
                    // No box is carried on this route, so passing a put point must not sell
                    // anything.
                    p.isPut = false;
                    back.push_back(p);
                }
            }
            std::reverse(back.begin(), back.end());
            for (auto& p : back) p.action = oppositeBoatmanAction(p.action);
            actionList = std::move(back);
            isWaitTakeBox = false;
            moveing = true;
            actionIdx = 0;
            // Only an empty route gets here, since any other yields at least the end point and one
            // place.
            if (actionList.size() <= 1) {
                onEndPosition();
                return;
            }
            playAni(actionList[0].action);
        }
    }
    float remaining = remainingRouteLength();
    // Speed is only ever raised: 12 units left at speed 2 take 6 seconds, so with 3 seconds to go
    // it becomes 4. The bonuses in walk are not counted here and make him arrive earlier still.
    if (moveSpeed > 0 && tm > 0 && tm < remaining / moveSpeed) moveSpeed = remaining / tm;
}

void Pre_Boatman::onEndPosition() {
    moveing = false;
    node().setActive(false);
    if (auto* b = boat.get()) {
        // Must come before the node is destroyed, so that the boat stops counting this boatman and
        // can send another.
        b->boatmanFinishWork(*this);
        b->setBoatmanPosFree(actionIdx);
    }
    node().destroy();
}

namespace {
// The clip of each boatman action, in the order of `BoatmanAction`. A figure drawn facing one way
// is mirrored for the other; a walk turns into a run on the way back, or into the carrying walk
// while the boatman holds a box.
struct BoatmanClip {
    BoatmanAction action;
    const char* state;
    const char* whenBacking;   // nullptr: the same clip on the way back
    const char* whenCarrying;  // nullptr: the same clip with a box in hand
    bool mirrored;
};
constexpr BoatmanClip kBoatmanClips[] = {
    {BoatmanAction::MoveFront, "MoveFront", "Run_Front", nullptr, true},
    {BoatmanAction::MoveBack, "MoveBack", "Run_Back", nullptr, true},
    {BoatmanAction::MoveLeft, "MoveFront", "Run_Front", nullptr, false},
    {BoatmanAction::MoveRight, "MoveBack", "Run_Back", nullptr, false},
    {BoatmanAction::TakeBack, "Take", nullptr, nullptr, true},
    {BoatmanAction::TakeRight, "Take", nullptr, nullptr, false},
    {BoatmanAction::MoveFront_Box, "MoveFront", nullptr, "MoveFront_Box", true},
    {BoatmanAction::MoveBack_Box, "MoveBack", nullptr, "MoveBack_Box", true},
    {BoatmanAction::MoveLeft_Box, "MoveFront", nullptr, "MoveFront_Box", false},
    {BoatmanAction::MoveRight_Box, "MoveBack", nullptr, "MoveBack_Box", false},
    {BoatmanAction::RunFront, "Run_Front", nullptr, nullptr, true},
    {BoatmanAction::RunBack, "Run_Back", nullptr, nullptr, true},
    {BoatmanAction::RunLeft, "Run_Front", nullptr, nullptr, false},
    {BoatmanAction::RunRight, "Run_Back", nullptr, nullptr, false},
    {BoatmanAction::IdleBack, "Idle_Back", nullptr, nullptr, true},
    {BoatmanAction::IdleRight, "Idle_Back", nullptr, nullptr, false},
};
static_assert(std::size(kBoatmanClips) == enumEntries(BoatmanAction{}).size(), "one clip per boatman action");

// The lookups below use the action's value as an array index, so a row out of order would play
// another action's clip. Both asserts turn that into a build error when an action is added or
// moved.
constexpr bool clipsInActionOrder() {
    for (std::size_t i = 0; i < std::size(kBoatmanClips); ++i)
        if (static_cast<std::size_t>(kBoatmanClips[i].action) != i) return false;
    return true;
}
static_assert(clipsInActionOrder(), "kBoatmanClips is indexed by the action's value");
}  // namespace

// Going back wins over carrying where a row has both. MoveFront on the way back gives "Run_Front",
// while MoveFront_Box has no clip for going back and gives "MoveFront_Box" with a box in hand, or
// "MoveFront" without.
const char* Pre_Boatman::clipFor(BoatmanAction action, bool backing, bool carrying) {
    const auto idx = static_cast<std::size_t>(action);
    if (idx >= std::size(kBoatmanClips)) return "MoveFront";
    const BoatmanClip& clip = kBoatmanClips[idx];
    if (backing && clip.whenBacking) return clip.whenBacking;
    if (carrying && clip.whenCarrying) return clip.whenCarrying;
    return clip.state;
}

bool Pre_Boatman::clipMirrored(BoatmanAction action) {
    const auto idx = static_cast<std::size_t>(action);
    // A value outside the table is mirrored, which matches the "MoveFront" clip that clipFor falls
    // back to.
    return idx >= std::size(kBoatmanClips) || kBoatmanClips[idx].mirrored;
}

// Picks the clip from isBacking and coin as they are at this moment, so callers must update both
// first.
void Pre_Boatman::playAni(BoatmanAction action) {
    waitingForBerth_ = false;
    const bool carrying = coin > 0;
    const char* state = clipFor(action, isBacking, carrying);
    wv::setScaleX(body, 1);
    // Out of sight only the take's clip needs to run (its end moves the boatman on); walking and
    // waiting clips are picked up again at the next action, as the workers' are.
    const auto* i = island.get();
    anim_.setEnabled(isTake(action) || (i && i->inView));
    anim_.play(state);
    if (clipMirrored(action)) wv::setScaleX(body, -1);
    // The box picture depends on the clip chosen, not just on the coin: a running or idle boatman
    // shows none even while he carries a box.
    bool showBox = carrying && std::string_view(state).find("_Box") != std::string_view::npos;
    wv::show(boxImg1, showBox);
}
