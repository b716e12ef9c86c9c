#pragma once

namespace engine {
class ComponentRegistry;
}

/// Registers every framework component type with the scene loader's registry.
void registerFrameworkComponents(engine::ComponentRegistry& registry);
