#pragma once

namespace engine {
class ComponentRegistry;
}

/// Adds the configuration layer's scene components (LanguageText, LanguageImage).
void registerConfigComponents(engine::ComponentRegistry& registry);
