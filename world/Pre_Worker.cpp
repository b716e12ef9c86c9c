/*
 * Drives one worker through its round as a state machine stepped by update(): it walks a list of
 * route points, knocks fruit off a tree on a timer, picks, pays the coin to the island and reports
 * itself done. StartWork() begins a round on a tree's route, born() a short walk on two points of
 * its own, and a point flagged as the end leads to onEndPosition(). Each arrival goes through
 * arriveNextPosition(), whose flags choose the next state. Walking and hitting advance by frame
 * time, while picking and putting wait for the animator's PickEnd event.
 */
#include "world/Pre_Worker.h"

#include <cmath>
#include <string>

#include "config/ConfigTypes.h"
#include "config/Language.h"
#include "data/Data.h"
#include "data/GuideStep.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"
#include "world/WorldLayout.h"
#include "world/WorldMath.h"

void Pre_Worker::read(const engine::SceneReader& r) {
    r.nodeRef("body", body);
    r.nodeRef("fullBasket1", fullBasket1);
    r.nodeRef("fullBasket2", fullBasket2);
    r.nodeRef("hitPro", hitPro);
    r.nodeRef("barHit", barHit);
    r.nodeRef("txtHit", txtHit);
    r.nodeRef("workerlight", workerlight);
    r.nodeRef("phiz", phiz);
    r.nodeRef("pop_fruit", pop_fruit);
    r.nodeRef("pop_box", pop_box);
    r.nodeRef("pop_bed", pop_bed);
    pickSeconds = r.getFloat("pickSeconds", pickSeconds);
}

void Pre_Worker::awake() {
    wv::show(hitPro, false);
    // The callback holds a weak handle, so an event that arrives after the worker is gone does
    // nothing. PickEnd closes both picking and putting; onPickEnd() tells them apart by the state.
    auto self = handleAs(this);
    anim_.bind(node(), {{"Pick", "PickEnd", pickSeconds}}, [self](std::string_view ev) {
        if (ev == "PickEnd")
            if (auto* w = self.get()) w->onPickEnd();
    });
}

bool Pre_Worker::islandInView() const {
    auto* i = island.get();
    return i && i->inView;
}

namespace {
// Without an island or a config row the speed is 0, and the worker then stands still on its route.
float islandWorkerSpeed(const Pre_Island* island) {
    const auto* row = island ? Config::Island::get(island->id) : nullptr;
    return row ? static_cast<float>(row->workerSpeed) : 0.f;
}
float islandPickTm(const Pre_Island* island) {
    const auto* row = island ? Config::Island::get(island->id) : nullptr;
    return row ? row->pickTm : 3.f;
}
}  // namespace

void Pre_Worker::attachTo(const RoadPos& p) {
    if (auto* layer = p.layer.get(); layer && node().parent() != layer) node().setParent(*layer, false);
}

// The island must be set before this call, as speed, hit time and basket picture come from it, and
// posIdx must be a valid index into the tree's hitPosList. Only a pointer to that entry's route is
// kept, so the list has to stay in place until the round ends.
void Pre_Worker::StartWork(Pre_Tree& t, int posIdx) {
    node().setActive(true);
    tree = t.handleAs(&t);
    treePosIdx = posIdx;
    path = &t.hitPosList[static_cast<std::size_t>(posIdx)].path;
    moveIdx = 0;
    moveSpeed = islandWorkerSpeed(island.get());
    if (!path->empty()) {
        attachTo((*path)[0]);
        node().setLocalPosition((*path)[0].localPos);
    }
    // State and load are set before playAni(), which reads both to choose the clip and the
    // baskets.
    state = WorkerState::moving;
    fruitNum = 0;
    fruitCoin = 0;
    hitNeedTm = islandPickTm(island.get());
    playAni(path->empty() ? WorkerMoveFace::Back : (*path)[0].face);
    if (auto* i = island.get()) {
        std::string basket = "worker/basket_fruit/" + std::to_string(i->id);
        wv::setSprite(fullBasket1, basket);
        wv::setSprite(fullBasket2, basket);
    }
    if (WorldData::guide() == GuideStep::kFirstWorker) wv::show(pop_fruit, true);
}

void Pre_Worker::born() {
    auto* i = island.get();
    auto* last = i ? i->RoadLast.get() : nullptr;
    birthPath_.clear();
    // The birth walk uses the last two markers under RoadLast: with 5 children these are 3 and 4,
    // and 4 becomes the end. isPut is cleared so that the walk does not turn into a put. With
    // fewer than two markers the list stays empty and the worker reports done at once.
    if (last && last->childCount() >= 2) {
        for (std::size_t k = last->childCount() - 2; k < last->childCount(); ++k) {
            RoadPos p = world_route::pointFromMarker(*last->child(k));
            p.isPut = false;
            p.isEnd = k + 1 == last->childCount();
            birthPath_.push_back(p);
        }
    }
    path = &birthPath_;
    moveIdx = 0;
    moveSpeed = islandWorkerSpeed(i);
    state = WorkerState::moving;
    if (birthPath_.empty()) {
        onEndPosition();
        return;
    }
    attachTo(birthPath_[0]);
    node().setLocalPosition(birthPath_[0].localPos);
    playAni(birthPath_[0].face);
    // The light moves to the road layer so that it stays at the birth point while the worker walks
    // away; the callback hides it and hangs it back under the worker. Both are held weakly, since
    // either may be gone by then.
    if (auto* light = workerlight.get(); light && i) {
        if (auto* layer = birthPath_[0].layer.get()) light->setParent(*layer, false);
        light->setLocalPosition(birthPath_[0].localPos + engine::Vec3{i->id % 2 == 1 ? -20.f : 0.f, 55, 0});
        light->setActive(true);
        auto self = handleAs(this);
        auto lightRef = workerlight;
        world_fx::playAnimatorOnce(workerlight, [self, lightRef] {
            auto* l = lightRef.get();
            auto* w = self.get();
            if (!l) return;
            l->setActive(false);
            if (w) l->setParent(w->node(), false);
        });
    }
}

void Pre_Worker::update(float dt) {
    anim_.update(dt);
    if (state == WorkerState::moving)
        walk(dt);
    else if (state == WorkerState::hit)
        hitStep(dt);
}

void Pre_Worker::walk(float dt) {
    // The size is cast to int before subtracting, so an empty route gives -1 and returns instead
    // of wrapping. The last point also stops here, having no target after it.
    if (!path || moveIdx >= static_cast<int>(path->size()) - 1) return;
    auto* i = island.get();
    // Bonuses add up rather than multiply: an island bonus of 0.5 and a buff bonus of 1 would give
    // f = 2.5, and a moveSpeed of 100 then covers 5 units in 0.02 s.
    float f = 1 + (i ? i->workerMoveSpeedAdd : 0.f);
    if (WorldData::adBuff().workSpeedLessTm > 0) f += Config::Const::data().adBuff_WorkerSpeedAdd;
    if (f > 1) {
        // The countdown keeps falling out of view, so a sped-up worker leaves a footprint at once
        // when it comes back into view, and after that at least 0.1 s apart.
        preFootPrintCd -= dt;
        if (preFootPrintCd < 0 && i && i->inView) {
            preFootPrintCd = 0.1f;
            if (auto* ground = i->bg.get()) world_fx::footprint(*ground, node().localPosition());
        }
    }
    const engine::Vec3 target = (*path)[static_cast<std::size_t>(moveIdx + 1)].localPos;
    node().setLocalPosition(world_math::moveTowards(node().localPosition(), target, f * moveSpeed * dt));
    // The exact comparison depends on moveTowards() landing on the target rather than near it.
    if (node().localPosition() == target) arriveNextPosition();
}

// Advances by index and tests the flags in a fixed order, hit, put, end, so a point with several
// flags acts on the first. startHit() calls back into this method when the tree is empty, so one
// arrival can advance two points.
void Pre_Worker::arriveNextPosition() {
    ++moveIdx;
    if (!path || moveIdx >= static_cast<int>(path->size())) return;
    const RoadPos& p = (*path)[static_cast<std::size_t>(moveIdx)];
    if (p.isHit) {
        state = WorkerState::hit;
        if (WorldData::guide() == GuideStep::kFirstWorker) wv::show(pop_fruit, false);
        startHit();
    } else if (p.isPut) {
        state = WorkerState::put;
        startPut();
    } else if (p.isEnd) {
        onEndPosition();
    } else {
        state = WorkerState::moving;
        attachTo(p);
        playAni(p.face);
    }
}

void Pre_Worker::showHitText(bool full) {
    auto* i = island.get();
    if (!i || !i->inView) return;
    std::string key = full ? "workHitPro_full" : "workHitPro_less";
    wv::setText(txtHit, world_text::format(world_text::get(key),
                                           {std::to_string(fruitNum), std::to_string(i->workerFruitMax)}));
}

void Pre_Worker::startHit() {
    auto* t = tree.get();
    // An empty or lost tree skips the hit: the position is given up and the worker goes on. On a
    // route with a single hit point fruitCoin is then still 0, so startPut() later lets it walk
    // past the box.
    if (!t || t->fruitNum <= 0) {
        if (t) t->setHitPosEmpty(treePosIdx);
        arriveNextPosition();
        wv::show(hitPro, false);
        if (WorldData::guide() == GuideStep::kFirstWorker) wv::show(pop_box, true);
        showPhiz();
        return;
    }
    hitLessTm = hitNeedTm;
    playAni((*path)[static_cast<std::size_t>(moveIdx)].face);
    wv::show(hitPro, true);
    showHitText(false);
}

void Pre_Worker::hitStep(float dt) {
    hitLessTm -= dt;
    bool inView = islandInView();
    if (hitLessTm > 0) {
        // With hitNeedTm at 3 and 0.75 s left the bar stands at 0.75.
        if (inView) wv::setFill(barHit, 1 - hitLessTm / hitNeedTm);
        return;
    }
    wv::setFill(barHit, 1);
    auto* t = tree.get();
    auto* i = island.get();
    // Checked again because the tree may have run out while this hit was timed. The worker then
    // picks with what it holds, even if that is nothing.
    if (!t || !i || t->fruitNum <= 0) {
        showPhiz();
        startPick();
        return;
    }
    t->takeAwayFruit();
    ++fruitNum;
    fruitCoin += i->fruitPrice;
    if (inView) world_fx::fallingFruit(i->id, t->node());
    if (WorldData::adBuff().coinDoubleLessTm > 0) {
        if (inView) world_fx::floatTextWorkerPut(t->node(), {0, WorldLayout::kFloatTextRise, 0}, "x2");
        // Doubled once, on the fruit that fills the basket, since doubling the running sum at each
        // fruit would compound. Three fruits at 1.3 make 3.9, doubled to 7.8 and rounded to 8.
        if (fruitNum >= i->workerFruitMax) fruitCoin = std::nearbyint(fruitCoin * 2);
    }
    if (fruitNum < i->workerFruitMax) {
        showHitText(false);
        if (t->fruitNum > 0)
            hitLessTm = hitNeedTm;
        else
            startPick();
    } else {
        showHitText(true);
        startPick();
    }
}

void Pre_Worker::startPick() {
    state = WorkerState::pick;
    // The hit position is given up before the pick animation plays, not when it ends.
    if (auto* t = tree.get()) t->setHitPosEmpty(treePosIdx);
    playAni((*path)[static_cast<std::size_t>(moveIdx)].face);
}

void Pre_Worker::onPickEnd() {
    // After a pick the index moves on here; after a put it stays, and walk() heads for the point
    // that follows. In other states a late event is ignored.
    if (state == WorkerState::pick) {
        arriveNextPosition();
        wv::show(hitPro, false);
        if (WorldData::guide() == GuideStep::kFirstWorker) wv::show(pop_box, true);
    } else if (state == WorkerState::put) {
        putComplete();
    }
}

void Pre_Worker::startPut() {
    // The put state is left only through PickEnd. An empty basket plays no clip, so it has to
    // change state here or the worker would stand still.
    if (fruitCoin != 0)
        playAni((*path)[static_cast<std::size_t>(moveIdx)].face);
    else
        state = WorkerState::moving;  // nothing to put: walk straight on
    if (WorldData::guide() == GuideStep::kFirstWorker) wv::show(pop_box, false);
}

void Pre_Worker::putComplete() {
    state = WorkerState::moving;
    if (auto* i = island.get()) i->putFruit(fruitCoin);
    // Cleared right after paying, so the same load is not paid twice and playAni() keeps the
    // baskets hidden on the way back.
    fruitCoin = 0;
    wv::show(fullBasket1, false);
    wv::show(fullBasket2, false);
    if (WorldData::guide() == GuideStep::kFirstWorker) {
        wv::show(pop_bed, true);
        Events::trig_WorkerPutComplete();
    }
}

void Pre_Worker::onEndPosition() {
    // The worker is released and hidden before workerJobsDone() is told, so a StartWork() made
    // from inside that call would not be switched off again afterwards.
    tree.reset();
    node().setActive(false);
    if (auto* i = island.get()) i->workerJobsDone(*this);
    if (GuideStep::mainRunning(WorldData::guide())) {
        wv::show(pop_fruit, false);
        wv::show(pop_box, false);
        wv::show(pop_bed, false);
    }
}

void Pre_Worker::showPhiz() {
    wv::show(phiz, true);
    auto ref = phiz;
    wt::delay(node(), 1.f, [ref] { wv::show(ref, false); });
}

void Pre_Worker::playAni(WorkerMoveFace face) {
    // Walking and hitting are timed in update(), so their clips can be switched off out of view.
    // Picking and putting must play even unseen, because PickEnd is what moves the worker on.
    if ((state == WorkerState::moving || state == WorkerState::hit) && !islandInView()) {
        anim_.setEnabled(false);
        return;
    }
    anim_.setEnabled(true);
    // Mirroring is undone first, since Back and Left do not set it. Two clips cover four
    // directions: Front is Left's clip mirrored, and Right is Back's clip mirrored.
    wv::setScaleX(body, 1);
    bool full = fruitCoin > 0;
    wv::show(fullBasket1, full);
    wv::show(fullBasket2, full);
    const char* back = "MoveBack";
    const char* front = "MoveFront";
    if (state == WorkerState::hit) {
        back = "HitBack";
        front = "HitFront";
    } else if (state == WorkerState::pick || state == WorkerState::put) {
        back = "PickBack";
        front = "PickFront";
    }
    switch (face) {
        case WorkerMoveFace::Front:
            anim_.play(front);
            wv::setScaleX(body, -1);
            break;
        case WorkerMoveFace::Back:
            anim_.play(back);
            break;
        case WorkerMoveFace::Left:
            anim_.play(front);
            break;
        case WorkerMoveFace::Right:
            anim_.play(back);
            wv::setScaleX(body, -1);
            break;
    }
}
