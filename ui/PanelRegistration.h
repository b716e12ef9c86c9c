#pragma once

namespace engine {
class ComponentRegistry;
}

/// Registers the island, overview, fleet, skin and hero panels' component types.
void registerPanelComponents(engine::ComponentRegistry& registry);
