#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

/// Run-time state of the boats and the running program; created by the boat boot step, never saved.
struct RunTimeData {
    std::vector<engine::Vec3> boatPositionList;
    std::vector<float> boatRotationList;
    /// One entry per route point: empty for an ordinary point, the boatman positions for a stop.
    std::vector<std::vector<engine::Vec3>> boatStopList;
    /// Every boat behaviour that exists; the world layer knows their concrete type.
    std::vector<engine::WeakRef<engine::Component>> boatList;
    float boatMoveSpeed = 0;
    float boatPow = 0;
    bool isBoatPowSpeeding = false;
    float gameTm = 0;
};
