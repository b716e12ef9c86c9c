/*
 * Reads level documents from JSON text, writes them back and weeds out formations that cannot be
 * dealt, checking the result and the exact message each time. Two reading paths are compared:
 * readYanConfig refuses the whole text at the first bad value, while
 * readYanConfigKeepingGoodFormations leaves out the bad formation and reports it. Dealability is a
 * later, separate step over a YanConfig that is already filled. The tests share a fixture that
 * catches log lines, because dropping formations reports through the log, and a builder that lays
 * out plain rows of cards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "minigame/YanConfig.h"

namespace {

// Stores an owned string for each line, since the string_view it is handed need not outlive the
// call. The level is ignored, so the tests compare text alone.
class RecordingSink : public engine::LogSink {
  public:
    void write(engine::LogLevel, std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// The sink is process-wide, so SetUp keeps the one that setSink hands back and TearDown reinstalls
// it; otherwise later tests would log into this fixture's sink. GoogleTest builds a new fixture
// for each test, so lines starts out empty.
class YanConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { previous_ = engine::Log::setSink(sink_); }
    void TearDown() override { engine::Log::setSink(previous_); }
    std::shared_ptr<RecordingSink> sink_ = std::make_shared<RecordingSink>();
    std::shared_ptr<engine::LogSink> previous_;
};

// Lays the cards on layer 0, six to a row and 8 cells apart, so that none overlap. With rowOf(9,
// 3), card 7 gets ix = (7 % 6) * 8 = 8 and iy = (7 / 6) * 8 = 8. A count of 0 gives a formation
// without cards, which one of the cases below relies on.
Formation rowOf(int count, std::int32_t shapeNum, std::int32_t firstIx = 0) {
    Formation formation;
    formation.shapeNum = shapeNum;
    for (int i = 0; i < count; ++i) formation.cards.push_back({0, firstIx + (i % 6) * 8, (i / 6) * 8});
    return formation;
}

// Four entries, so a shapeNum of up to 4 is within the quotas and 5 is the first that is not.
const std::vector<int> quotas = {2, 1, 1, 1};

TEST_F(YanConfigTest, ReadsWhatItWritesBack) {
    YanConfig config;
    config.levelFormations1 = {rowOf(3, 1)};
    config.levelFormations2 = {rowOf(6, 2), rowOf(9, 3)};
    // A value other than the default 0, deep inside the second formation, shows that nested fields
    // survive the round trip and stay at their index.
    config.levelFormations2[1].cards[4].layer = 2;
    const std::string text = writeYanConfig(config);

    YanConfig read;
    std::string error;
    ASSERT_TRUE(readYanConfig(text, read, error)) << error;
    // Comparing the second text with the first covers every written field at once; the checks
    // below pin a few values in case reading and writing go wrong in the same way.
    EXPECT_EQ(writeYanConfig(read), text);
    ASSERT_EQ(read.levelFormations2.size(), 2u);
    EXPECT_EQ(read.levelFormations2[1].cards[4].layer, 2);
    EXPECT_EQ(read.levelFormations2[1].shapeNum, 3);
    EXPECT_TRUE(read.playable());
}

// The error gives the path from the document down to the bad value, with zero-based indexes.
// Syntax errors have no such path, so an empty text and a cut-off one share the same message.
TEST_F(YanConfigTest, UnreadableTextsAreRefusedWithTheirPlaceAndLeaveTheOldDocument) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"levelFormations1":[{"cards":[{"layer":0,"ix":)",
         "level document: not valid JSON (truncated or malformed)"},
        {"", "level document: not valid JSON (truncated or malformed)"},
        {"[]", "level document: expected an object"},
        {R"({"levelFormations1":{}})", "level document.levelFormations1: expected an array"},
        {R"({"levelFormations1":[3]})", "level document.levelFormations1[0]: expected an object"},
        {R"({"levelFormations2":[{"cards":[{"layer":0,"ix":"4","iy":0}],"shapeNum":1}]})",
         "level document.levelFormations2[0].cards[0].ix: expected a 32-bit whole number"},
        {R"({"levelFormations2":[{"cards":[],"shapeNum":1.5}]})",
         "level document.levelFormations2[0].shapeNum: expected a 32-bit whole number"},
    };
    for (const Case& c : cases) {
        YanConfig config;
        // Filled before the read, so the size check at the end of the loop shows that a refused
        // text leaves the caller's document as it was.
        config.levelFormations1 = {rowOf(3, 1)};
        std::string error;
        EXPECT_FALSE(readYanConfig(c.text, config, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(config.levelFormations1.size(), 1u) << c.text;
    }
}

TEST_F(YanConfigTest, MissingMembersReadAsEmptyAndTheDocumentIsNotPlayable) {
    YanConfig config;
    std::string error;
    // Leaves out levelFormations2, shapeNum, layer and iy. Absent members count as 0 or as an
    // empty list, whereas a member of the wrong type is an error in the test above.
    ASSERT_TRUE(readYanConfig(R"({"levelFormations1":[{"cards":[{"ix":1}]}]})", config, error)) << error;
    ASSERT_EQ(config.levelFormations1.size(), 1u);
    EXPECT_EQ(config.levelFormations1[0].shapeNum, 0);
    EXPECT_EQ(config.levelFormations1[0].cards[0].iy, 0);
    EXPECT_FALSE(config.playable());
}

// The same table serves two functions: formationProblem is asked about each formation alone, then
// dropUndealableFormations goes over all of them in one document.
TEST_F(YanConfigTest, FormationsThatCannotBeDealtAreNamedAndTheRestKeepTheirOrder) {
    struct Case {
        const char* name;
        Formation formation;
        std::string problem;  // empty: kept
    };
    Formation outsideRight = rowOf(3, 1);
    // One column past the limit; the expected message shows this as 49, so maxIx is 48.
    outsideRight.cards[2].ix = YanGrid::maxIx + 1;
    Formation outsideTop = rowOf(3, 1);
    outsideTop.cards[1].iy = -1;
    Formation lastCell = rowOf(3, 1);
    // Both limits at once, which are still inside the grid: the bounds are inclusive.
    lastCell.cards[2] = {0, YanGrid::maxIx, YanGrid::maxIy};
    // Order matters for "more pictures than drawn": 9 exceeds both the 8 pictures and the 4
    // quotas, and the picture limit is the one reported.
    const Case cases[] = {
        {"fits", rowOf(6, 2), ""},
        {"shapeNum 0", rowOf(6, 0), "shapeNum 0 is below 1"},
        {"ten cards", rowOf(10, 2), "10 cards, not a positive multiple of 3"},
        {"no cards", rowOf(0, 1), "0 cards, not a positive multiple of 3"},
        {"more pictures than drawn", rowOf(6, 9), "shapeNum 9 exceeds the 8 card pictures"},
        {"more pictures than quotas", rowOf(6, 5), "shapeNum 5 exceeds the 4 picture quotas"},
        {"card right of the grid", outsideRight, "card 2 at (49, 0) lies outside the grid"},
        {"card above the grid", outsideTop, "card 1 at (8, -1) lies outside the grid"},
        {"card in the last cell", lastCell, ""},
    };
    YanConfig config;
    for (const Case& c : cases) {
        EXPECT_EQ(formationProblem(c.formation, 8, quotas), c.problem) << c.name;
        config.levelFormations2.push_back(c.formation);
    }
    config.levelFormations1 = {rowOf(3, 1)};

    // Nine formations go in and two are kept, "fits" and "card in the last cell", which leaves
    // seven dropped and seven log lines.
    EXPECT_EQ(dropUndealableFormations(config, 8, quotas), 7);
    ASSERT_EQ(config.levelFormations2.size(), 2u);
    EXPECT_EQ(config.levelFormations2[0].cards.size(), 6u);
    EXPECT_EQ(config.levelFormations2[1].cards[2].iy, YanGrid::maxIy);
    ASSERT_EQ(sink_->lines.size(), 7u);
    // The index in a line is the position before anything was removed. The seventh line therefore
    // names levelFormations2[7], although the list has just two entries afterwards.
    EXPECT_EQ(sink_->lines[0], "Mini-game formation levelFormations2[1] dropped: shapeNum 0 is below 1");
    EXPECT_EQ(sink_->lines[6],
              "Mini-game formation levelFormations2[7] dropped: card 1 at (8, -1) lies outside the grid");
    EXPECT_TRUE(config.playable());
}

// Only the first shapeNum quotas count. Two pictures see 0 and -1, one picture sees 0, and the 3
// in third place is out of reach for both, so neither formation has a picture to deal.
TEST_F(YanConfigTest, QuotasAllZeroCannotBeDealtAndEmptyLevelsMakeTheDocumentUnplayable) {
    YanConfig config;
    config.levelFormations1 = {rowOf(3, 2)};
    config.levelFormations2 = {rowOf(6, 1)};
    EXPECT_EQ(dropUndealableFormations(config, 8, {0, -1, 3}), 2);
    EXPECT_TRUE(config.levelFormations1.empty());
    EXPECT_TRUE(config.levelFormations2.empty());
    EXPECT_FALSE(config.playable());
    ASSERT_EQ(sink_->lines.size(), 2u);
    EXPECT_EQ(sink_->lines[0],
              "Mini-game formation levelFormations1[0] dropped: no picture has a quota above 0");
}

}  // namespace

namespace {

// Covers the lenient reader: the call succeeds even if no formation is left, and each bad one
// becomes an entry in problems. Paths start inside the formation here, as in cards[0].ix, because
// the line already names the formation.
TEST_F(YanConfigTest, ABadFormationIsLeftOutAndNamedWhileTheOthersAreKept) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t level1, level2;
        std::vector<std::string> problems;
    };
    // Formations with no cards or no shapeNum count as good here, since this reader checks the
    // form of the values and not whether they can be dealt. In the first case one of two level 1
    // formations is kept although its card list is empty.
    const Case cases[] = {
        {"a text where a number belongs",
         R"({"levelFormations1":[{"cards":[{"layer":0,"ix":"4","iy":0}],"shapeNum":1},{"cards":[],"shapeNum":1}],
             "levelFormations2":[{"cards":[],"shapeNum":2}]})",
         1,
         1,
         {"Mini-game formation levelFormations1[0] dropped: cards[0].ix: expected a 32-bit whole number"}},
        {"a formation that is not an object",
         R"({"levelFormations2":[7,{"shapeNum":3}]})",
         0,
         1,
         {"Mini-game formation levelFormations2[0] dropped: expected an object"}},
        {"a fractional shapeNum and a null card",
         R"({"levelFormations1":[{"shapeNum":1.5}],"levelFormations2":[{"cards":[null]}]})",
         0,
         0,
         {"Mini-game formation levelFormations1[0] dropped: shapeNum: expected a 32-bit whole number",
          "Mini-game formation levelFormations2[0] dropped: cards[0]: expected an object"}},
        {"all good", R"({"levelFormations1":[{"shapeNum":1}]})", 1, 0, {}},
    };
    for (const Case& c : cases) {
        YanConfig config;
        std::vector<YanFormationProblem> problems;
        std::string error;
        ASSERT_TRUE(readYanConfigKeepingGoodFormations(c.text, config, problems, error))
            << c.name << ": " << error;
        EXPECT_EQ(config.levelFormations1.size(), c.level1) << c.name;
        EXPECT_EQ(config.levelFormations2.size(), c.level2) << c.name;
        std::vector<std::string> lines;
        for (const YanFormationProblem& p : problems) lines.push_back(p.line());
        EXPECT_EQ(lines, c.problems) << c.name;
    }
}

// Leniency ends above the formations: broken JSON, a top level that is no object or a level that
// is no array leaves nothing to pick from. The call then fails with an error, adds no problems and
// keeps the old document.
TEST_F(YanConfigTest, ATextThatIsNoDocumentStillFailsWhole) {
    for (const char* text : {"", R"({"levelFormations1":[)", "[]", R"({"levelFormations2":{}})"}) {
        YanConfig config;
        config.levelFormations1 = {rowOf(3, 1)};
        std::vector<YanFormationProblem> problems;
        std::string error;
        EXPECT_FALSE(readYanConfigKeepingGoodFormations(text, config, problems, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(config.levelFormations1.size(), 1u) << text;
        EXPECT_TRUE(problems.empty()) << text;
    }
}

// The read-only counterpart of dropUndealableFormations: the same findings come back as a list,
// with nothing removed and nothing logged.
TEST_F(YanConfigTest, UndealableFormationsAreListedWithoutChangingTheDocument) {
    YanConfig config;
    config.levelFormations1 = {rowOf(3, 1), rowOf(10, 2)};
    config.levelFormations2 = {rowOf(6, 0)};
    const auto problems = undealableFormations(config, 8, quotas);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].formation, "levelFormations1[1]");
    // line() builds the same sentence that the dropping function writes to the log.
    EXPECT_EQ(problems[1].line(), "Mini-game formation levelFormations2[0] dropped: shapeNum 0 is below 1");
    EXPECT_EQ(config.levelFormations1.size(), 2u);
    EXPECT_TRUE(sink_->lines.empty());
}

TEST_F(YanConfigTest, CompactTextKeepsTheFieldOrder) {
    YanConfig config;
    config.levelFormations1 = {rowOf(3, 1)};
    // An indent of -1 puts the whole document on one line.
    const std::string compact = writeYanConfig(config, -1);
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    // rfind with a start position of 0 can match only at the very beginning, so this is a prefix
    // test that also fixes the order layer, ix, iy.
    EXPECT_EQ(compact.rfind(R"({"levelFormations1":[{"cards":[{"layer":0,"ix":0,"iy":0},)", 0), 0u)
        << compact;
    YanConfig read;
    std::string error;
    ASSERT_TRUE(readYanConfig(compact, read, error)) << error;
    EXPECT_EQ(writeYanConfig(read, -1), compact);
}

}  // namespace
