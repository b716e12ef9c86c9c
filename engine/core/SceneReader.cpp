/*
 * Turns the members of a component's JSON settings into engine values. The getters share one path:
 * `value` notes the key as read and looks it up, then the getter checks the type and converts. A
 * missing member yields the fallback silently, whereas a wrong type is also reported through
 * `error`, so loading can carry on and gather further problems. How errors and read keys are
 * recorded is left to the derived reader.
 */
#include "engine/core/SceneReader.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// A member set to null counts as missing, so a designer can blank a value without deleting it.
const nlohmann::json* member(const nlohmann::json& settings, std::string_view key) {
    if (!settings.is_object()) return nullptr;
    auto it = settings.find(key);
    if (it == settings.end() || it->is_null()) return nullptr;
    // Points into the settings document itself, so it is valid only while that JSON lives
    // unchanged.
    return &*it;
}

// `out` needs room for `maxCount` floats. Elements the array does not supply keep what the caller
// put there, which is how optional trailing numbers get their defaults. On failure some elements
// may already be overwritten, so callers then ignore the buffer.
bool readNumbers(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHexColor(const std::string& text, Color& out) {
    // These two lengths also guarantee that the digits come in whole pairs, so the loop cannot
    // read past the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // "#ff8000" gives 255/255 = 1, (8 * 16 + 0)/255 = about 0.502, and 0; alpha keeps its 1 as
        // there is no fourth pair.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

const nlohmann::json* SceneReader::value(std::string_view key) const {
    // Noted before the lookup, so an optional key that is absent still counts as one the component
    // knows.
    noteRead(key);
    return member(settings(), key);
}

// A member set to null counts as absent, while one of the wrong type counts as present.
bool SceneReader::has(std::string_view key) const {
    return value(key) != nullptr;
}

namespace {
// Builds the "type.key" prefix of error messages, with "?" when the entry has no type text.
std::string label(const nlohmann::json& settings, std::string_view key) {
    std::string type = "?";
    if (auto it = settings.find("type"); it != settings.end() && it->is_string())
        type = it->get<std::string>();
    return type + "." + std::string(key);
}
}  // namespace

float SceneReader::getFloat(std::string_view key, float fallback) const {
    // Shares the double getter's check and error; a float fallback survives the trip through
    // double unchanged.
    return static_cast<float>(getDouble(key, fallback));
}

double SceneReader::getDouble(std::string_view key, double fallback) const {
    const auto* v = value(key);
    if (!v) return fallback;
    if (v->is_number()) return v->get<double>();
    error(label(settings(), key) + " must be a number");
    return fallback;
}

int SceneReader::getInt(std::string_view key, int fallback) const {
    const auto* v = value(key);
    if (!v) return fallback;
    if (v->is_number()) {
        double d = v->get<double>();
        // Whole values pass however they are written, so 3.0 is accepted and 3.5 is not. The range
        // is tested before the cast because converting a double outside int's range is undefined;
        // 3e9 is reported instead.
        if (d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    error(label(settings(), key) + " must be an integer");
    return fallback;
}

bool SceneReader::getBool(std::string_view key, bool fallback) const {
    const auto* v = value(key);
    if (!v) return fallback;
    // Numbers are not converted: 0 or 1 is reported as an error and the fallback is used.
    if (v->is_boolean()) return v->get<bool>();
    error(label(settings(), key) + " must be true or false");
    return fallback;
}

std::string SceneReader::getString(std::string_view key, std::string fallback) const {
    const auto* v = value(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    error(label(settings(), key) + " must be a string");
    return fallback;
}

Vec2 SceneReader::getVec2(std::string_view key, Vec2 fallback) const {
    const auto* v = value(key);
    if (!v) return fallback;
    float n[2];
    if (readNumbers(*v, 2, 2, n)) return {n[0], n[1]};
    error(label(settings(), key) + " must be [x, y]");
    return fallback;
}

Vec3 SceneReader::getVec3(std::string_view key, Vec3 fallback) const {
    const auto* v = value(key);
    if (!v) return fallback;
    // A two-element array keeps the fallback's z: [5, 6] with a fallback z of 2 gives (5, 6, 2).
    float n[3] = {0, 0, fallback.z};
    if (readNumbers(*v, 2, 3, n)) return {n[0], n[1], n[2]};
    error(label(settings(), key) + " must be [x, y] or [x, y, z]");
    return fallback;
}

Color SceneReader::getColor(std::string_view key, Color fallback) const {
    const auto* v = value(key);
    if (!v) return fallback;
    Color c;
    // A three-element array is opaque: its alpha comes from this 1, not from the fallback colour.
    float n[4] = {1, 1, 1, 1};
    if (v->is_string() && parseHexColor(v->get<std::string>(), c)) return c;
    // A string that failed to parse also arrives here, is refused for not being an array, and so
    // reaches the error below. Array channels are taken as given, without clamping to 0..1.
    if (readNumbers(*v, 3, 4, n)) return {n[0], n[1], n[2], n[3]};
    error(label(settings(), key) + " must be a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
    return fallback;
}

std::vector<std::string> SceneReader::getStrings(std::string_view key) const {
    std::vector<std::string> out;
    const auto* v = value(key);
    if (!v) return out;
    bool ok = v->is_array();
    // Stops at the first element that is not a string.
    for (std::size_t i = 0; ok && i < v->size(); ++i) {
        ok = (*v)[i].is_string();
        if (ok) out.push_back((*v)[i].get<std::string>());
    }
    if (ok) return out;
    error(label(settings(), key) + " must be an array of strings");
    // One bad element discards the whole list, so callers do not get a partial one. An empty
    // result can therefore mean missing, empty or wrong, and only the last is reported.
    return {};
}

// Works like `getStrings`: a single element that is not a number empties the result and reports an
// error once.
std::vector<float> SceneReader::getFloats(std::string_view key) const {
    std::vector<float> out;
    const auto* v = value(key);
    if (!v) return out;
    bool ok = v->is_array();
    for (std::size_t i = 0; ok && i < v->size(); ++i) {
        ok = (*v)[i].is_number();
        if (ok) out.push_back((*v)[i].get<float>());
    }
    if (ok) return out;
    error(label(settings(), key) + " must be an array of numbers");
    return {};
}

}  // namespace engine
