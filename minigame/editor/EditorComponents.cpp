/*
 * Adds the editor's screen and card component types to the registry it is given.
 */
#include "minigame/editor/EditorComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "minigame/editor/Pre_YanEditor.h"
#include "minigame/editor/Pre_YangEditorCard.h"

void registerEditorComponents(engine::ComponentRegistry& registry) {
    registry.add<Pre_YanEditor>();
    registry.add<Pre_YangEditorCard>();
}
