/*
 * Turns the JSON text of an animator controller into an AnimatorController, or into a list of
 * problems. A Parser walks the document from states down to tracks, keys and events, and notes
 * problems with their place instead of stopping at the first. Names of target states are checked
 * last, when the states are known. A controller is handed out only with an empty error list, so
 * the animator can rely on sorted keys and events, times within the clip and existing targets.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

struct PropertyName {
    std::string_view name;
    AnimProperty property;
};
// Adding a property also means extending keyValue, the list of names in the error text of track,
// and the switch in Animator::applyTrack.
constexpr PropertyName kProperties[] = {
    {"pos", AnimProperty::Position},  {"rot", AnimProperty::Rotation}, {"scale", AnimProperty::Scale},
    {"color", AnimProperty::Color},   {"alpha", AnimProperty::Alpha},  {"sprite", AnimProperty::Sprite},
    {"active", AnimProperty::Active},
};

// Turns hex digits into 0..1: 80 becomes 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. Both
// letter cases are accepted and any other character gives nullopt. The caller passes two digits at
// a time, which keeps the result at or below 1.
std::optional<float> parseHexByte(std::string_view hex) {
    int value = 0;
    for (char ch : hex) {
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<float>(value) / 255.f;
}

/// Reads one controller file, collecting every problem with its place in the file.
class Parser {
  public:
    explicit Parser(std::string_view file) : file_(file) {}

    std::vector<std::string> errors;

    // Builds texts such as "worker: states.Idle: duration is missing"; an empty where stands for
    // the document itself. Parsing goes on afterwards, so the caller has to skip the bad part.
    void fail(const std::string& where, const std::string& problem) {
        errors.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    // The caller must have made sure that this is a JSON object, since it.key() throws on other
    // types. A misspelt member, such as transition for transitions, would otherwise be ignored
    // silently; here it makes parse reject the file.
    void checkMembers(const json& object, const std::string& where,
                      std::initializer_list<std::string_view> known) {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                fail(where, "unknown member \"" + it.key() + "\"");
    }

    // A missing optional member gives nullopt without an error, while a wrong type is an error
    // whether or not the member is required. Callers can therefore skip on nullopt without
    // reporting it again.
    std::optional<float> number(const json& object, const char* key, const std::string& where,
                                bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(where, std::string(key) + " is missing");
            return std::nullopt;
        }
        if (!it->is_number()) {
            fail(where, std::string(key) + " must be a number");
            return std::nullopt;
        }
        return it->get<float>();
    }

    std::optional<std::string> text(const json& object, const char* key, const std::string& where,
                                    bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(where, std::string(key) + " is missing");
            return std::nullopt;
        }
        if (!it->is_string()) {
            fail(where, std::string(key) + " must be a string");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    bool flag(const json& object, const char* key, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_boolean()) {
            fail(where, std::string(key) + " must be true or false");
            return false;
        }
        return it->get<bool>();
    }

    // Serves both the lists of single states and anyState. Bad entries are skipped so that later
    // ones are still checked. Target names are not checked here, because a state can refer to one
    // that has not been read yet.
    std::vector<AnimTransition> transitions(const json& list, const std::string& where) {
        std::vector<AnimTransition> out;
        if (!list.is_array()) {
            fail(where, "must be an array");
            return out;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            if (!list[i].is_object()) {
                fail(at, "must be an object");
                continue;
            }
            checkMembers(list[i], at, {"trigger", "to"});
            auto trigger = text(list[i], "trigger", at, true);
            auto to = text(list[i], "to", at, true);
            if (trigger && to) out.push_back({*trigger, *to});
        }
        return out;
    }

    // Stores the value in the slots of key that Animator::applyTrack reads for this property, and
    // may raise track.components. Returns false after recording an error, and the key is then left
    // out.
    bool keyValue(const json& v, AnimTrack& track, AnimKeyframe& key, const std::string& at) {
        switch (track.property) {
            case AnimProperty::Position:
            case AnimProperty::Scale: {
                if (track.property == AnimProperty::Scale && v.is_number()) {
                    key.value = {v.get<float>(), v.get<float>(), 1, 0};
                    track.components = std::max(track.components, 2);
                    return true;
                }
                bool ok = v.is_array() && (v.size() == 2 || v.size() == 3) &&
                          std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); });
                if (!ok) {
                    fail(at, track.property == AnimProperty::Scale
                                 ? "value must be a number, [x, y] or [x, y, z]"
                                 : "value must be [x, y] or [x, y, z]");
                    return false;
                }
                for (std::size_t i = 0; i < v.size(); ++i) key.value[i] = v[i].get<float>();
                // Needed when keys are mixed: with positions [1, 2] and [3, 4, 5] the track counts
                // three components, so z is written too and a tween takes it from 0 to 5. The
                // neutral z is 0 for a position and 1 for a scale.
                if (v.size() == 2) key.value[2] = track.property == AnimProperty::Scale ? 1.f : 0.f;
                track.components = std::max(track.components, static_cast<int>(v.size()));
                return true;
            }
            case AnimProperty::Rotation:
            case AnimProperty::Alpha:
                if (!v.is_number()) {
                    fail(at, "value must be a number");
                    return false;
                }
                key.value[0] = v.get<float>();
                return true;
            case AnimProperty::Active:
                if (!v.is_boolean()) {
                    fail(at, "value must be true or false");
                    return false;
                }
                key.value[0] = v.get<bool>() ? 1.f : 0.f;
                return true;
            case AnimProperty::Sprite:
                if (!v.is_string()) {
                    fail(at, "value must be a sprite path string");
                    return false;
                }
                key.sprite = v.get<std::string>();
                return true;
            case AnimProperty::Color:
                return color(v, key, at);
        }
        return false;
    }

    bool color(const json& v, AnimKeyframe& key, const std::string& at) {
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            // The length test comes first so that s[0] and the substr calls stay in range. #ff8000
            // gives r 1, g about 0.502 and b 0, with alpha 1 because there is no fourth pair. A
            // string that fails a test drops through to the shared error at the end.
            if (s.size() == 7 || s.size() == 9) {
                if (s[0] == '#') {
                    auto r = parseHexByte(std::string_view(s).substr(1, 2));
                    auto g = parseHexByte(std::string_view(s).substr(3, 2));
                    auto b = parseHexByte(std::string_view(s).substr(5, 2));
                    auto a = s.size() == 9 ? parseHexByte(std::string_view(s).substr(7, 2))
                                           : std::optional<float>(1.f);
                    if (r && g && b && a) {
                        key.value = {*r, *g, *b, *a};
                        return true;
                    }
                }
            }
        } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
                   std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); })) {
            key.value = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                         v.size() == 4 ? v[3].get<float>() : 1.f};
            return true;
        }
        fail(at, "value must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] with 0..1 numbers");
        return false;
    }

    // Expects state.duration to be set, as key times are checked against it. A problem with the
    // track as a whole returns without adding it; a bad key is skipped and the rest are still
    // checked.
    void track(const json& t, AnimState& state, const std::string& where) {
        if (!t.is_object()) {
            fail(where, "must be an object");
            return;
        }
        checkMembers(t, where, {"path", "property", "step", "keys"});
        AnimTrack track;
        track.path = text(t, "path", where, false).value_or("");
        auto property = text(t, "property", where, true);
        if (!property) return;
        auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                  [&](const PropertyName& p) { return p.name == *property; });
        if (found == std::end(kProperties)) {
            fail(where, "property \"" + *property +
                            "\" must be one of pos, rot, scale, color, alpha, sprite, active");
            return;
        }
        track.property = found->property;
        // Paths and on/off values can't be blended, so these two properties are step tracks
        // whatever the file says. flag comes first in the chain so that a step member of the wrong
        // type is reported for them as well.
        track.step = flag(t, "step", where) || track.property == AnimProperty::Sprite ||
                     track.property == AnimProperty::Active;
        auto keys = t.find("keys");
        if (keys == t.end() || !keys->is_array() || keys->empty()) {
            fail(where, "keys must be a non-empty array");
            return;
        }
        for (std::size_t i = 0; i < keys->size(); ++i) {
            std::string at = where + ".keys[" + std::to_string(i) + "]";
            const json& k = (*keys)[i];
            if (!k.is_object()) {
                fail(at, "must be an object {\"time\", \"value\"}");
                continue;
            }
            checkMembers(k, at, {"time", "value"});
            AnimKeyframe key;
            auto time = number(k, "time", at, true);
            if (!time) continue;
            if (*time < 0 || *time > state.duration) {
                fail(at, "time " + json(*time).dump() + " is outside the clip (0.." +
                             json(state.duration).dump() + ")");
                continue;
            }
            // Equal times are allowed and make a jump: with tweened keys at 0, 1 and 1, the value
            // moves towards the second key and switches to the third at time 1. The comparison is
            // with the last accepted key, so a rejected one does not affect it.
            if (!track.keys.empty() && *time < track.keys.back().time) {
                fail(at, "keys must be in time order");
                continue;
            }
            key.time = *time;
            auto value = k.find("value");
            if (value == k.end()) {
                fail(at, "value is missing");
                continue;
            }
            if (keyValue(*value, track, key, at)) track.keys.push_back(std::move(key));
        }
        state.tracks.push_back(std::move(track));
    }

    void events(const json& list, AnimState& state, const std::string& where) {
        if (!list.is_array()) {
            fail(where, "must be an array");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            if (!list[i].is_object()) {
                fail(at, "must be an object {\"time\", \"name\"}");
                continue;
            }
            checkMembers(list[i], at, {"time", "name"});
            auto time = number(list[i], "time", at, true);
            auto name = text(list[i], "name", at, true);
            if (!time || !name) continue;
            if (name->empty()) {
                fail(at, "name must not be empty");
                continue;
            }
            if (*time < 0 || *time > state.duration) {
                fail(at, "time " + json(*time).dump() + " is outside the clip (0.." +
                             json(state.duration).dump() + ")");
                continue;
            }
            state.events.push_back({*time, *name});
        }
        // Events may be listed in any order, but fireEvents and hasEventBetween need them sorted.
        // A stable sort keeps file order among events at the same time, and that is the order they
        // fire in.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }

    void state(const std::string& name, const json& s, AnimatorController& out) {
        std::string where = "states." + name;
        if (!s.is_object()) {
            fail(where, "must be an object");
            return;
        }
        checkMembers(s, where, {"duration", "loop", "tracks", "events", "transitions", "next"});
        AnimState state;
        state.name = name;
        // Read before tracks and events, which use it as their upper limit. Without a usable
        // duration the rest of the state is not checked.
        auto duration = number(s, "duration", where, true);
        if (!duration) return;
        if (*duration < 0) {
            fail(where, "duration must not be negative");
            return;
        }
        state.duration = *duration;
        state.loop = flag(s, "loop", where);
        // With a zero duration, a pass of the loop in Animator::advance would end where it began
        // and use up no time. There is no return here, so the tracks and events below are still
        // checked.
        if (state.loop && state.duration <= 0) fail(where, "a looping clip needs a duration above 0");
        if (auto t = s.find("tracks"); t != s.end()) {
            if (!t->is_array())
                fail(where + ".tracks", "must be an array");
            else
                for (std::size_t i = 0; i < t->size(); ++i)
                    track((*t)[i], state, where + ".tracks[" + std::to_string(i) + "]");
        }
        if (auto e = s.find("events"); e != s.end()) events(*e, state, where + ".events");
        if (auto tr = s.find("transitions"); tr != s.end())
            state.transitions = transitions(*tr, where + ".transitions");
        state.next = text(s, "next", where, false).value_or("");
        out.states.push_back(std::move(state));
    }

    // Needs the complete list of states, which lets the file name them in any order.
    // Animator::advance relies on this check for next. An empty default or next is allowed and
    // means none.
    void checkTargets(const AnimatorController& c) {
        auto exists = [&](const std::string& n) { return c.find(n) != nullptr; };
        if (!c.defaultState.empty() && !exists(c.defaultState))
            fail("default", "names no state \"" + c.defaultState + "\"");
        for (std::size_t i = 0; i < c.anyState.size(); ++i)
            if (!exists(c.anyState[i].to))
                fail("anyState[" + std::to_string(i) + "].to", "names no state \"" + c.anyState[i].to + "\"");
        for (const AnimState& s : c.states) {
            if (!s.next.empty() && !exists(s.next))
                fail("states." + s.name + ".next", "names no state \"" + s.next + "\"");
            for (std::size_t i = 0; i < s.transitions.size(); ++i)
                if (!exists(s.transitions[i].to))
                    fail("states." + s.name + ".transitions[" + std::to_string(i) + "].to",
                         "names no state \"" + s.transitions[i].to + "\"");
        }
    }

  private:
    std::string file_;
};

}  // namespace

// Compares names exactly, in list order, and gives null without a match. The pointer goes into
// states, so it holds only while the controller lives and the vector is unchanged; Animator keeps
// a shared_ptr for that.
const AnimState* AnimatorController::find(std::string_view state) const {
    for (const AnimState& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

AnimatorController::ParseResult AnimatorController::parse(std::string_view text, std::string_view file) {
    Parser parser(file);
    // The false turns off exceptions: bad JSON comes back as a discarded value, which must be
    // tested before doc is used.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        parser.fail("", "not valid JSON");
        return {nullptr, parser.errors};
    }
    if (!doc.is_object()) {
        parser.fail("", "the file must hold one JSON object");
        return {nullptr, parser.errors};
    }
    parser.checkMembers(doc, "", {"default", "anyState", "states"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::string(file);
    controller->defaultState = parser.text(doc, "default", "", false).value_or("");
    auto states = doc.find("states");
    if (states == doc.end() || !states->is_object() || states->empty()) {
        parser.fail("states", "must be an object with at least one state");
    } else {
        for (auto it = states->begin(); it != states->end(); ++it)
            parser.state(it.key(), it.value(), *controller);
    }
    if (auto any = doc.find("anyState"); any != doc.end())
        controller->anyState = parser.transitions(*any, "anyState");
    // Left out after earlier errors, since a state that failed to parse is not in the list and
    // references to it would be reported as missing too.
    if (parser.errors.empty()) parser.checkTargets(*controller);
    if (!parser.errors.empty()) return {nullptr, parser.errors};
    return {std::move(controller), {}};
}

}  // namespace engine
