#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// One point of a worker's route, in the island's shared local frame.
struct RoadPos {
    engine::Vec3 localPos;
    WorkerMoveFace face = WorkerMoveFace::Back;
    engine::WeakRef<engine::Node> layer;  // draw-order parent from this point on
    bool isHit = false;
    bool isPut = false;
    bool isEnd = false;
};

/// A place beside a tree where one worker knocks fruit down, with its whole route.
struct HitPos {
    bool isEmpty = true;
    std::vector<RoadPos> path;
};

/// One point of a boatman's route, in `layer`'s local frame.
struct BoatmanActionItem {
    BoatmanAction action = BoatmanAction::MoveFront;
    engine::WeakRef<engine::Node> layer;
    engine::Vec2 pos;
    bool isPut = false;
    bool isEnd = false;
};
