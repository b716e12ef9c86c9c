#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "world/WorldTypes.h"

namespace world_math {
/// Moves `from` towards `to` by at most `step`, landing exactly on `to` once within reach
/// (the walkers test arrival by exact equality).
inline engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 to, float step) {
    engine::Vec3 d = to - from;
    float len = d.length();
    if (len <= step || len == 0) return to;
    return from + d * (step / len);
}
inline engine::Vec2 moveTowards(engine::Vec2 from, engine::Vec2 to, float step) {
    engine::Vec2 d = to - from;
    float len = d.length();
    if (len <= step || len == 0) return to;
    return from + d * (step / len);
}
inline float distance(engine::Vec3 a, engine::Vec3 b) {
    return (b - a).length();
}
inline float distance(engine::Vec2 a, engine::Vec2 b) {
    return (b - a).length();
}
}  // namespace world_math

namespace world_route {
/// A worker route point from a marker node: its local position, and the layer and face of its
/// `Pre_PosWorker` marker when it has one.
RoadPos pointFromMarker(const engine::Node& marker);
}  // namespace world_route
