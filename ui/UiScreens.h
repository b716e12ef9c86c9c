#pragma once

namespace engine {
class Node;
}

/// Puts the screens over the world into a loaded main scene, in draw order: the home overlay
/// under the panel layer, then the tutorial layer, the tips layer and the effect layer above it.
/// Each is a template (templates/ui/...), so the world's scene file stays the world's own. The
/// panel layer gets its pointer catcher. Returns false (logged) when a template cannot be made.
bool buildScreens(engine::Node& root);
