/*
 * Reads each marker's layer reference and turns its named face or action into an enum value; an
 * unknown name is reported and leaves the field unchanged.
 */
#include "engine/core/SceneReader.h"
#include "world/Pre_PosBoatman.h"
#include "world/Pre_PosWorker.h"
#include "world/WorldEnums.h"

void Pre_PosWorker::read(const engine::SceneReader& reader) {
    reader.nodeRef("layer", layer);
    // A missing key is read as "Back" and goes through the same parse as a written name.
    std::string face = reader.getString("moveFace", "Back");
    if (auto parsed = parseWorkerMoveFace(face))
        moveFace = *parsed;
    else
        reader.error("Pre_PosWorker.moveFace: unknown face \"" + face + "\"");
}

void Pre_PosBoatman::read(const engine::SceneReader& reader) {
    reader.nodeRef("layer", layer);
    std::string name = reader.getString("action", "MoveFront");
    if (auto parsed = parseBoatmanAction(name))
        action = *parsed;
    else
        reader.error("Pre_PosBoatman.action: unknown action \"" + name + "\"");
}
