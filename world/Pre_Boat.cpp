/*
 * Moves one boat along the shared waypoint route and runs its stops at the islands. While the
 * state is Moving, update picks the phase from stopLessTm: at zero or below the boat sails, above
 * zero it stands and counts down. sail hands over to arriveStopPoint at a stop waypoint, atStop
 * sends boatmen out and later hurries them back, and startFromIsland releases the boat once no
 * other boat holds the next stop. currentStopIslandIdx names the stop being approached or
 * occupied, with -1 for the wharf. Boatmen share the boat's slot table and cached action lists,
 * and report back through boatmanFinishWork and onBoatManPutBox.
 */
#include "world/Pre_Boat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/ConfigExt.h"
#include "config/ConfigTypes.h"
#include "data/BuffData.h"
#include "data/Data.h"
#include "data/GuideStep.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "world/BoatSailingManager.h"
#include "world/FocusView.h"
#include "world/Pre_Boatman.h"
#include "world/Pre_Island.h"
#include "world/Pre_PosBoatman.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"
#include "world/WorldHooks.h"
#include "world/WorldLayout.h"
#include "world/WorldMath.h"
#include "world/WorldRegistry.h"

void Pre_Boat::read(const engine::SceneReader& r) {
    r.nodeRef("bar", bar);
    r.nodeRef("imgBar", imgBar);
    r.nodeRef("txtTm", txtTm);
    r.nodeRef("imgalarm", imgalarm);
    r.nodeRef("naozhong", naozhong);
    r.nodeRef("aniMove", aniMove);
    r.nodeRef("aniRun", aniRun);
    r.nodeRef("skinList", skinList);
    r.nodeRef("islandBoxList", islandBoxList);
    r.nodeRef("boatManLayer", boatManLayer);
    r.nodeRef("boatManUpLayer", boatManUpLayer);
    r.nodeRef("boatAniPos", boatAniPos);
    r.nodeRef("boadRoot", boadRoot);
}

void Pre_Boat::awake() {
    wv::show(bar, false);
    showCurrentSkin();
    world_ui::onClick(node().handle(), [] {
        world_hooks::sound("playButton");
        if (auto& open = WorldHooks::instance().openBoatPanel) open();
    });
    // The connections are stored in the component, so they last as long as it does. A skin list
    // change refreshes the cached bonuses even in mid-route, and the three level events share one
    // effect.
    whileAlive_.push_back(Events::Changed_currentSkin.connect(this, &Pre_Boat::showCurrentSkin));
    whileAlive_.push_back(Events::Changed_skinList.connect(this, &Pre_Boat::readSkinBonuses));
    whileAlive_.push_back(Events::Changed_boatmannum.connect(this, &Pre_Boat::onLevelUpEvent));
    whileAlive_.push_back(Events::Changed_boatSpeed.connect(this, &Pre_Boat::onLevelUpEvent));
    whileAlive_.push_back(Events::Changed_boatmanSpeed.connect(this, &Pre_Boat::onLevelUpEvent));
}

// Skins are matched by child name, "skin_" plus the number of the shown skin. Without a matching
// child every skin ends up hidden.
void Pre_Boat::showCurrentSkin() {
    auto* skins = skinList.get();
    if (!skins) return;
    std::string wanted = "skin_" + std::to_string(world_text::shownSkin());
    for (std::size_t i = 0; i < skins->childCount(); ++i)
        skins->child(i)->setActive(skins->child(i)->name() == wanted);
}

// Copies the skin bonuses into fields, which sail, boatmanLimit and the boatmen read instead of
// asking BuffData each frame. startSailing refreshes them for every trip.
void Pre_Boat::readSkinBonuses() {
    boatSpeedAddScale = BuffData::getBoatBuffValue_BoatSpeed();
    boatmanSpeedAddScale = BuffData::getBoatBuffValue_BoatmanSpeed();
    boxPriceAddScale = BuffData::getBoatBuffValue_BoxPrice();
    boatCdAddScale = BuffData::getBoatBuffValue_BoatCd();
    boatmanAddNum = BuffData::getBoatBuffValue_BoatmanNum();
}

// Plays only while the stop index is -1 or 0, so a boat further along the route shows nothing. The
// reference to the running effect doubles as a lock: several level-ups within one second show a
// single effect.
void Pre_Boat::onLevelUpEvent() {
    if (boatLevelUpAni || (currentStopIslandIdx != -1 && currentStopIslandIdx != 0)) return;
    auto* at = boatAniPos ? boatAniPos.get() : &node();
    boatLevelUpAni = wv::instantiate(WorldRegistry::templatePath("Pre_bootup"), *at);
    if (!boatLevelUpAni) return;
    // The boat may be gone when the delay ends, so the callback holds a handle and checks it
    // instead of capturing `this`.
    auto self = handleAs(this);
    wt::delay(node(), 1.f, [self] {
        auto* b = self.get();
        if (!b) return;
        if (auto* fx = b->boatLevelUpAni.get()) fx->destroy();
        b->boatLevelUpAni.reset();
    });
}

void Pre_Boat::hide() {
    node().setActive(false);
}

// positionY holds the turn angle about the y axis, not a coordinate.
void Pre_Boat::setBoadFace(float angle) {
    positionY = angle;
    if (auto* root = boadRoot.get()) root->rect().eulerAngles = {0, angle, 0};
}

void Pre_Boat::setBarColor(engine::Color c) {
    wv::setColor(imgBar, c);
}

// A missing level row counts as 0, which leaves only the boatmen added by skins.
int Pre_Boat::boatmanLimit() const {
    const auto* row = ConfigExt::getBoatmanNumLv(Data::gameData.boatmanNumLv);
    return (row ? static_cast<int>(row->propertyValue) : 0) + boatmanAddNum;
}

int Pre_Boat::boatIndex() const {
    const auto& list = Data::runTimeData.boatList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Route

void Pre_Boat::startSailing() {
    // While the guide holds the boats, or with no route loaded, the call leaves the boat's state
    // untouched.
    if (GuideStep::holdsBoats(WorldData::guide())) return;
    const auto& rt = Data::runTimeData;
    if (rt.boatPositionList.empty()) return;
    state = BoatState::Moving;
    node().setActive(true);
    wv::show(aniMove, true);
    wv::show(bar, false);
    node().setLocalPosition(rt.boatPositionList[0]);
    // Rotations are indexed by the same waypoint number as positions, here and in sail, so the two
    // lists must be equally long.
    setBoadFace(rt.boatRotationList[0]);
    currentStopIslandIdx = -1;
    currentRoadIndex = 0;
    timeLessSounded = false;
    // Hides the boxes left showing from the previous trip; onBoatManPutBox turns them on again one
    // stop at a time.
    if (auto* groups = islandBoxList.get())
        for (std::size_t g = 0; g < groups->childCount(); ++g)
            for (std::size_t k = 0; k < groups->child(g)->childCount(); ++k)
                groups->child(g)->child(k)->setActive(false);
    Events::trig_Changed_boatState();
    readSkinBonuses();
}

void Pre_Boat::update(float dt) {
    if (state != BoatState::Moving) return;
    if (stopLessTm <= 0)
        sail(dt);
    else
        atStop(dt);
}

void Pre_Boat::sail(float dt) {
    const auto& rt = Data::runTimeData;
    // A segment needs a waypoint after the current one; without it the trip is over.
    if (currentRoadIndex + 1 >= static_cast<int>(rt.boatPositionList.size())) {
        onEndPosition();
        return;
    }
    // Undoes the red bar and the swapped alarm pictures that atStop sets in the last seconds of a
    // stop.
    setBarColor({0, 1, 0, 1});
    wv::show(imgalarm, true);
    wv::show(naozhong, false);
    if (auto& sound = WorldHooks::instance().playChuanzhidaojishi) sound(false);
    float a = 1;
    if (rt.isBoatPowSpeeding) {
        a = 1 + Config::Const::data().boatSpeedUpScale;
        wv::show(aniMove, false);
        wv::show(aniRun, true);
    } else {
        wv::show(aniRun, false);
        wv::show(aniMove, true);
    }
    // Bonuses add up before they multiply the speed: with a boost of 1 and a skin bonus of 0.5 the
    // factor is 1 + 1 + 0.5 = 2.5, not 3.
    float step = (a + boatSpeedAddScale) * dt * rt.boatMoveSpeed;
    if (WorldData::guide() < GuideStep::kMainFinished) step *= 2;  // the tutorial sails faster
    const auto u = static_cast<std::size_t>(currentRoadIndex);
    const engine::Vec3 from = rt.boatPositionList[u];
    const engine::Vec3 to = rt.boatPositionList[u + 1];
    node().setLocalPosition(world_math::moveTowards(node().localPosition(), to, step));
    float segment = world_math::distance(from, to);
    float done = world_math::distance(from, node().localPosition());
    // The share of the segment already covered mixes the two waypoint angles linearly: halfway
    // from 0 to 90 the boat faces 45. Two waypoints at the same place would divide by zero, so
    // they count as fully covered.
    float t = segment > 0 ? done / segment : 1.f;
    setBoadFace(rt.boatRotationList[u] + t * (rt.boatRotationList[u + 1] - rt.boatRotationList[u]));
    // The exact comparison relies on moveTowards landing on the target itself when the step
    // reaches it. Whatever remains of the step is dropped, so at most one waypoint is passed per
    // frame.
    if (node().localPosition() == to) {
        ++currentRoadIndex;
        const auto idx = static_cast<std::size_t>(currentRoadIndex);
        bool isStop = idx < rt.boatStopList.size() && !rt.boatStopList[idx].empty();
        if (isStop)
            arriveStopPoint();
        else if (idx + 1 == rt.boatPositionList.size() ||
                 node().localPosition().y > WorldRegistry::worldHeight() + WorldLayout::kRouteEndPastWorldTop)
            onEndPosition();
    }
}

void Pre_Boat::arriveStopPoint() {
    // A slot without an entry counts as free, so clearing the table frees every slot for the new
    // stop.
    boatmanPosFreeDic.clear();
    // At the wharf there is no stop time: the boat tries to leave at once and waits only if the
    // first island's stop is taken.
    if (currentStopIslandIdx < 0) {
        wv::show(aniMove, false);
        wv::show(aniRun, false);
        currentIsland.reset();
        startFromIsland();
    } else if (Pre_Island* island = WorldRegistry::island(currentStopIslandIdx); island && island->isOpen()) {
        stopLessTm = Config::Const::data().boatStopIslandTm;
        wv::show(bar, true);
        currentIsland = island->handleAs(island);
        wv::show(aniMove, false);
        wv::show(aniRun, false);
    } else {
        // A closed or absent island is passed without stopping. The index still moves on, so that
        // the next stop waypoint is matched with the next island.
        stopLessTm = 0;
        ++currentStopIslandIdx;
    }
    currentIslandBoxNum = 0;
    if (WorldData::guide() == GuideStep::kFirstBoat) Events::trig_BoatArriveIsland();
}

void Pre_Boat::atStop(float dt) {
    const auto& cst = Config::Const::data();
    stopLessTm -= dt;
    Pre_Island* stopIsland =
        currentStopIslandIdx >= 0 ? WorldRegistry::island(currentStopIslandIdx) : nullptr;
    // The bar and its text are refreshed only in view. The fill is the share of time left: 5 of 20
    // seconds gives 0.25.
    if (stopIsland && stopIsland->inView) {
        wv::setFill(imgBar, cst.boatStopIslandTm > 0 ? stopLessTm / cst.boatStopIslandTm : 0.f);
        wv::setText(txtTm, std::to_string(static_cast<long long>(std::round(stopLessTm))) + "s");
    }
    if (stopLessTm <= 0) {
        startFromIsland();
        return;
    }
    Pre_Island* island = currentIsland.get();
    if (!island || !island->isOpen()) return;
    // One timer paces both halves of the stop: each time it runs out, the boat either sends one
    // boatman or, near departure, hurries all those who are out.
    boatmanGoLessTm -= dt;
    if (boatmanGoLessTm > 0) return;
    boatmanGoLessTm = cst.boatmanGoInteval;
    if (stopLessTm <= cst.boatmanGoLastLessTm) {
        if (!timeLessSounded) {
            timeLessSounded = true;
            if (FocusView::islandIdx() == island->id)
                if (auto& sound = WorldHooks::instance().playChuanzhidaojishi) sound(true);
        }
        setBarColor({1, 0, 0, 1});
        wv::show(imgalarm, false);
        wv::show(naozhong, true);
        auto men = workingBoatmanList;  // a boatman may finish inside timeLess
        for (auto& m : men)
            if (auto* man = m.get()) man->timeLess(stopLessTm);
    } else if (boatmanLimit() > static_cast<int>(workingBoatmanList.size())) {
        boatmanGo();
    }
}

void Pre_Boat::boatmanGo() {
    // Slot 0 is where every boatman starts, so a new one must wait until the previous one has
    // stepped off it.
    if (!isBoatmanPosFree(0)) return;
    Pre_Island* island = currentIsland.get();
    if (!island) return;
    engine::Node* parent = boatManLayer ? boatManLayer.get() : &node();
    auto made = wv::instantiate(WorldRegistry::templatePath("Pre_Boatman"), *parent);
    auto* man = made ? made->getComponent<Pre_Boatman>() : nullptr;
    if (!man) {
        if (made) made->destroy();
        return;
    }
    // Listed before startWork, so the boatman already counts towards boatmanLimit when the work
    // begins.
    workingBoatmanList.push_back(man->handleAs(man));
    man->startWork(*this, *island);
    setBoatmanPosBusy(0);
}

// Called by a boatman as he ends, possibly from within atStop's hurry loop. The list's size is
// compared with boatmanLimit, so an entry left behind would block a replacement.
void Pre_Boat::boatmanFinishWork(Pre_Boatman& man) {
    auto it = std::find(workingBoatmanList.begin(), workingBoatmanList.end(), man.handleAs(&man));
    if (it != workingBoatmanList.end()) workingBoatmanList.erase(it);
}

void Pre_Boat::startFromIsland() {
    timeLessSounded = false;
    wv::show(bar, false);
    for (Pre_Boat* other : BoatSailingManager::boats()) {
        if (other == this) continue;
        // The index covers both sailing to a stop and standing at it. A boat at stop 2 therefore
        // waits while another is under way to stop 3 or lying there.
        if (other->state == BoatState::Moving && other->currentStopIslandIdx == currentStopIslandIdx + 1) {
            stopLessTm = 1;  // the next berth is taken: wait a second and look again
            return;
        }
    }
    wv::show(aniMove, true);
    // Cleared only once the way is free, so a boat that has to wait keeps its island.
    currentIsland.reset();
    bool leavingWharf = currentStopIslandIdx == -1;
    ++currentStopIslandIdx;
    if (leavingWharf) Events::trig_Changed_boatState();
}

void Pre_Boat::onBoatManPutBox() {
    int n = currentIslandBoxNum;
    currentIslandBoxNum = n + 1;
    int rate = std::max(1, Config::Const::data().boatBoxShowRate);
    auto* groups = islandBoxList.get();
    if (!groups || currentStopIslandIdx < 0 || currentStopIslandIdx >= static_cast<int>(groups->childCount()))
        return;
    engine::Node* group = groups->child(static_cast<std::size_t>(currentStopIslandIdx));
    // One more box shows for every `rate` deliveries, starting with the first: at a rate of 5,
    // deliveries 1 to 5 show one box and the 6th shows two. The rate is held at 1 or more to keep
    // the division valid.
    std::size_t showCount = static_cast<std::size_t>(n / rate + 1);
    for (std::size_t k = 0; k < group->childCount() && k < showCount; ++k) group->child(k)->setActive(true);
}

void Pre_Boat::onEndPosition() {
    state = BoatState::Cd;
    Events::trig_Changed_boatState();
    // update does nothing in the Cd state, so this class only sets the cooldown and does not count
    // it down.
    cd = static_cast<float>(Config::Const::data().boatCdTime);
    hide();
}

// ---------------------------------------------------------------------------------------------
// Boatman slots and routes

bool Pre_Boat::isBoatmanPosFree(int idx) const {
    auto it = boatmanPosFreeDic.find(idx);
    return it == boatmanPosFreeDic.end() || it->second;
}
void Pre_Boat::setBoatmanPosBusy(int idx) {
    boatmanPosFreeDic[idx] = false;
}
void Pre_Boat::setBoatmanPosFree(int idx) {
    boatmanPosFreeDic[idx] = true;
}

// Builds the list once per stop and then serves it from the cache, an empty one included. The
// returned reference stays valid when other stops are added, because a std::map does not move its
// elements.
const std::vector<BoatmanActionItem>& Pre_Boat::getIslandBoatmanActionList(int islandIdx) {
    auto found = islandBoatmanPosDic.find(islandIdx);
    if (found != islandBoatmanPosDic.end()) return found->second;
    auto& items = islandBoatmanPosDic[islandIdx];
    Pre_Island* island = WorldRegistry::island(islandIdx);
    engine::Node* holder = WorldRegistry::boatmanPosHolder();
    engine::Node* group = island && holder ? holder->find("island_" + std::to_string(island->id)) : nullptr;
    if (!group) return items;
    for (std::size_t i = 0; i < group->childCount(); ++i) {
        engine::Node* markerNode = group->child(i);
        auto* marker = markerNode->getComponent<Pre_PosBoatman>();
        BoatmanActionItem item;
        engine::Node* layer = marker ? marker->layer.get() : nullptr;
        // A marker with no layer of its own, or with the common holder as its layer, is placed on
        // the boat's boatman layer.
        if (!layer || layer == holder) layer = boatManLayer ? boatManLayer.get() : &node();
        item.layer = layer->handle();
        // Stored in the layer's own space. For a layer on the boat the result depends on where the
        // boat lies, so the list has to be built while it stands at this stop, as it does when
        // startWork asks for it.
        item.pos = layer->worldToLocal(markerNode->worldPosition());
        item.action = marker ? marker->action : BoatmanAction::MoveFront;
        // The node's name marks the delivery point, and child order is walking order, so the last
        // child is the end of the route.
        item.isPut = markerNode->name().find("_put") != std::string::npos;
        item.isEnd = i + 1 == group->childCount();
        items.push_back(item);
    }
    return items;
}
