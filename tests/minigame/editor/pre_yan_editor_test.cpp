/*
 * Drives the level editor screen through pointer taps and checks the cards drawn, the text shown
 * and the file written. The fixture builds a scene without a window, instantiates the editor's
 * template in it and gives each test its own scratch folder. A typical test opens a document, taps
 * grid cells and buttons, then reads the result back from nodes or from disk. Each tap is followed
 * by a frame, so the screen has been stepped before a test looks at it. The loader must know the
 * component types before the template is built, and a document must be open before cells are
 * tapped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/PointerInput.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigame/editor/EditorComponents.h"
#include "minigame/editor/Pre_YanEditor.h"
#include "minigame/editor/Pre_YangEditorCard.h"

namespace {

namespace fs = std::filesystem;

// Sixteen entries, matching the 16 handed to setDealing together with them.
const std::vector<int> quotas = {3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};

/// The shipped editor screen, headless, on a document in a scratch folder.
class PreYanEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders. A folder left by an earlier run under the same name is emptied first.
        dir_ = fs::temp_directory_path() / ("pre-yan-editor-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Both registrations come before instantiate, because the loader looks up a template's
        // components in this registry.
        engine::registerEngineComponents(registry_);
        registerEditorComponents(registry_);
        scene_.root().setSize(engine::ScreenSpace::kDesignSize);
        input_ = &engine::PointerInput::install(scene_);
        engine::TweenSystem::of(scene_);
        auto made = loader_.instantiate("templates/minigame/editor/Pre_YanEditor", scene_.root());
        ASSERT_TRUE(made.ok() && made.root) << (made.errors.empty() ? "" : made.errors.front());
        editor_ = made.root->getComponent<Pre_YanEditor>();
        ASSERT_NE(editor_, nullptr);
        // The editor makes its further nodes through this function, so they come from the same
        // loader as the screen. It captures the fixture, which outlives the scene's content
        // because TearDown destroys that first.
        editor_->setInstantiator([this](const std::string& path, engine::Node& parent) {
            return loader_.instantiate(path, parent).root;
        });
        editor_->setDealing(16, quotas);
    }
    void TearDown() override {
        scene_.root().destroy();
        // destroy only marks the nodes; the flush carries it out now, while the loader and the
        // scratch folder still exist.
        scene_.flushDestroys();
        fs::remove_all(dir_);
    }

    void open(const std::string& name) {
        // The name may contain a folder that does not exist yet, as "Config/yanConfig.json" does.
        editor_->openDocument((dir_ / name).string(), std::nullopt);
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene_.step(1.0f / 60);
    }
    engine::Node& at(const std::string& path) {
        engine::Node* node = editor_->node().find(path);
        // A missing node fails the test but does not stop it. The editor's own node is returned
        // instead, so callers have a valid reference to go on with.
        if (!node) ADD_FAILURE() << "no " << path;
        return node ? *node : editor_->node();
    }
    /// A tap in the middle of grid cell (gx, gy), through the pointer input.
    void tapCell(float gx, float gy) {
        engine::Node& grid = at("grid");
        const engine::Vec2 size = grid.size();
        // The grid is 56 cells wide and its cells are square, so the one unit serves both axes.
        // Its local origin is the centre with y up, while cells count from the top left. On a grid
        // 840 wide the unit is 15, and the middle of column 10 lies at -420 + 15 * 10.5 = -262.5.
        const float unit = size.x / 56;
        const engine::Vec2 local{-size.x / 2 + unit * (gx + 0.5f), size.y / 2 - unit * (gy + 0.5f)};
        const engine::Vec2 root = grid.localToWorld().apply(local);
        input_->down(root);
        input_->up(root);
        step();
    }
    void tap(const std::string& path) {
        input_->tap(at(path));
        step();
    }
    std::vector<Pre_YangEditorCard*> shownCards() {
        std::vector<Pre_YangEditorCard*> cards;
        engine::Node& root = at("grid/cardRoot");
        // A removed card can still be a child until its destruction is flushed, so nodes being
        // destroyed are skipped; otherwise the counts after a delete would be too high.
        for (std::size_t i = 0; i < root.childCount(); ++i)
            if (auto* card = root.child(i)->getComponent<Pre_YangEditorCard>();
                card && !root.child(i)->isDestroying())
                cards.push_back(card);
        return cards;
    }
    std::string textAt(const std::string& path) {
        engine::Node& node = at(path);
        auto* text = node.getComponentInChildren<engine::Text>();
        return text ? text->text() : std::string();
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    // Members are built in this order and destroyed in reverse. The loader is constructed from the
    // registry and the resources, so both must stand before it.
    engine::Resources resources_{ORCHARD_ASSET_DIR};
    engine::ComponentRegistry registry_;
    engine::SceneLoader loader_{registry_, resources_};
    engine::Scene scene_;
    engine::PointerInput* input_ = nullptr;
    Pre_YanEditor* editor_ = nullptr;
};

// Every editor template loads without a stale or misspelt setting, and a second copy (made from
// the recorded prototype) equals a build from the file.
TEST_F(PreYanEditorTest, EveryEditorTemplateLoadsCleanAndCopiesEqualTheFile) {
    const fs::path folder = fs::path(ORCHARD_ASSET_DIR) / "templates/minigame/editor";
    int templates = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = "templates/minigame/editor/" + entry.path().stem().string();
        auto first = loader_.instantiate(path, scene_.root());
        EXPECT_TRUE(first.ok()) << path << (first.errors.empty() ? "" : ": " + first.errors.front());
        auto copy = loader_.instantiate(path, scene_.root());
        // A new loader has recorded no prototype yet, so this build has to come from the file.
        engine::SceneLoader fresh(registry_, resources_);
        auto built = fresh.instantiate(path, scene_.root());
        ASSERT_TRUE(copy.ok() && built.ok()) << path;
        EXPECT_EQ(engine::dumpNode(*copy.root).dump(1), engine::dumpNode(*built.root).dump(1)) << path;
        ++templates;
    }
    // Without this count, a folder holding no .json file would pass with nothing compared.
    EXPECT_EQ(templates, 3);
}

TEST_F(PreYanEditorTest, TapsOnTheGridPlaceCardsAboveWhatTheyOverlapAndShowTheirLayers) {
    open("levels.json");
    EXPECT_EQ(at("formationRoot").childCount(), 10u);
    EXPECT_EQ(textAt("formationRoot"), "阵型1");
    tapCell(10, 10);
    tapCell(10, 10);
    // A card covers 8 by 8 cells. This one spans columns 12 to 19 and rows 14 to 21, which
    // overlaps the stack at (10, 10) whose top is layer 1, so it gets layer 2.
    tapCell(12, 14);
    auto cards = shownCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->layer, 0);
    EXPECT_EQ(cards[1]->layer, 1);
    EXPECT_EQ(cards[2]->layer, 2);
    EXPECT_FALSE(cards[0]->onTop);
    EXPECT_TRUE(cards[2]->onTop);
    // A covered card is drawn at half brightness and a free one at full, so the colour follows
    // onTop.
    EXPECT_EQ(cards[0]->img.get()->getComponent<engine::Image>()->color().r, 0.5f);
    EXPECT_EQ(cards[2]->img.get()->getComponent<engine::Image>()->color().r, 1.0f);
    EXPECT_EQ(cards[2]->txt.get()->getComponent<engine::Text>()->text(), "2");
    // Drawn where the game draws it: the block's centre, 15 units a cell.
    EXPECT_FLOAT_EQ(cards[2]->node().localPosition().x, 15.0f * (12 + 4));
    // For the card at (12, 14) this gives (240, -270): half a block, 4 cells, is added to reach
    // the centre, and y is negative because rows count downwards.
    EXPECT_FLOAT_EQ(cards[2]->node().localPosition().y, 15.0f * (-14 - 4));
    EXPECT_EQ(textAt("txtInfo"), "卡牌数量:3");
    // Columns 49 to 56 would be needed, but the last column is 55.
    tapCell(49, 0);  // the block would leave the grid
    EXPECT_EQ(shownCards().size(), 3u);
}

TEST_F(PreYanEditorTest, DeleteModeAndTheFourGridChangeWhatATapDoes) {
    open("levels.json");
    tap("tools/fourGrid");
    ASSERT_TRUE(editor_->fourGrid());
    // With the four-cell grid on, 5 and 7 both snap down to 4, so the two taps stack on one cell
    // instead of overlapping diagonally.
    tapCell(5, 5);
    tapCell(7, 7);
    auto cards = shownCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1]->ix, 4);
    EXPECT_EQ(cards[1]->iy, 4);
    // Two is not a multiple of three, so the line carries the warning after the count.
    EXPECT_EQ(textAt("txtInfo"), "卡牌数量:2无效数量");

    tap("tools/delete");
    ASSERT_TRUE(editor_->deleteMode());
    // Cell (6, 6) lies inside both blocks, which span 4 to 11.
    tapCell(6, 6);  // only the top card goes
    cards = shownCards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_TRUE(cards[0]->onTop);
    tapCell(30, 30);  // nothing there
    EXPECT_EQ(shownCards().size(), 1u);

    bool held = true;
    // The button toggles, so this tap turns delete mode off again. What the next grid tap deletes
    // is then due to the held key alone.
    tap("tools/delete");
    Pre_YanEditor::deleteKeyHeld = [&held] { return held; };
    tapCell(4, 4);
    EXPECT_TRUE(shownCards().empty()) << "the held key deletes too";
    // The hook is static and its lambda refers to a local variable, so it must be cleared before
    // this test returns or later tests would call into a dead frame.
    Pre_YanEditor::deleteKeyHeld = nullptr;
}

TEST_F(PreYanEditorTest, SavingWritesTheSlotAndTheOtherSlotsKeepWhatWasDrawn) {
    open("Config/yanConfig.json");
    // Six cards at columns 0, 8, 16, 24, 32 and 40 touch but do not overlap, so all of them stay
    // on layer 0.
    for (int i = 0; i < 6; ++i) tapCell(static_cast<float>(i * 8), 0);
    editor_->setShapeNumText("2");
    // Leaving the level keeps the drawn cards and the shapeNum field in the slot being left; the
    // saved file proves it below.
    tap("levelRoot/level2");
    EXPECT_EQ(editor_->document().currentLevel(), 2);
    EXPECT_TRUE(shownCards().empty());
    // Three taps on one cell give layers 0, 1 and 2, which is why the last saved card is expected
    // on layer 2.
    tapCell(20, 20);
    tapCell(20, 20);
    tapCell(20, 20);
    editor_->setShapeNumText("1");
    tap("tools/btnSave");
    EXPECT_EQ(editor_->status(), "saved " + (dir_ / "Config/yanConfig.json").string());

    YanConfig saved;
    std::string error;
    ASSERT_TRUE(readYanConfig(read(dir_ / "Config/yanConfig.json"), saved, error)) << error;
    ASSERT_EQ(saved.levelFormations1.size(), 10u);
    EXPECT_EQ(saved.levelFormations1[0].cards.size(), 6u);
    EXPECT_EQ(saved.levelFormations1[0].shapeNum, 2);
    EXPECT_EQ(saved.levelFormations2[0].cards.size(), 3u);
    EXPECT_EQ(saved.levelFormations2[0].cards[2].layer, 2);

    // Back on level 1 the six cards are drawn again, their shapeNum in the field.
    tap("levelRoot/level1");
    EXPECT_EQ(shownCards().size(), 6u);
    EXPECT_EQ(editor_->shapeNumText(), "2");
    // The field accepts any text. The save is what gets refused, and the status quotes the text.
    editor_->setShapeNumText("two");
    tap("tools/btnSave");
    EXPECT_EQ(editor_->status(), "not saved: shapeNum 'two' is not a whole number");
}

TEST_F(PreYanEditorTest, LookingAtALevelWithoutSlotsAddsNoEmptyFormation) {
    std::ofstream(dir_ / "levels.json")
        << R"({"levelFormations1":[{"cards":[{"layer":0,"ix":0,"iy":0}],"shapeNum":1}],"levelFormations2":[]})";
    open("levels.json");
    // Level 2 has no slots here. Storing a formation into such a level would create one, so
    // leaving it with nothing drawn must not store the empty board.
    tap("levelRoot/level2");
    EXPECT_TRUE(shownCards().empty());
    tap("levelRoot/level1");
    EXPECT_EQ(shownCards().size(), 1u);
    tap("tools/btnSave");
    YanConfig saved;
    std::string error;
    ASSERT_TRUE(readYanConfig(read(dir_ / "levels.json"), saved, error)) << error;
    EXPECT_TRUE(saved.levelFormations2.empty());
    EXPECT_EQ(saved.levelFormations1.size(), 1u);
}

TEST_F(PreYanEditorTest, AFileItCannotReadIsLeftAlone) {
    std::ofstream(dir_ / "levels.json") << "{\"levelFormations1\": [";
    open("levels.json");
    EXPECT_NE(editor_->status().find("will not be replaced"), std::string::npos) << editor_->status();
    // Three cards give the save something to write, so the unchanged bytes below show a refusal
    // and not an idle save.
    tapCell(0, 0);
    tapCell(8, 0);
    tapCell(16, 0);
    tap("tools/btnSave");
    EXPECT_NE(editor_->status().find("not saved"), std::string::npos) << editor_->status();
    EXPECT_EQ(read(dir_ / "levels.json"), "{\"levelFormations1\": [");
}

TEST_F(PreYanEditorTest, TheClearRateOfTheDrawnFormationGrowsAFewDealsAFrame) {
    open("levels.json");
    for (int i = 0; i < 6; ++i) tapCell(static_cast<float>(i * 8), 0);
    editor_->setShapeNumText("2");
    // Nothing has been dealt before the next frame; the count starts at 0 of 200.
    EXPECT_EQ(editor_->rateLine(), "cleared 0% without props, 0% with them (0 of 200 deals)");
    step();
    EXPECT_NE(textAt("txtRate").find("(4 of 200 deals)"), std::string::npos) << textAt("txtRate");
    // At four deals a frame, 200 deals take 50 frames, so 60 more are enough to finish.
    step(60);
    EXPECT_TRUE(editor_->rateDone());
    EXPECT_EQ(textAt("txtRate"), "cleared 100% without props, 100% with them over 200 deals");
    // A seventh card changes the drawn formation, and the finished rate gives way to the reason it
    // cannot be dealt: 7 leaves a remainder of 1 when divided by 3.
    tapCell(0, 40);
    EXPECT_EQ(textAt("txtRate"), "the game will not deal this: 7 cards, not a positive multiple of 3");
    editor_->setShapeNumText("x");
    EXPECT_EQ(textAt("txtRate"), "clear rate: shapeNum must be a whole number");
}

}  // namespace
