/*
 * Registers the built-in component types under their kTypeName; a scene or template naming one
 * fails to load if this has not run first.
 */
#include "engine/scene/EngineComponents.h"

#include "engine/core/RectClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<ScrollRect>();
    registry.add<RectClip>();
}

}  // namespace engine
