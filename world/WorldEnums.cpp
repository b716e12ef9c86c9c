/*
 * Translates the action and face names found in scene files into enum values by exact,
 * case-sensitive match, and maps a boatman's action to its return action. A name that matches
 * nothing yields an empty optional, leaving the fallback to the caller.
 */
#include "world/WorldEnums.h"

#include <array>
#include <utility>

std::optional<WorkerMoveFace> parseWorkerMoveFace(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, WorkerMoveFace>, 4> kFaces{{
        {"Front", WorkerMoveFace::Front},
        {"Back", WorkerMoveFace::Back},
        {"Left", WorkerMoveFace::Left},
        {"Right", WorkerMoveFace::Right},
    }};
    for (auto& [n, v] : kFaces)
        if (n == name) return v;
    return std::nullopt;
}

std::optional<BoatmanAction> parseBoatmanAction(std::string_view name) {
    // A name's index is cast straight to the enum, so this order must follow BoatmanAction's
    // values from 0: "TakeBack", at index 4, becomes the action with value 4.
    static constexpr std::array<std::string_view, 16> kNames{
        "MoveFront",     "MoveBack",     "MoveLeft",     "MoveRight",     "TakeBack", "TakeRight",
        "MoveFront_Box", "MoveBack_Box", "MoveLeft_Box", "MoveRight_Box", "RunFront", "RunBack",
        "RunLeft",       "RunRight",     "IdleBack",     "IdleRight"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<BoatmanAction>(i);
    return std::nullopt;
}

BoatmanAction oppositeBoatmanAction(BoatmanAction action) {
    switch (action) {
        case BoatmanAction::MoveBack:
            return BoatmanAction::MoveFront;
        case BoatmanAction::MoveFront:
            return BoatmanAction::MoveBack;
        case BoatmanAction::MoveLeft:
            return BoatmanAction::MoveRight;
        case BoatmanAction::MoveRight:
            return BoatmanAction::MoveLeft;
        // Taking turns into a plain move, so applying the function twice doesn't restore it:
        // TakeBack gives MoveFront, which gives MoveBack.
        case BoatmanAction::TakeBack:
            return BoatmanAction::MoveFront;
        case BoatmanAction::TakeRight:
            return BoatmanAction::MoveLeft;
        default:
            return action;
    }
}
