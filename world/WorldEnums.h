#pragma once

#include <optional>
#include <string_view>

#include "data/DataEnums.h"

// Scene files name faces and boatman actions by their member names.
std::optional<WorkerMoveFace> parseWorkerMoveFace(std::string_view name);
std::optional<BoatmanAction> parseBoatmanAction(std::string_view name);
/// The action a boatman turning back plays instead (other actions stay as they are).
BoatmanAction oppositeBoatmanAction(BoatmanAction action);
