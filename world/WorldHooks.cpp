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

void world_hooks::count(const std::string& counter) {
    if (auto& c = WorldHooks::instance().count) c(counter);
}

WorldStats& WorldStats::instance() {
    static WorldStats stats;
    return stats;
}

void WorldStats::reset() {
    instance() = WorldStats{};
}
