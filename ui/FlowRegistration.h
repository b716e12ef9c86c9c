#pragma once

namespace engine {
class ComponentRegistry;
}
class SceneGameIndex;

/// The tutorial's, tasks' and level-up screens' components, for the scene loader.
void registerFlowComponents(engine::ComponentRegistry& registry);
/// The tutorial boot step and the hooks the world and the data layer call into these screens.
void installFlowBootSteps(SceneGameIndex& index);
/// Back to a fresh start of these screens' statics (a new game in one process, tests).
void resetFlowState();
