/*
 * Runs the level rating from the command line and checks the table it prints, or the reason it
 * gives when it cannot read the document. The first test rates three small formations with a fixed
 * seed; the second feeds it documents that are missing, cut off or wrongly typed. The table goes
 * to standard output, while progress and errors go to standard error.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {

// Six open cards of two pictures for level 1, a pile of thirty cards for level 2, one card short
// of a triple for the third: the table names each and says which cannot be dealt.
const char* kDocument = R"({"levelFormations1":[{"cards":[
  {"layer":0,"ix":0,"iy":0},{"layer":0,"ix":8,"iy":0},{"layer":0,"ix":16,"iy":0},
  {"layer":0,"ix":0,"iy":8},{"layer":0,"ix":8,"iy":8},{"layer":0,"ix":16,"iy":8}],"shapeNum":2}],
 "levelFormations2":[{"cards":[
  {"layer":0,"ix":24,"iy":32},{"layer":1,"ix":24,"iy":32},{"layer":2,"ix":24,"iy":32},
  {"layer":3,"ix":24,"iy":32},{"layer":4,"ix":24,"iy":32},{"layer":5,"ix":24,"iy":32}],"shapeNum":2},
  {"cards":[{"layer":0,"ix":0,"iy":0},{"layer":0,"ix":8,"iy":0}],"shapeNum":1}]})";

TEST(LevelRatingRun, PrintsOneRowPerFormationAndNamesTheOnesThatCannotBeDealt) {
    ScratchDir dir("orchard-rate-levels");
    const std::string file = dir.write("levels.json", kDocument);
    GameProcessResult run = runGame({"--headless", "--rate-levels", file, "--deals", "20", "--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("1 level 1 and 2 level 2 formations"), std::string::npos) << run.out;
    // The spaces belong to the match, so a change to the column widths fails here as well.
    EXPECT_NE(run.out.find("    1          0      6         2       1    100.0%      100.0%"),
              std::string::npos)
        << run.out;
    // Two cards leave a remainder when divided by 3, so this formation gets a reason in place of
    // figures.
    EXPECT_NE(run.out.find("not dealt: 2 cards, not a positive multiple of 3"), std::string::npos) << run.out;
    // The formation that was not dealt still counts among the 3.
    EXPECT_NE(run.out.find("1 of 3 formations meet their target (20 deals each"), std::string::npos)
        << run.out;
    // Formations are numbered from 0 within their level, while the count in brackets runs from 1
    // over both levels.
    EXPECT_NE(run.err.find("rated level 2 formation 1 (3 of 3)"), std::string::npos) << run.err;
}

TEST(LevelRatingRun, ADocumentThatCannotBeReadExitsOneWithItsReason) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no such file
        const char* inStderr;
    };
    // A wrong type is reported with the path to the value, array index included.
    const Case cases[] = {
        {"missing", nullptr, "cannot read the level document"},
        {"truncated", R"({"levelFormations1":[{"cards":[{"layer":0,)", "not valid JSON"},
        {"a wrong type", R"({"levelFormations1":[{"cards":[],"shapeNum":"two"}]})",
         "levelFormations1[0].shapeNum: expected a 32-bit whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("orchard-rate-levels");
        const std::string file = c.text ? dir.write("levels.json", c.text) : dir.path() + "/none.json";
        GameProcessResult run = runGame({"--headless", "--rate-levels", file, "--deals", "5"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.inStderr), std::string::npos) << run.err;
    }
}

}  // namespace
