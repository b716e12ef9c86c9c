/*
 * Checks how animation controllers are parsed from JSON and loaded by path. A table of malformed
 * texts goes through AnimatorController::parse, and each row expects no controller plus an exact
 * first message naming the file and the spot inside it. One good text then checks the parsed
 * values. The library test goes through Resources to real files in the test data directory and
 * covers repeated loading, a missing file, refused paths and a file whose content is wrong.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// One malformed input. The name becomes part of the test's name, so it must be unique in the table
// and hold just letters, digits or underscores. The text stands for the whole file, and the error
// is the complete message, not a fragment.
struct BadFile {
    const char* name;
    const char* text;
    const char* error;
};

// Rewording a parser message means changing its row here, because the texts are compared exactly.
// Places are written as a member path with indexes from 0, so the second key of the first track is
// tracks[0].keys[1]. Times are printed with a decimal part even when the JSON has none: a key at 2
// in a clip of length 1 gives "time 2.0 is outside the clip (0..1.0)".
const BadFile kBadFiles[] = {
    {"NotJson", "{ states: ", "anim/t.json: not valid JSON"},
    {"NotObject", "[1]", "anim/t.json: the file must hold one JSON object"},
    {"NoStates", "{}", "anim/t.json: states: must be an object with at least one state"},
    {"MissingDuration", R"({"states": {"A": {}}})", "anim/t.json: states.A: duration is missing"},
    {"NegativeDuration", R"({"states": {"A": {"duration": -1}}})",
     "anim/t.json: states.A: duration must not be negative"},
    {"LoopWithoutLength", R"({"states": {"A": {"duration": 0, "loop": true}}})",
     "anim/t.json: states.A: a looping clip needs a duration above 0"},
    {"UnknownMember", R"({"states": {"A": {"duration": 1, "lop": true}}})",
     "anim/t.json: states.A: unknown member \"lop\""},
    {"BadProperty", R"({"states": {"A": {"duration": 1, "tracks": [{"property": "size", "keys": []}]}}})",
     "anim/t.json: states.A.tracks[0]: property \"size\" must be one of pos, rot, scale, color, alpha, "
     "sprite, "
     "active"},
    {"EmptyKeys", R"({"states": {"A": {"duration": 1, "tracks": [{"property": "rot", "keys": []}]}}})",
     "anim/t.json: states.A.tracks[0]: keys must be a non-empty array"},
    {"BadPosValue",
     R"({"states": {"A": {"duration": 1, "tracks": [{"property": "pos", "keys": [{"time": 0, "value": 3}]}]}}})",
     "anim/t.json: states.A.tracks[0].keys[0]: value must be [x, y] or [x, y, z]"},
    {"KeyOutsideClip",
     R"({"states": {"A": {"duration": 1, "tracks": [{"property": "rot", "keys": [{"time": 2, "value": 3}]}]}}})",
     "anim/t.json: states.A.tracks[0].keys[0]: time 2.0 is outside the clip (0..1.0)"},
    {"KeysOutOfOrder",
     R"({"states": {"A": {"duration": 1, "tracks": [{"property": "rot", "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}]}}})",
     "anim/t.json: states.A.tracks[0].keys[1]: keys must be in time order"},
    {"BadColor",
     R"({"states": {"A": {"duration": 1, "tracks": [{"property": "color", "keys": [{"time": 0, "value": "red"}]}]}}})",
     "anim/t.json: states.A.tracks[0].keys[0]: value must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] with "
     "0..1 "
     "numbers"},
    {"EventOutsideClip", R"({"states": {"A": {"duration": 1, "events": [{"time": 1.5, "name": "x"}]}}})",
     "anim/t.json: states.A.events[0]: time 1.5 is outside the clip (0..1.0)"},
    {"EventWithoutName", R"({"states": {"A": {"duration": 1, "events": [{"time": 0.5}]}}})",
     "anim/t.json: states.A.events[0]: name is missing"},
    {"TransitionToNowhere",
     R"({"states": {"A": {"duration": 1, "transitions": [{"trigger": "go", "to": "B"}]}}})",
     "anim/t.json: states.A.transitions[0].to: names no state \"B\""},
    {"BadDefault", R"({"default": "B", "states": {"A": {"duration": 1}}})",
     "anim/t.json: default: names no state \"B\""},
};

class ControllerParseErrors : public ::testing::TestWithParam<BadFile> {};

}  // namespace

TEST_P(ControllerParseErrors, NameTheFileAndThePlace) {
    // No file is read here: the second argument is the name the parser puts in front of its
    // messages.
    auto result = AnimatorController::parse(GetParam().text, "anim/t.json");
    EXPECT_EQ(result.controller, nullptr);
    // This must stop the test when it fails, since front() on an empty list is undefined.
    ASSERT_FALSE(result.errors.empty());
    // Later errors are not compared, so the parser is free to report more than one.
    EXPECT_EQ(result.errors.front(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(AnimatorController, ControllerParseErrors, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(AnimatorController, ParsesStatesTracksAndSortedEvents) {
    auto result = AnimatorController::parse(R"({
        "default": "Walk",
        "states": {"Walk": {"duration": 0.8, "loop": true,
            "tracks": [{"path": "a/b", "property": "pos", "keys": [{"time": 0, "value": [1, 2, 3]}]},
                       {"property": "scale", "keys": [{"time": 0, "value": 2}]}],
            "events": [{"time": 0.6, "name": "late"}, {"time": 0.2, "name": "early"}]}}})",
                                            "anim/w.json");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty list of a good parse.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    const AnimState* walk = result.controller->find("Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->loop);
    EXPECT_EQ(walk->tracks[0].path, "a/b");
    // The number of components follows the length of the value array, here [1, 2, 3].
    EXPECT_EQ(walk->tracks[0].components, 3);
    // A single number for scale is spread over the axes: the key says 2, and the second component
    // reads 2 as well.
    EXPECT_EQ(walk->tracks[1].keys[0].value[1], 2.f);
    // The text lists 0.6 before 0.2, so finding "early" at index 0 shows that events are ordered
    // by time and not by their place in the file.
    EXPECT_EQ(walk->events[0].name, "early");
    EXPECT_EQ(walk->events[1].name, "late");
}

TEST(AnimatorControllerLibrary, LoadsOnceAndReportsMissingOrUnsafePaths) {
    // The two literals are joined at compile time, so the macro has to expand to a string literal.
    Resources resources(ORCHARD_TEST_DATA_DIR "/engine");
    AnimatorControllerLibrary library(resources);
    auto first = library.load("anim/worker");
    auto second = library.load("anim/worker");
    // Two failed loads would also compare equal below, so the first result must be known to be
    // non-null.
    ASSERT_NE(first.controller, nullptr);
    // The same pointer means that the second load shares the first controller instead of building
    // another.
    EXPECT_EQ(first.controller, second.controller);

    auto missing = library.load("anim/nobody");
    EXPECT_EQ(missing.controller, nullptr);
    ASSERT_EQ(missing.errors.size(), 1u);
    // Searching backwards from position 0 is a prefix test, which leaves the rest of the message
    // free. The expected prefix also shows that the library adds ".json" to the path it was given.
    EXPECT_EQ(missing.errors[0].rfind("anim/nobody.json: file not found", 0), 0u);

    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of each literal. In the last one the view has 13
    // characters including the zero byte; as a plain C string it would end after "anim/worker" and
    // name a file that loads.
    for (std::string_view unsafe : {"../anim/worker"sv, "anim/../anim/worker"sv, "/etc/passwd"sv,
                                    "anim//worker"sv, ""sv, "anim/worker\0x"sv}) {
        auto refused = library.load(unsafe);
        EXPECT_EQ(refused.controller, nullptr) << unsafe;
        ASSERT_EQ(refused.errors.size(), 1u);
        EXPECT_NE(refused.errors[0].find("not a resource path"), std::string::npos) << unsafe;
    }

    auto broken = library.load("anim/broken_target");
    ASSERT_EQ(broken.errors.size(), 1u);
    // A file that is found but has bad content reports the parser's message, with the file name
    // built from the requested path.
    EXPECT_EQ(broken.errors[0], "anim/broken_target.json: states.A.next: names no state \"Nowhere\"");
}
