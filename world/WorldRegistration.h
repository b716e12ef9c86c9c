#pragma once

namespace engine {
class ComponentRegistry;
}
class SceneGameIndex;

/// Registers every world component type with the scene loader's registry.
void registerWorldComponents(engine::ComponentRegistry& registry);

/// Installs the world's boot steps (InitIsland, InitBoat, InitWharf, CheckOffline), the boat
/// dispatcher as InitBoat's completion, the scroll in-view hook, the boat-number listener's boat
/// factory and the opened-island count of the world height table.
void installWorldBootSteps(SceneGameIndex& index);

/// Forgets the world's static state (dispatcher, hooks): a fresh start within one process.
void resetWorldState();
