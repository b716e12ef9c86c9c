/*
 * Holds one process-wide WorldHooks and one WorldStats, each built on first use and emptied by
 * assigning a fresh value over the same object.
 */
#include "world/WorldHooks.h"

#include "world/WorldStats.h"

WorldHooks& WorldHooks::instance() {
    static WorldHooks hooks;
    return hooks;
}

void WorldHooks::reset() {
    instance() = WorldHooks{};
}

void world_hooks::sound(const std::string& name) {
    if (auto& play = WorldHooks::instance().playSound) play(name);
}

WorldStats& WorldStats::instance() {
    static WorldStats stats;
    return stats;
}

void WorldStats::reset() {
    instance() = WorldStats{};
}
