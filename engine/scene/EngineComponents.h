#pragma once

namespace engine {

class ComponentRegistry;

/// Adds the engine's own components (Image, Text, Button, ScrollRect, RectClip) to a registry.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
