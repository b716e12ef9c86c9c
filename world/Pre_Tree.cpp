/*
 * Runs a tree through its cycle: a countdown, ripe fruit, picking one by one, and the countdown
 * again. showOpen starts the cycle and builds the worker routes; growStep reports ripeness to the
 * island, and takeAwayFruit reports when the last fruit is gone. Hit positions are looked up,
 * taken and released by index. isLand must be set before showOpen, because growth time, yield and
 * routes all depend on it.
 */
#include "world/Pre_Tree.h"

#include <cmath>
#include <string>

#include "config/ConfigTypes.h"
#include "data/AdBuffData.h"
#include "data/BuffData.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "world/Pre_Island.h"
#include "world/Pre_PosWorker.h"
#include "world/WorldAccess.h"
#include "world/WorldMath.h"

void Pre_Tree::read(const engine::SceneReader& reader) {
    reader.nodeRef("fruit", fruit);
    reader.nodeRef("Imgfruit", Imgfruit);
    reader.nodeRef("ImgfruitGrown", ImgfruitGrown);
    reader.nodeRef("label", label);
    reader.nodeRef("imgprogress", imgprogress);
    reader.nodeRef("treelight", treelight);
    reader.nodeRef("road", road);
}

void Pre_Tree::awake() {
    if (!label)
        if (auto* l = node().find("label")) label = l->handle();
    wv::setText(label, "");
}

// Without an island row the time is 0, so the first grow step ripens the fruit.
float Pre_Tree::growTime() const {
    auto* island = isLand.get();
    const auto* row = island ? Config::Island::get(island->id) : nullptr;
    return row ? static_cast<float>(row->fruitGrowupTm) : 0.f;
}

int Pre_Tree::fruitCount() const {
    auto* island = isLand.get();
    if (!island) return 0;
    const auto* row = Config::Island::get(island->id);
    int n = row ? row->fruitNum : 0;
    if (island->hero && island->islandData()) {
        // The tutorial's lent hero is not saved, so it stands at level 0 here.
        const HeroData* saved = Data::getHeroDataWithIslandId(island->islandData()->id);
        n += BuffData::getHeroBuffValue_FruitNum(island->hero->id, saved ? saved->level : 0);
    }
    // The boost comes after the hero bonus and so multiplies it too, with its share cut to a whole
    // number: 11 from the row plus 2 from the hero at a boost of 0.5 gives 13 + 6 = 19.
    if (WorldData::adBuff().fruitNumAddLessTm > 0)
        n += static_cast<int>(Config::Const::data().adBuff_FruitNumAdd * static_cast<float>(n));
    return n;
}

// Bonuses add up instead of multiplying: 0.2 from the island and 0.5 from the boost give 1.7.
float Pre_Tree::growSpeedFactor() const {
    auto* island = isLand.get();
    float s = 1 + (island ? island->fruitGrowUpAddSpeed : 0.f);
    if (WorldData::adBuff().growUpLessTm > 0) s += Config::Const::data().adBuff_GrowUpAdd;
    return s;
}

void Pre_Tree::startGrowUp() {
    wv::show(fruit, false);
    isFruitGrowUp = false;
    wv::setText(label, "");
    cd = cdMax = growTime();
    wv::show(Imgfruit, true);
    wv::show(ImgfruitGrown, false);
}

void Pre_Tree::update(float dt) {
    ++updateCount;
    if (updateCount % frameUpdateRate != 0 || !isOpen || isFruitGrowUp) return;
    // Growth runs on one frame in five, and this frame's time stands in for the skipped ones: 0.02
    // s becomes a step of 0.1 s.
    growStep(dt * static_cast<float>(frameUpdateRate));
}

void Pre_Tree::growStep(float dt) {
    auto* island = isLand.get();
    if (!island) return;
    // Recomputed while growing, so the yield follows the hero and boost in force at ripening;
    // after that update stops and the number stays fixed.
    fruitMaxNum = fruitCount();
    float s = growSpeedFactor();
    cd -= s * dt;
    bool inView = island->inView;
    if (cd <= 0) {
        // Count and flag are set before the island is told, so its handler finds a tree that is
        // already ripe.
        fruitNum = fruitMaxNum;
        isFruitGrowUp = true;
        wv::show(fruit, true);
        island->fruitGrowUp(*this);
        wv::show(Imgfruit, false);
        wv::show(ImgfruitGrown, true);
        if (inView) {
            showFruitLabel();
            wv::setFill(imgprogress, 1);
        }
        return;
    }
    if (inView) {
        // cd counts seconds at normal speed, so dividing by the speed gives the real wait: 30 left
        // at 1.5 shows 20s. The bar uses the undivided values.
        wv::setText(label, std::to_string(static_cast<long long>(std::nearbyint(cd / s))) + "s");
        wv::setFill(imgprogress, cdMax > 0 ? (cdMax - cd) / cdMax : 0.f);
    }
}

void Pre_Tree::showFruitLabel() {
    wv::setText(label, std::to_string(fruitNum) + "/" + std::to_string(fruitMaxNum));
}

void Pre_Tree::takeAwayFruit() {
    // A pick on an empty tree must stop here, or it would restart the countdown.
    if (fruitNum <= 0) return;
    --fruitNum;
    showFruitLabel();
    wv::setFill(imgprogress,
                fruitMaxNum > 0 ? static_cast<float>(fruitNum) / static_cast<float>(fruitMaxNum) : 0.f);
    if (fruitNum == 0) {
        // Growth restarts before the island hears of it, so the tree no longer counts as ripe
        // during fruitClear.
        startGrowUp();
        if (auto* island = isLand.get()) island->fruitClear(*this);
    }
}

// Gives the lowest free index, or -1 when none is free. It reserves nothing: the caller has to
// follow with setHitPosNotEmpty, or the next caller gets the same place.
int Pre_Tree::getEmptyHitPos() const {
    for (std::size_t i = 0; i < hitPosList.size(); ++i)
        if (hitPosList[i].isEmpty) return static_cast<int>(i);
    return -1;
}

void Pre_Tree::setHitPosNotEmpty(int idx) {
    if (idx < 0 || idx >= static_cast<int>(hitPosList.size())) return;
    hitPosList[static_cast<std::size_t>(idx)].isEmpty = false;
    recountWorkers();
}

void Pre_Tree::setHitPosEmpty(int idx) {
    if (idx < 0 || idx >= static_cast<int>(hitPosList.size())) return;
    hitPosList[static_cast<std::size_t>(idx)].isEmpty = true;
    recountWorkers();
}

// Counting from the flags keeps workerNum right even when a position is taken or released twice.
void Pre_Tree::recountWorkers() {
    workerNum = 0;
    for (auto& h : hitPosList)
        if (!h.isEmpty) ++workerNum;
}

void Pre_Tree::hideFruit() {
    wv::show(fruit, false);
}

void Pre_Tree::showLock() {
    node().setActive(false);
    isOpen = false;
}

void Pre_Tree::showOpen() {
    node().setActive(true);
    isOpen = true;
    startGrowUp();
    // Reopening keeps the existing routes and their free flags; if an earlier build found no road
    // or hit group, it is tried again.
    if (hitPosList.empty()) buildHitPositions();
}

RoadPos world_route::pointFromMarker(const engine::Node& markerNode) {
    RoadPos p;
    p.localPos = markerNode.localPosition();
    if (auto* m = markerNode.getComponent<Pre_PosWorker>()) {
        p.face = m->moveFace;
        p.layer = m->layer;
    }
    return p;
}

namespace {
using world_route::pointFromMarker;
RoadPos pointFrom(const engine::Node& markerNode) {
    return pointFromMarker(markerNode);
}

bool isHitGroup(const engine::Node& n) {
    return n.name().find("_hit") != std::string::npos;
}
}  // namespace

// Makes one full route per child of the hit group: the island's lead-in, the tree's road with its
// branch to the hit point, and the island's lead-out. With 2 lead-in points, one road point on
// either side of a group of 3, and 2 lead-out points, the result is 3 routes of 2 + 1 + 3 + 1 + 2
// = 9 points.
void Pre_Tree::buildHitPositions() {
    auto* roadNode = road.get();
    auto* island = isLand.get();
    if (!roadNode || !island) return;
    const engine::Node* hitGroup = nullptr;
    for (std::size_t i = 0; i < roadNode->childCount() && !hitGroup; ++i)
        if (isHitGroup(*roadNode->child(i))) hitGroup = roadNode->child(i);
    if (!hitGroup || hitGroup->childCount() == 0) return;

    const std::size_t h = hitGroup->childCount();
    hitPosList.assign(h, HitPos{});
    auto appendToAll = [&](const RoadPos& p) {
        for (auto& hp : hitPosList) hp.path.push_back(p);
    };
    if (auto* pre = island->RoadPre.get())
        for (std::size_t i = 0; i < pre->childCount(); ++i) appendToAll(pointFrom(*pre->child(i)));

    for (std::size_t i = 0; i < roadNode->childCount(); ++i) {
        const engine::Node& child = *roadNode->child(i);
        if (!isHitGroup(child)) {
            appendToAll(pointFrom(child));
            continue;
        }
        // The worker leaves the hit point with the face of the marker after the group, or Back
        // when there is none.
        const engine::Node* after = i + 1 < roadNode->childCount() ? roadNode->child(i + 1) : nullptr;
        WorkerMoveFace leaveFace = WorkerMoveFace::Back;
        if (after)
            if (auto* m = after->getComponent<Pre_PosWorker>()) leaveFace = m->moveFace;
        for (std::size_t k = 0; k < h && k < child.childCount(); ++k) {
            auto& path = hitPosList[k].path;
            RoadPos approach;
            approach.localPos = child.localPosition();
            // The point at the group's own position takes layer and face from the point before it,
            // so the worker's look does not change on the way in.
            if (!path.empty()) {
                approach.layer = path.back().layer;
                approach.face = path.back().face;
            }
            path.push_back(approach);
            RoadPos hit = pointFrom(*child.child(k));
            // The child's position is relative to the group, so the group's is added to match the
            // other road points: (100, 50) and (-20, 10) give (80, 60).
            hit.localPos = child.localPosition() + child.child(k)->localPosition();
            hit.isHit = true;
            path.push_back(hit);
            // A second point at the same spot, without the hit mark, turns the worker around
            // before walking on.
            RoadPos leave = hit;
            leave.isHit = false;
            leave.face = leaveFace;
            path.push_back(leave);
        }
    }

    if (auto* last = island->RoadLast.get()) {
        for (std::size_t i = 0; i < last->childCount(); ++i) {
            RoadPos p = pointFrom(*last->child(i));
            // The drop point is found by its name, while the end is simply the last child, so the
            // order of children in the scene matters.
            p.isPut = last->child(i)->name().find("_put") != std::string::npos;
            p.isEnd = i + 1 == last->childCount();
            appendToAll(p);
        }
    }
}
