#pragma once

namespace engine {
class ComponentRegistry;
}

/// The level editor's screen components, for a scene that shows the editor.
void registerEditorComponents(engine::ComponentRegistry& registry);
