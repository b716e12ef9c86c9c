#pragma once

#include <functional>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
class SceneGameIndex;

/// Makes the panel layer's behaviours known to the scene loader.
void registerUiComponents(engine::ComponentRegistry& registry);
/// Installs what the layers below ask of the panels (tips, adverts, the price widget) before the
/// boot runs. `templateExists` tells whether a panel's template is shipped, so buttons whose
/// panels are not built yet do nothing instead of failing.
void installUiBoot(SceneGameIndex& index, std::function<bool(std::string_view path)> templateExists);
/// Back to a fresh start of the panel layer's statics (tests, a new game in one process).
void resetUiState();
