/*
 * Tests the path from JSON text to live nodes: templates, nested instances, whole scenes, and the
 * errors for files that are wrong. A load hands back the root it built and a list of errors, and
 * on an error the scene must stay as it was. The tests rely on the probe component from the
 * fixture to see when components awake and what their references point to. The recording log shows
 * what was reported and how often.
 */
#include <gtest/gtest.h>

#include "engine/scene/LoaderFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using enginetest::LoaderTest;
using enginetest::Probe;

TEST_F(LoaderTest, TemplateBuildsTreeWithRectsComponentsAndResolvedReferences) {
    LoadResult result = loader.instantiate("templates/Pre_Worker", scene.root());
    // The message looks at errors only if there are some, as calling front() on an empty vector is
    // undefined.
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    Node& worker = *result.root;
    EXPECT_EQ(worker.name(), "Pre_Worker");
    EXPECT_EQ(worker.parent(), &scene.root());
    EXPECT_EQ(worker.size(), (Vec2{120, 200}));
    EXPECT_EQ(worker.rect().pivot, (Vec2{0.5f, 0}));

    auto* image = worker.getComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), "world/worker/body");
    // A colour byte in the file becomes a float from 0 to 1, here 128 / 255, or about 0.502.
    EXPECT_FLOAT_EQ(image->color().g, 128.0f / 255.0f);

    Node* bubble = worker.find("bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(bubble->localPosition(), (Vec3{0, 220, 0}));
    ASSERT_NE(worker.find("bubble/label"), nullptr);
    EXPECT_EQ(worker.find("bubble/label")->getComponent<Text>()->text(), "Hi");

    auto* probe = worker.getComponent<Probe>();
    EXPECT_EQ(probe->target.get(), bubble);
    ASSERT_EQ(probe->targets.size(), 3u);
    // A reference is a path from the root of the file, with slashes between names, and the array
    // keeps the order of the file.
    EXPECT_EQ(probe->targets[1].get(), worker.find("bubble/label"));
    EXPECT_EQ(probe->targets[2].get(), &worker);  // "" is the file's root
    // Components awake only after every setting is read and every reference bound.
    EXPECT_TRUE(probe->targetBoundAtAwake);
    // The value comes from the template and was already there on awake; a probe that never awoke
    // would still show -1.
    EXPECT_FLOAT_EQ(probe->speedAtAwake, 2.5f);
}

// Places one kind of tree twice with different overrides. An override replaces just what it names:
// tree_1 gets a new position but keeps its size, and the speed differs between the two copies, 1
// against 7.
TEST_F(LoaderTest, InstancesOverrideNameActiveRectAndComponentSettingsAndNest) {
    LoadResult result = loader.instantiate("templates/Pre_Grove", scene.root());
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    Node* tree1 = result.root->find("tree_1");
    Node* tree2 = result.root->find("tree_2");
    ASSERT_NE(tree1, nullptr);
    ASSERT_NE(tree2, nullptr);
    EXPECT_EQ(tree1->localPosition(), (Vec3{-100, 0, 0}));  // overridden
    EXPECT_EQ(tree1->size(), (Vec2{80, 160}));              // kept from the template
    EXPECT_TRUE(tree1->activeSelf());
    EXPECT_FALSE(tree2->activeSelf());

    // References inside a template are relative to that instance, not to the first copy.
    EXPECT_EQ(tree1->getComponent<Probe>()->target.get(), tree1->find("fruit"));
    EXPECT_EQ(tree2->getComponent<Probe>()->target.get(), tree2->find("fruit"));
    EXPECT_FLOAT_EQ(tree1->getComponent<Probe>()->speed, 1);
    EXPECT_FLOAT_EQ(tree2->getComponent<Probe>()->speed, 7);
    EXPECT_EQ(Probe::awakeCount, 1);  // tree_2 is inactive: it awakes when shown
    // Showing the node is what makes its probe awake, so the count goes from 1 to 2 here and not
    // during the load.
    tree2->setActive(true);
    EXPECT_EQ(Probe::awakeCount, 2);
}

TEST_F(LoaderTest, SceneFileFillsTheSceneRoot) {
    LoadResult result = loader.loadScene(scene, "scenes/main");
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    // A scene load fills the root that the scene already has and returns that same node, while
    // instantiate adds a new child.
    EXPECT_EQ(result.root, &scene.root());
    EXPECT_EQ(scene.root().size(), (Vec2{1080, 1920}));
    EXPECT_EQ(scene.root().childCount(), 2u);
    // The path runs through nodes that come from instanced templates, so a reference in the scene
    // file can reach into them.
    Node* fruit = scene.root().find("world/grove/tree_1/fruit");
    ASSERT_NE(fruit, nullptr);
    auto* probe = scene.root().getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->target.get(), fruit);
    EXPECT_EQ(scene.root().find("ui")->size(), (Vec2{1080, 1920}));  // stretched anchors
    // The checking build leaves nothing behind and never awakes.
    EXPECT_EQ(Probe::awakeCount, 2);  // the scene root's probe and tree_1's
}

// The root's settings, its probe and the child "a" are all valid, and the error sits in the last
// child. Had the loader applied things as it read them, the size would be 5 by 5 and a child would
// already exist by then.
TEST_F(LoaderTest, BrokenSceneLeavesTheSceneRootUntouched) {
    Vec2 sizeBefore = scene.root().size();
    LoadResult result = loader.loadSceneText(scene, R"({"root": {"name": "main", "rect": {"size": [5, 5]},
        "components": [{"type": "Probe"}],
        "children": [{"name": "a"}, {"name": "b", "components": [{"type": "Nope"}]}]}})",
                                             "scenes/bad.json");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{"scenes/bad.json: main/b: unknown component type \"Nope\""}));
    EXPECT_EQ(scene.root().childCount(), 0u);
    EXPECT_TRUE(scene.root().components().empty());
    EXPECT_EQ(scene.root().size(), sizeBefore);
    EXPECT_EQ(Probe::awakeCount, 0);
}

// Template A places B, and B places A again. The error belongs to the file and node that close the
// circle, Cycle_B/a, and spells out the whole chain. Without this check the nesting would never
// end.
TEST_F(LoaderTest, InstanceCycleIsAnErrorNamingThePath) {
    LoadResult result = loader.instantiate("templates/Cycle_A", scene.root());
    EXPECT_EQ(result.root, nullptr);
    EXPECT_EQ(result.errors, (std::vector<std::string>{
                                 "templates/Cycle_B.json: Cycle_B/a: instance cycle templates/Cycle_A -> "
                                 "templates/Cycle_B -> templates/Cycle_A"}));
    EXPECT_EQ(scene.root().childCount(), 0u);
}

TEST_F(LoaderTest, ErrorInsideAnInstancedTemplateNamesThatFile) {
    LoadResult result = loader.instantiateText(
        R"({"root": {"name": "W", "children": [{"instance": "templates/Pre_BadWorker"}]}})", "scenes/x.json",
        scene.root());
    // The node path starts at the template's own root, Pre_Worker, and not at "W", because it has
    // to be found in the template's file.
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "templates/Pre_BadWorker.json: Pre_Worker/bubble: Image.sprite must be a string"}));
    LoadResult broken = loader.instantiate("templates/Broken", scene.root());
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_TRUE(broken.errors[0].starts_with("templates/Broken.json: malformed JSON: ")) << broken.errors[0];
    EXPECT_EQ(scene.root().childCount(), 0u);
}

struct BrokenFileCase {
    const char* what;
    const char* json;
    // The complete list in the order reported, so an extra error or a different order fails the
    // case.
    std::vector<std::string> errors;
};

class LoaderErrorTest : public LoaderTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(LoaderErrorTest, BuildsNothingAndReportsFileAndNodePath) {
    const BrokenFileCase& c = GetParam();
    LoadResult result = loader.instantiateText(c.json, "t.json", scene.root());
    EXPECT_EQ(result.root, nullptr);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(scene.root().childCount(), 0u);
    // Runs one frame so that a component left waiting in the scene would have a chance to awake
    // before the count is checked.
    scene.step(0.016f);
    EXPECT_EQ(Probe::awakeCount, 0);
    // Errors are logged as well as returned, once apiece, although a file may be gone through more
    // than once.
    for (auto& line : c.errors) EXPECT_EQ(log->count(line), 1) << "logged: " << line;
}

// A child without a usable name appears by its index, as in W/[1] for the second one. Mistakes in
// an instance entry, such as an override for an absent component, name the file that holds the
// entry. In RectMemberWrongShape the size comes first although "pos" is written first, so the
// order is that of the checks and not of the text. One error does not stop the search, which the
// last case shows with two components.
INSTANTIATE_TEST_SUITE_P(
    EveryErrorKind, LoaderErrorTest,
    ::testing::Values(
        BrokenFileCase{"NoRoot", R"({"nodes": {}})", {"t.json: the file has no \"root\" object"}},
        BrokenFileCase{"RootWithoutName",
                       R"({"root": {}})",
                       {"t.json: the root node must have a \"name\" string without \"/\""}},
        BrokenFileCase{"NameWithSlash",
                       R"({"root": {"name": "W", "children": [{"name": "a/b"}]}})",
                       {"t.json: W/[0]: name must not be empty or contain \"/\""}},
        BrokenFileCase{
            "WrongSettingType",
            R"({"root": {"name": "W", "children": [{"name": "bubble", "components": [{"type": "Image", "sprite": 5}]}]}})",
            {"t.json: W/bubble: Image.sprite must be a string"}},
        BrokenFileCase{"UnknownComponent",
                       R"({"root": {"name": "W", "components": [{"type": "Nope"}]}})",
                       {"t.json: W: unknown component type \"Nope\""}},
        BrokenFileCase{"ComponentWithoutType",
                       R"({"root": {"name": "W", "components": [{"sprite": "a"}]}})",
                       {"t.json: W: component 0 must have a \"type\" string"}},
        BrokenFileCase{"BadNodePath",
                       R"({"root": {"name": "W", "components": [{"type": "Probe", "target": "missing"}]}})",
                       {"t.json: W: Probe.target names no node \"missing\""}},
        BrokenFileCase{
            "BadNodePathInArray",
            R"({"root": {"name": "W", "components": [{"type": "Probe", "targets": ["", "a/b"]}]}})",
            {"t.json: W: Probe.targets names no node \"a/b\""}},
        BrokenFileCase{
            "MissingTemplate",
            R"({"root": {"name": "W", "children": [{"instance": "templates/Nope", "name": "t"}]}})",
            {"t.json: W/t: instance \"templates/Nope\" not found"}},
        BrokenFileCase{
            "TemplateOutsideAssets",
            R"({"root": {"name": "W", "children": [{"instance": "../secret", "name": "t"}]}})",
            {"t.json: W/t: instance \"../secret\" must be a relative resource path without \"..\""}},
        BrokenFileCase{"OverrideOfAbsentComponent",
                       R"({"root": {"name": "W", "children": [{"instance": "templates/Pre_Tree", "name": "t",
                           "components": [{"type": "Text", "text": "x"}]}]}})",
                       {"t.json: W/t: the instance has no Text component to override"}},
        BrokenFileCase{"ActiveNotBool",
                       R"({"root": {"name": "W", "active": "yes"}})",
                       {"t.json: W: active must be true or false"}},
        BrokenFileCase{
            "RectMemberWrongShape",
            R"({"root": {"name": "W", "rect": {"pos": [1], "size": "big"}}})",
            {"t.json: W: rect.size must be [x, y]", "t.json: W: rect.pos must be [x, y] or [x, y, z]"}},
        BrokenFileCase{"ChildWithoutName",
                       R"({"root": {"name": "W", "children": [{"name": "a"}, {"rect": {}}]}})",
                       {"t.json: W/[1]: node must have a \"name\" string"}},
        BrokenFileCase{"ChildrenNotArray",
                       R"({"root": {"name": "W", "children": {"name": "a"}}})",
                       {"t.json: W: children must be an array"}},
        BrokenFileCase{"ReadThrows",
                       R"({"root": {"name": "W", "components": [{"type": "Probe", "explode": true}]}})",
                       {"t.json: W: Probe could not read its settings: boom"}},
        BrokenFileCase{
            "MisspeltSetting",
            R"({"root": {"name": "W", "children": [{"name": "bubble", "components": [{"type": "Image", "sprite": "a", "colr": "#ff0000"}]}]}})",
            {"t.json: W/bubble: unknown setting \"Image.colr\""}},
        BrokenFileCase{"SettingOfAComponentThatReadsNone",
                       R"({"root": {"name": "W", "components": [{"type": "RectClip", "clip": true}]}})",
                       {"t.json: W: unknown setting \"RectClip.clip\""}},
        BrokenFileCase{"MisspeltNodeReference",
                       R"({"root": {"name": "W", "components": [{"type": "Probe", "targt": ""}]}})",
                       {"t.json: W: unknown setting \"Probe.targt\""}},
        BrokenFileCase{"MisspeltOverrideNamesTheInstanceEntry",
                       R"({"root": {"name": "W", "children": [{"instance": "templates/Pre_Tree", "name": "t",
                           "components": [{"type": "Probe", "sped": 2}]}]}})",
                       {"t.json: W/t: unknown setting \"Probe.sped\""}},
        BrokenFileCase{
            "SeveralErrorsAllReported",
            R"({"root": {"name": "W", "components": [{"type": "Image", "grey": 1}, {"type": "Text", "fontSize": "big"}]}})",
            {"t.json: W: Image.grey must be true or false", "t.json: W: Text.fontSize must be a number"}}),
    [](const ::testing::TestParamInfo<BrokenFileCase>& p) { return std::string(p.param.what); });

// The text breaks off in the middle of a value. The parser's complaint must arrive as an ordinary
// error, so callers have one way to handle failure.
TEST_F(LoaderTest, MalformedTextIsReportedNotThrown) {
    LoadResult result = loader.instantiateText("{\"root\": {\"name\": ", "t.json", scene.root());
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_TRUE(result.errors[0].starts_with("t.json: malformed JSON: ")) << result.errors[0];
    EXPECT_EQ(result.root, nullptr);
}

TEST_F(LoaderTest, TemplateIsParsedOnceAndEachInstanceIsIndependent) {
    LoadResult a = loader.instantiate("templates/Pre_Tree", scene.root());
    LoadResult b = loader.instantiate("templates/Pre_Tree", scene.root());
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_NE(a.root, b.root);
    // Moving the fruit of one copy to (5, 5) must leave the other at (0, 100). Shared nodes, or a
    // change written back to the parsed template, would show up here.
    a.root->find("fruit")->setLocalPosition(Vec2{5, 5});
    EXPECT_EQ(b.root->find("fruit")->localPosition(), (Vec3{0, 100, 0}));
    // The second copy's probe has to point to its own fruit, though both come from the same text.
    EXPECT_EQ(b.root->getComponent<Probe>()->target.get(), b.root->find("fruit"));
}

TEST_F(LoaderTest, AnchoredPositionUsesTheAnchorsPivotAndSizeGivenAlongside) {
    // Stretched anchors take their width from the parent, so the root needs a known size for the
    // numbers below.
    scene.root().setSize({1080, 1920});
    // The position is listed before the anchors and pivot that give it meaning, so it cannot be
    // worked out until all of them are known.
    LoadResult result = loader.instantiateText(R"({"root": {"name": "bar", "rect": {
        "anchoredPos": [0, -40], "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-20, 80]}}})",
                                               "t.json", scene.root());
    ASSERT_TRUE(result.ok());
    // The x anchors span the full 1080, and a size of -20 is added to that, giving 1060. The y
    // anchors coincide, so 80 is the height itself.
    EXPECT_EQ(result.root->size(), (Vec2{1060, 80}));
    // The root's origin is in its middle, so its top edge lies at 1920 / 2 = 960.
    EXPECT_FLOAT_EQ(result.root->worldPosition().y, 960 - 40);  // top edge of the canvas, 40 down
    EXPECT_FLOAT_EQ(result.root->anchoredPosition().y, -40);
}

// An unknown member of a node is only a warning, unlike an unknown setting of a component, which
// fails the load. Names that begin with an underscore are taken as notes and pass without a
// warning.
TEST_F(LoaderTest, UnknownMembersAreWarnedAboutButDoNotFail) {
    LoadResult result = loader.instantiateText(
        R"({"root": {"name": "W", "chidren": [], "_note": "designer comment"}})", "t.json", scene.root());
    EXPECT_TRUE(result.ok());
    // The second load uses the same file name and the same misspelling, so the single warning
    // counted below covers both loads.
    loader.instantiateText(R"({"root": {"name": "W", "chidren": []}})", "t.json", scene.root());
    EXPECT_EQ(log->count("t.json: W: unknown member \"chidren\" ignored"), 1);  // once, not per copy
    EXPECT_EQ(log->count("_note"), 0);
}

// A setting counts as known once the component has asked for it, as Probe::read does for "speed"
// and "target". This is how a misspelling is found without a separate list of names, and it means
// that read must ask for a setting even when its value is not needed.
TEST_F(LoaderTest, ComponentSettingsCountAsReadWhenAskedForEvenIfAbsentOrNull) {
    // "type" and designer comments are not settings; a null value is a blanked setting, still read.
    LoadResult result = loader.instantiateText(
        R"({"root": {"name": "W", "components": [{"type": "Probe", "_why": "x", "// note": 1, "speed": null},
                                                 {"type": "Image", "sprite": "a", "grey": false}]}})",
        "t.json", scene.root());
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
}

// The fault lies in the template, and placing it twice would give the same message twice. One
// entry is enough to find it.
TEST_F(LoaderTest, BrokenTemplatePlacedTwiceReportsOnce) {
    LoadResult result = loader.instantiateText(R"({"root": {"name": "W", "children": [
        {"instance": "templates/Pre_BadWorker", "name": "a"}, {"instance": "templates/Pre_BadWorker", "name": "b"}]}})",
                                               "t.json", scene.root());
    EXPECT_EQ(result.errors.size(), 1u);
}

// Gives several components settings that differ from one another in kind: words for choices,
// numbers, booleans, a colour and a node path. The amount of 1.5 is brought down to 1 and is not
// an error, while an unknown word for a choice is one.
TEST_F(LoaderTest, EngineComponentsReadTheirSettings) {
    LoadResult result = loader.instantiateText(R"({"root": {"name": "shop", "rect": {"size": [400, 400]},
        "components": [
          {"type": "Image", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 1.5, "clockwise": false},
          {"type": "RectClip"},
          {"type": "ScrollRect", "content": "list", "movement": "clamped", "normalizedPosition": 0}],
        "children": [
          {"name": "list", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [400, 1000]},
           "children": [{"name": "buy", "components": [
             {"type": "Text", "text": "Buy", "align": "left", "valign": "top", "outline": "#000000"},
             {"type": "Button", "interactable": false, "transition": "scale"}]}]}]}})",
                                               "t.json", scene.root());
    ASSERT_TRUE(result.ok()) << result.errors.front();
    auto* image = result.root->getComponent<Image>();
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin(), Image::RadialTop);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);  // clamped
    EXPECT_FALSE(image->fillClockwise());
    auto* scroll = result.root->getComponent<ScrollRect>();
    // "content" is a path to a child that comes later in the same file, so it can be bound only
    // after the children exist.
    EXPECT_EQ(scroll->content(), result.root->find("list"));
    EXPECT_EQ(scroll->movement(), ScrollRect::Movement::Clamped);
    // The list is 1000 high in an area of 400, so there are 600 to scroll, and a position can be
    // applied only once that content is known.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0);  // applied on awake, once "list" was bound
    Node* buy = result.root->find("list/buy");
    auto* text = buy->getComponent<Text>();
    EXPECT_EQ(text->align(), Text::HAlign::Left);
    EXPECT_EQ(text->valign(), Text::VAlign::Top);
    EXPECT_TRUE(text->outline().has_value());
    EXPECT_FALSE(buy->getComponent<Button>()->interactable());
    EXPECT_EQ(buy->getComponent<Button>()->transition(), Button::Transition::Scale);

    LoadResult bad = loader.instantiateText(
        R"({"root": {"name": "x", "components": [{"type": "Image", "fillMethod": "Spiral"}, {"type": "Text", "align": "justify"}]}})",
        "t.json", scene.root());
    // The message lists the accepted words, so it has to change along with the choices. Both
    // components are reported, although the first one already failed.
    EXPECT_EQ(bad.errors,
              (std::vector<std::string>{
                  "t.json: x: Image.fillMethod must be one of None, Horizontal, Vertical, Radial360",
                  "t.json: x: Text.align must be one of left, center, right"}));
}
