/*
 * Opens the level editor for a moment on a new, a valid and an unreadable document, and checks the
 * status it prints, the screenshot it takes and that the document on disk stays untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"

namespace {

// Binary mode keeps each byte as it is, which both the picture and the exact comparison need.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelEditorRun, DrawsTheEditorOffscreenOnTheDocumentItIsGiven) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: the file does not exist yet
        const char* status;
    };
    const Case cases[] = {
        {"a new file", nullptr, "does not exist yet: editing the shipped levels"},
        {"a level document", R"({"levelFormations1":[],"levelFormations2":[]})", "editing "},
        {"something else", "not json", "will not be replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("orchard-level-editor");
        // Without a text the path is passed on but no file is made.
        const std::string file = c.text ? dir.write("levels.json", c.text) : dir.path() + "/levels.json";
        const std::string shot = dir.path() + "/editor.png";
        GameProcessResult run = runGame({"--level-editor", file, "--screenshot", shot, "--seconds", "0.2"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.status), std::string::npos) << run.out;
        // A PNG file has one other byte before these three letters, so the comparison starts at
        // index 1.
        EXPECT_EQ(readFile(shot).substr(1, 3), "PNG");
        // Looking is not saving: the file is as it was.
        if (c.text) {
            EXPECT_EQ(readFile(file), c.text);
        } else {
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }
}

}  // namespace
