/*
 * Runs isValidJson over a table of texts and expects true just when the whole text is one
 * well-formed JSON value, with whitespace around it allowed.
 */
#include <gtest/gtest.h>

#include "server/JsonCheck.h"

namespace orchard_cloud {
namespace {

TEST(JsonCheckTest, OneWellFormedValueOnly) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Nesting passes at 64 arrays and fails at 65. The explicit length 5 keeps the embedded NUL,
    // where a plain literal would end.
    const Case cases[] = {
        {R"({"a":1})", true},
        {" [1, 2.5, \"x\", null, true] \n", true},
        {"\"text\"", true},
        {"null", true},
        {"-3", true},
        {std::string(64, '[') + std::string(64, ']'), true},
        {std::string(65, '[') + std::string(65, ']'), false},
        {std::string(100000, '['), false},
        {"", false},
        {"   ", false},
        {R"({"a":1)", false},
        {R"({"a":1} {"b":2})", false},
        {R"({"a":1},)", false},
        {"{'a':1}", false},
        {"NaN", false},
        {"\"\xFF\xFE\"", false},
        {std::string("\"a\0b\"", 5), false},
        {"[1,]", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidJson(c.text), c.valid) << c.text.substr(0, 40);
}

}  // namespace
}  // namespace orchard_cloud
