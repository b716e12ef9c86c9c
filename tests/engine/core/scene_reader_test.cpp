/*
 * Checks the typed getters through which components read their JSON settings. Each table row puts
 * one JSON value under "v", reads it with one getter and compares both the value, rendered as
 * text, and the list of reported errors. A wrong type must yield the fallback and one message,
 * while a missing or null member yields the fallback silently. A separate test covers has.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneReader.h"

using namespace engine;

namespace {

/// A reader over a fixed JSON object that keeps the errors it is given.
class JsonReader final : public SceneReader {
  public:
    explicit JsonReader(nlohmann::json settings) : settings_(std::move(settings)) {}
    const nlohmann::json& settings() const override { return settings_; }
    void error(const std::string& message) const override { errors.push_back(message); }
    // Node references are ignored, since the getters under test read plain values.
    void nodeRef(std::string_view, WeakRef<Node>&) const override {}
    void nodeRefs(std::string_view, std::vector<WeakRef<Node>>&) const override {}
    // Mutable because error() is const in the interface, yet has to record the message.
    mutable std::vector<std::string> errors;

  private:
    nlohmann::json settings_;
};

// One row: a JSON value, the getter to try, the text it should render to and the message it should
// report.
struct GetterCase {
    const char* name;
    // An empty text means that the member is left out, which differs from the JSON value null.
    const char* value;  // JSON text of the member "v"
    // Reads "v" and renders what it got, so one table covers every getter.
    std::function<std::string(const SceneReader&)> read;
    std::string expected;
    std::string error;  // empty: no error expected
};

// %g prints up to six significant digits and drops trailing zeros, so 3 stays "3" and 128/255
// becomes "0.501961". The expected strings rely on this.
std::string str(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", f);
    return buf;
}
std::string str(Vec2 v) {
    return str(v.x) + "," + str(v.y);
}
std::string str(Vec3 v) {
    return str(v.x) + "," + str(v.y) + "," + str(v.z);
}
std::string str(Color c) {
    return str(c.r) + "," + str(c.g) + "," + str(c.b) + "," + str(c.a);
}

// The getters are wrapped so that rows with different result types share one signature. Each
// scalar or vector fallback is picked to be recognisable, such as -1, so a row shows whether the
// value or the fallback came back.
auto getFloat = [](const SceneReader& r) { return str(r.getFloat("v", -1)); };
auto getInt = [](const SceneReader& r) { return std::to_string(r.getInt("v", -1)); };
auto getBool = [](const SceneReader& r) { return std::string(r.getBool("v", false) ? "true" : "false"); };
auto getString = [](const SceneReader& r) { return r.getString("v", "fallback"); };
auto getVec2 = [](const SceneReader& r) { return str(r.getVec2("v", {-1, -1})); };
auto getVec3 = [](const SceneReader& r) { return str(r.getVec3("v", {-1, -1, -1})); };
auto getColor = [](const SceneReader& r) { return str(r.getColor("v", {0, 0, 0, 0})); };
auto getStrings = [](const SceneReader& r) {
    std::string out;
    // A separator follows each item, so "a;b;" has two items and an empty list renders as an empty
    // string.
    for (auto& s : r.getStrings("v")) out += s + ";";
    return out;
};
auto getFloats = [](const SceneReader& r) {
    std::string out;
    for (float f : r.getFloats("v")) out += str(f) + ";";
    return out;
};

class SceneReaderGetters : public ::testing::TestWithParam<GetterCase> {};

}  // namespace

TEST_P(SceneReaderGetters, ReadValueOrReportWrongTypeAndUseFallback) {
    const GetterCase& c = GetParam();
    // The "type" member supplies the "Widget" in front of each expected message.
    nlohmann::json settings = {{"type", "Widget"}};
    // Tests for a non-empty text; parsing an empty one would throw instead of standing for a
    // missing member.
    if (*c.value) settings["v"] = nlohmann::json::parse(c.value);
    JsonReader reader(settings);
    // The read has to come first, because it is what fills the reader's error list.
    EXPECT_EQ(c.read(reader), c.expected);
    std::vector<std::string> expectedErrors;
    if (!c.error.empty()) expectedErrors.push_back(c.error);
    // Comparing whole lists also catches a second message or an unexpected one. It is what
    // separates a good "#00000000" from the fallback, as both render as 0,0,0,0.
    EXPECT_EQ(reader.errors, expectedErrors);
}

// Numbers are judged by value: 7.0 passes as an integer, while 7.5 and 1e12, which is beyond a
// 32-bit int, do not. A two-element array for Vec3 keeps z from the fallback, hence 1,2,-1. In
// colours ff is 1, 80 is 128/255, and alpha is 1 when absent. One bad element rejects a whole
// array, so ["a", 1] gives an empty list and not "a;".
INSTANTIATE_TEST_SUITE_P(
    Table, SceneReaderGetters,
    ::testing::Values(
        GetterCase{"FloatFromInt", "3", getFloat, "3", ""},
        GetterCase{"FloatMissing", "", getFloat, "-1", ""},
        GetterCase{"FloatNullIsMissing", "null", getFloat, "-1", ""},
        GetterCase{"FloatFromString", "\"3\"", getFloat, "-1", "Widget.v must be a number"},
        GetterCase{"IntWhole", "7", getInt, "7", ""}, GetterCase{"IntFromWholeFloat", "7.0", getInt, "7", ""},
        GetterCase{"IntFraction", "7.5", getInt, "-1", "Widget.v must be an integer"},
        GetterCase{"IntTooBig", "1e12", getInt, "-1", "Widget.v must be an integer"},
        GetterCase{"Bool", "true", getBool, "true", ""},
        GetterCase{"BoolFromNumber", "1", getBool, "false", "Widget.v must be true or false"},
        GetterCase{"String", "\"abc\"", getString, "abc", ""},
        GetterCase{"StringMissing", "", getString, "fallback", ""},
        GetterCase{"StringFromNumber", "5", getString, "fallback", "Widget.v must be a string"},
        GetterCase{"Vec2", "[1, 2]", getVec2, "1,2", ""},
        GetterCase{"Vec2TooLong", "[1, 2, 3]", getVec2, "-1,-1", "Widget.v must be [x, y]"},
        GetterCase{"Vec3FromTwoKeepsFallbackZ", "[1, 2]", getVec3, "1,2,-1", ""},
        GetterCase{"Vec3", "[1, 2, 3]", getVec3, "1,2,3", ""},
        GetterCase{"Vec3WithText", "[1, \"2\"]", getVec3, "-1,-1,-1", "Widget.v must be [x, y] or [x, y, z]"},
        GetterCase{"ColorHex", "\"#ff0080\"", getColor, "1,0,0.501961,1", ""},
        GetterCase{"ColorHexAlpha", "\"#00000000\"", getColor, "0,0,0,0", ""},
        GetterCase{"ColorArrayNoAlpha", "[0.5, 0.25, 1]", getColor, "0.5,0.25,1,1", ""},
        GetterCase{"ColorBadHex", "\"#ff00zz\"", getColor, "0,0,0,0",
                   "Widget.v must be a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])"},
        GetterCase{"ColorShortHex", "\"#fff\"", getColor, "0,0,0,0",
                   "Widget.v must be a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])"},
        GetterCase{"Strings", "[\"a\", \"b\"]", getStrings, "a;b;", ""},
        GetterCase{"StringsWithNumber", "[\"a\", 1]", getStrings, "", "Widget.v must be an array of strings"},
        GetterCase{"Floats", "[1, 2.5]", getFloats, "1;2.5;", ""},
        GetterCase{"FloatsNotArray", "1", getFloats, "", "Widget.v must be an array of numbers"}),
    [](const ::testing::TestParamInfo<GetterCase>& p) { return std::string(p.param.name); });

TEST(SceneReader, HasIgnoresNullMembers) {
    // Each inner pair begins with a string, so the JSON library builds an object with three
    // members and not an array.
    JsonReader reader({{"type", "Widget"}, {"a", 1}, {"b", nullptr}});
    EXPECT_TRUE(reader.has("a"));
    // "b" exists but is null, and gets the same answer as "c", which is absent.
    EXPECT_FALSE(reader.has("b"));
    EXPECT_FALSE(reader.has("c"));
}
