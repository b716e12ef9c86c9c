#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The node property a track drives.
enum class AnimProperty { Position, Rotation, Scale, Color, Alpha, Sprite, Active };

struct AnimKeyframe {
    float time = 0;
    std::array<float, 4> value{};  // numbers (pos x y z, scale x y z, rot, colour r g b a, alpha, active 0/1)
    std::string sprite;            // sprite tracks
};

struct AnimTrack {
    std::string path;  // child node path from the animator's node; "" is the node itself
    AnimProperty property = AnimProperty::Position;
    int components = 1;              // position and scale: 2 leaves z alone, 3 sets it
    bool step = false;               // hold each key until the next (always so for sprite and active)
    std::vector<AnimKeyframe> keys;  // in time order
};

struct AnimEvent {
    float time = 0;
    std::string name;
};

struct AnimTransition {
    std::string trigger;
    std::string to;
};

/// One state of a controller: its clip and where it goes next.
struct AnimState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // in time order
    std::vector<AnimTransition> transitions;
    std::string next;  // a non-looping clip moves on to this state when it ends; "" stays on the last frame
};

/// An animator controller file, parsed and checked. Immutable once loaded; shared by every
/// animator that uses it.
struct AnimatorController {
    std::string name;  // resource path it was loaded from
    std::string defaultState;
    std::vector<AnimState> states;
    std::vector<AnimTransition> anyState;  // triggers that work from every state

    const AnimState* find(std::string_view state) const;

    struct ParseResult {
        std::shared_ptr<const AnimatorController> controller;  // null when there are errors
        std::vector<std::string> errors;                       // "<file>: <json path>: <problem>"
    };
    /// Parses the text of a controller file; `file` names it in error messages.
    static ParseResult parse(std::string_view text, std::string_view file);
};

}  // namespace engine
