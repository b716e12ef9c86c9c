/*
 * Loads the box view's nodes and the shared art names from scene data, and switches the box
 * between its empty and full look.
 */
#include "engine/core/SceneReader.h"
#include "framework/StrHelper.h"
#include "world/Pre_Box.h"
#include "world/Pre_Res.h"
#include "world/WorldAccess.h"

void Pre_Box::read(const engine::SceneReader& r) {
    r.nodeRef("emptyBox", emptyBox);
    r.nodeRef("fullBox", fullBox);
    r.nodeRef("Stall", Stall);
    r.nodeRef("txtSum", txtSum);
    r.nodeRef("txtBg", txtBg);
}

void Pre_Box::showBox(std::size_t entries, double sum) {
    // The look follows the entry count, so an entry worth 0 still shows a full box.
    wv::show(emptyBox, entries == 0);
    wv::show(fullBox, entries > 0);
    wv::setText(txtSum, StrHelper::num2str_7(sum));
}

void Pre_Res::read(const engine::SceneReader& r) {
    btnGrey = r.getString("btnGrey");
    clock = r.getString("clock");
    worker = r.getString("worker");
    box = r.getString("box");
    grayBtn = r.getString("grayBtn");
    islandCoin = r.getString("islandCoin");
    islandVideo = r.getString("islandVideo");
    manHitNumIcon = r.getString("manHitNumIcon");
}

void Pre_Res::awake() {
    instance_ = handleAs(this);
}
// Clears the shared reference only when it still points here, so a later instance that registered
// in awake stays reachable.
void Pre_Res::onDestroy() {
    if (instance_.get() == this) instance_.reset();
}
Pre_Res* Pre_Res::instance() {
    return instance_.get();
}
