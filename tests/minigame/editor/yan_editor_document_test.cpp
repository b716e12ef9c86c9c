/*
 * Checks how the editor's document is opened, edited in slots and written back to disk. A document
 * holds two levels with a list of formation slots each, and store, currentFormation and addSlot
 * work on the level and slot chosen at the time. The tests write real files in a scratch folder
 * and compare bytes, because the main rule is that a file which cannot be read as a level document
 * is never overwritten. The last test covers the parsing of the shapeNum field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "minigame/editor/YanEditorBoard.h"
#include "minigame/editor/YanEditorDocument.h"

namespace {

namespace fs = std::filesystem;

class YanEditorDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("yan-editor-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left;
        // filesInDir would otherwise list it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed before its path is
        // returned. Binary mode keeps the bytes as given for the later comparison.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).string();
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

Formation drawn(int count) {
    YanEditorBoard board;
    // Six cards to a row, 8 cells apart, so none overlap. drawn(10) fills one row and puts four
    // cards in the next.
    for (int i = 0; i < count; ++i) board.place((i % 6) * 8, (i / 6) * 8);
    return board.formation(3);
}

TEST_F(YanEditorDocumentTest, ANewFileStartsTenEmptySlotsPerLevelAndSavesWhatWasDrawn) {
    YanEditorDocument doc;
    // The Config folder does not exist either, so the save has to create it.
    const fs::path file = dir_ / "Config" / "yanConfig.json";
    EXPECT_NE(doc.open(file).find("does not exist yet"), std::string::npos);
    EXPECT_EQ(doc.slots().size(), 10u);
    EXPECT_TRUE(doc.chooseLevel(2));
    EXPECT_EQ(doc.slots().size(), 10u);
    EXPECT_TRUE(doc.chooseFormation(3));
    doc.store(drawn(10));  // ten cards: written, though the game will not deal it

    const auto saved = doc.save();
    ASSERT_TRUE(saved.ok) << saved.message;
    YanConfig back;
    std::string error;
    ASSERT_TRUE(readYanConfig(read(file), back, error)) << error;
    ASSERT_EQ(back.levelFormations2.size(), 10u);
    EXPECT_EQ(back.levelFormations2[3].cards.size(), 10u);
    EXPECT_EQ(back.levelFormations2[3].shapeNum, 3);
    EXPECT_TRUE(back.levelFormations2[0].cards.empty());
    EXPECT_EQ(read(file).find('\n'), std::string::npos) << "compact";
    // No file with the ".saving" suffix may remain beside the document after a successful save.
    EXPECT_FALSE(fs::exists(file.string() + ".saving"));
}

// Save, open, save again: the same bytes, and the slot shows the same cards.
TEST_F(YanEditorDocumentTest, ASavedDocumentOpensAndSavesBackUnchanged) {
    const fs::path file = dir_ / "levels.json";
    YanEditorDocument first;
    first.open(file);
    first.store(drawn(6));
    // The new slot is appended and chosen at once: after ten slots its index is 10. The nine cards
    // stored next go there, and the six stay in the first slot.
    first.addSlot();
    EXPECT_EQ(first.currentFormationIdx(), 10);
    first.store(drawn(9));
    ASSERT_TRUE(first.save().ok);
    const std::string once = read(file);

    YanEditorDocument second;
    EXPECT_EQ(second.open(file), "editing " + file.string());
    EXPECT_EQ(second.slots().size(), 11u);
    ASSERT_TRUE(second.chooseFormation(10));
    YanEditorBoard board;
    // The formation passes through a board on its way back, as it does in the editor, so equal
    // bytes also show that working out the layers again changes nothing.
    board.show(second.currentFormation());
    EXPECT_EQ(board.formation(3).cards.size(), 9u);
    second.store(board.formation(3));
    ASSERT_TRUE(second.save().ok);
    EXPECT_EQ(read(file), once);
}

TEST_F(YanEditorDocumentTest, AFileThatDoesNotReadBackIsNeverReplaced) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"truncated", R"({"levelFormations1":[{"cards":[{"layer":0,)"},
        {"another kind of file", "player=7\ncoin=100\n"},
        {"a wrong member", R"({"levelFormations1":[{"cards":[],"shapeNum":"two"}]})"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // Each case replaces the file with the next text. The last one is an existing file of zero
        // bytes, which counts as unreadable and not as missing.
        const std::string file = write("levels.json", c.text);
        YanEditorDocument doc;
        EXPECT_NE(doc.open(file).find("will not be replaced"), std::string::npos) << c.name;
        // The document still offers ten slots for drawing; only saving is blocked.
        EXPECT_EQ(doc.slots().size(), 10u) << c.name;
        doc.store(drawn(3));
        const auto saved = doc.save();
        EXPECT_FALSE(saved.ok) << c.name;
        EXPECT_NE(saved.message.find("cannot be read back as a level document"), std::string::npos)
            << saved.message;
        EXPECT_EQ(read(file), c.text) << c.name;
        // A refused save leaves no second file behind either.
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"levels.json"}) << c.name;
    }
}

TEST_F(YanEditorDocumentTest, AFileSpoiledAfterOpeningIsNotReplacedEither) {
    const fs::path file = dir_ / "levels.json";
    YanEditorDocument doc;
    doc.open(file);
    ASSERT_TRUE(doc.save().ok);
    // The file was fine at opening and at the first save, and is changed behind the document's
    // back. The second save can only notice this by reading the file again before replacing it.
    write("levels.json", "{ half");
    EXPECT_FALSE(doc.save().ok);
    EXPECT_EQ(read(file), "{ half");
}

TEST_F(YanEditorDocumentTest, AMissingFileMayStartFromTheShippedLevels) {
    YanEditorDocument doc;
    // The text has no member for level 2, which is accepted and leaves that level without slots.
    const std::string seed = R"({"levelFormations1":[{"cards":[{"layer":0,"ix":0,"iy":0}],"shapeNum":1}]})";
    EXPECT_NE(doc.open(dir_ / "new.json", seed).find("editing the shipped levels"), std::string::npos);
    EXPECT_EQ(doc.slots().size(), 1u);
    EXPECT_EQ(doc.currentFormation().cards.size(), 1u);
    // With one slot the only valid index is 0.
    EXPECT_FALSE(doc.chooseFormation(1)) << "no such slot";
    EXPECT_TRUE(doc.chooseLevel(2));
    EXPECT_TRUE(doc.slots().empty());
    // With no slot to return, currentFormation gives an empty formation instead of failing.
    EXPECT_TRUE(doc.currentFormation().cards.empty());
    // Storing into a level without slots creates its first one.
    doc.store(drawn(3));
    EXPECT_EQ(doc.slots().size(), 1u);
    // False means that nothing changed: level 2 is already chosen, and there is no level 3.
    EXPECT_FALSE(doc.chooseLevel(2));
    EXPECT_FALSE(doc.chooseLevel(3));
}

TEST_F(YanEditorDocumentTest, ShapeNumMustBeAWholeNumber) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {{"12", 12},
                          {" 7 ", 7},
                          {"-3", -3},
                          {"0", 0},
                          {"", std::nullopt},
                          {"abc", std::nullopt},
                          {"4x", std::nullopt},
                          {"1.5", std::nullopt},
                          {"99999999999", std::nullopt},
                          {"  ", std::nullopt}};
    // Blanks around the number are allowed, but the rest must be a number to its end, so "4x" and
    // "1.5" fail. "99999999999" is beyond the 32-bit limit of 2147483647 and gives no value. Zero
    // and negative numbers parse, so a caller cannot take a value as proof of a usable count.
    for (const Case& c : cases)
        EXPECT_EQ(YanEditorDocument::parseShapeNum(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
