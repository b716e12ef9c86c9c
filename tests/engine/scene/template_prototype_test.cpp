/*
 * Loads the same templates several times through one loader and compares the results: the first
 * use of a path builds from the file and records a prototype, and later uses copy it. The fixture
 * registers small components whose static counters show how often settings are read, which tells a
 * cloned component from one that reads again. Other tests check that references in a copy point
 * into that copy, that copies do not affect each other, and that a new asset root or a broken
 * template does not yield a stale copy. Counters are static, so each test starts by setting them
 * to zero.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "LoaderFixture.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/TemplatePrototype.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace enginetest;

namespace {

/// Makes a child node while it reads its settings, as some behaviours build their own parts.
struct Maker : Component {
    ENGINE_COMPONENT(Maker)
  public:
    // The child comes from reading, not from a child entry in the template. A copy that took over
    // the recorded child and also read the settings again would end up with two. The name falls
    // back to "made" when the settings give none.
    void read(const SceneReader& reader) override { node().createChild(reader.getString("child", "made")); }

  protected:
    bool wantsUpdate() const override { return false; }
};

/// A behaviour that lets copies clone it; counts its reads.
struct Walker final : Component {
    ENGINE_COMPONENT(Walker)
    ENGINE_CLONEABLE(Walker)
  public:
    // Static because the loader creates the instances, so a test can count reads without holding
    // any of them.
    static inline int reads = 0;
    float speed = 0;
    std::vector<std::string> names;
    WeakRef<Node> target;
    std::vector<WeakRef<Node>> targets;
    // Recorded during awake, since looking at target after loading could not tell an early binding
    // from a late one.
    bool targetBoundAtAwake = false;

    void read(const SceneReader& reader) override {
        ++reads;
        // The current value is passed as the fallback, so a missing setting leaves the speed as it
        // was.
        speed = reader.getFloat("speed", speed);
        names = reader.getStrings("names");
        reader.nodeRef("target", target);
        reader.nodeRefs("targets", targets);
    }

  protected:
    void awake() override { targetBoundAtAwake = static_cast<bool>(target); }
    bool wantsUpdate() const override { return false; }
};

/// A cloneable type that binds a reference outside itself: copies must read it again.
struct Stray final : Component {
    ENGINE_COMPONENT(Stray)
    ENGINE_CLONEABLE(Stray)
  public:
    static inline int reads = 0;
    // One slot for the whole type, holding the node named by the latest read. Cloning an instance
    // cannot move this reference over to the new copy's nodes; only another read can.
    static inline WeakRef<Node> lastTarget;
    void read(const SceneReader& reader) override {
        ++reads;
        reader.nodeRef("target", lastTarget);
    }

  protected:
    bool wantsUpdate() const override { return false; }
};

class PrototypeTest : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // The types must be registered before a template that names them is loaded.
        registry.add<Maker>();
        registry.add<Walker>();
        registry.add<Stray>();
        // Statics outlive the fixture, so without this the counts of an earlier test in the same
        // process would leak into the next.
        Walker::reads = 0;
        Stray::reads = 0;
    }
    /// A parent whose size differs from the scene root's, so anchored positions show the parent.
    Node& parentSized(Vec2 size) {
        Node& parent = scene.root().createChild("parent");
        parent.setSize(size);
        return parent;
    }
};

// The name becomes part of the generated test name, so googletest needs it to be unique and free
// of spaces and punctuation. The path has no .json ending.
struct CopyCase {
    const char* name;
    const char* path;
};

class PrototypeCopyTest : public PrototypeTest, public ::testing::WithParamInterface<CopyCase> {};

// A copy made from the prototype must be what a build from the file gives under the same parent:
// names, active flags, rects (anchored ones measured in the new parent), components, children.
TEST_P(PrototypeCopyTest, ACopyEqualsAFreshBuildFromTheFile) {
    const char* path = GetParam().path;
    // The first parent is smaller on purpose. A point anchored to the parent's middle lies at 150,
    // 100 here but at 400, 300 under the next parent, so a copy that kept recorded positions would
    // differ from the fresh build.
    ASSERT_TRUE(loader.instantiate(path, parentSized({300, 200})).ok());  // records the prototype
    Node& parent = parentSized({800, 600});
    LoadResult copy = loader.instantiate(path, parent);
    ASSERT_TRUE(copy.ok()) << (copy.errors.empty() ? "" : copy.errors.front());

    // A new loader has not instantiated this path yet, so its result comes from the file rather
    // than from a copy.
    SceneLoader fresh(registry, resources);
    Node& freshParent = parentSized({800, 600});
    LoadResult built = fresh.instantiate(path, freshParent);
    ASSERT_TRUE(built.ok());
    // Comparing dumps as text covers the whole subtree at once, and a failure shows where the two
    // differ.
    EXPECT_EQ(dumpNode(*copy.root).dump(1), dumpNode(*built.root).dump(1));
}

INSTANTIATE_TEST_SUITE_P(
    FixtureTemplates, PrototypeCopyTest,
    ::testing::Values(CopyCase{"PlainTree", "templates/Pre_Tree"},
                      CopyCase{"References", "templates/Pre_Worker"},
                      CopyCase{"NestedInstancesWithOverrides", "templates/Pre_Grove"},
                      CopyCase{"AnchoredRectsAndInactiveChild", "templates/Pre_Banner"},
                      CopyCase{"ComponentMakesAChildWhileReading", "templates/Pre_Maker"},
                      CopyCase{"ClonedComponents", "templates/Pre_Boatman"}),
    [](const ::testing::TestParamInfo<CopyCase>& p) { return std::string(p.param.name); });

TEST_F(PrototypeTest, ReferencesOfACopyNameTheCopysOwnNodes) {
    LoadResult first = loader.instantiate("templates/Pre_Worker", scene.root());
    LoadResult second = loader.instantiate("templates/Pre_Worker", scene.root());
    ASSERT_TRUE(first.ok() && second.ok());
    // Only the second result is examined, because it is the copy; the first is the build that
    // recorded the prototype.
    auto* probe = second.root->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->speed, 2.5f);
    // find takes a path relative to the copy's root. A reference carried over unchanged would name
    // a node of another tree and fail here.
    EXPECT_EQ(probe->target.get(), second.root->find("bubble"));
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[0].get(), second.root->find("bubble"));
    EXPECT_EQ(probe->targets[1].get(), second.root->find("bubble/label"));
    EXPECT_EQ(probe->targets[2].get(), second.root);
    EXPECT_TRUE(probe->targetBoundAtAwake) << "bound before anything awakes, as in a build from the file";

    LoadResult grove = loader.instantiate("templates/Pre_Grove", scene.root());
    LoadResult groveCopy = loader.instantiate("templates/Pre_Grove", scene.root());
    ASSERT_TRUE(grove.ok() && groveCopy.ok());
    // The value set for this one nested instance must survive copying, and its reference must
    // resolve inside tree_2 of the copy.
    auto* overridden = groveCopy.root->find("tree_2")->getComponent<Probe>();
    EXPECT_EQ(overridden->speed, 7.f);
    EXPECT_EQ(overridden->target.get(), groveCopy.root->find("tree_2/fruit"));
}

TEST_F(PrototypeTest, CloneableComponentsAreCopiedWithoutReadingTheirSettingsAgain) {
    constexpr int kCopies = 3;
    // The counter is shared by the whole process and is not reset by SetUp, so only its growth is
    // compared. One rereading component in each of 3 copies makes 3.
    const std::uint64_t readsBefore = TemplatePrototype::settingsReadsByCopies();
    std::vector<LoadResult> copies;
    for (int i = 0; i < kCopies + 1; ++i)
        copies.push_back(loader.instantiate("templates/Pre_Boatman", scene.root()));
    // Four instantiations with two walkers each would give 8 reads if copies read too.
    EXPECT_EQ(Walker::reads, 2) << "only the first build reads (its two walkers)";
    // Images, texts and walkers are cloned; the probe reads again in each copy.
    EXPECT_EQ(TemplatePrototype::settingsReadsByCopies() - readsBefore, std::uint64_t{kCopies});
    for (LoadResult& copy : copies) {
        ASSERT_TRUE(copy.ok());
        Node& root = *copy.root;
        auto* walker = root.getComponent<Walker>();
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->speed, 4.f);
        EXPECT_EQ(walker->names, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(walker->target.get(), root.find("box")) << "references name the copy's own nodes";
        ASSERT_EQ(walker->targets.size(), 3u);
        EXPECT_EQ(walker->targets[0].get(), root.find("box"));
        EXPECT_EQ(walker->targets[1].get(), root.find("box/label"));
        EXPECT_EQ(walker->targets[2].get(), &root);
        EXPECT_TRUE(walker->targetBoundAtAwake);
        auto* shadow = root.find("shadow")->getComponent<Walker>();
        EXPECT_EQ(shadow->speed, 2.f);
        EXPECT_FALSE(shadow->target) << "a reference its settings do not give stays empty";
        EXPECT_EQ(root.getComponent<Probe>()->speed, 1.5f);
        EXPECT_EQ(root.find("box/label")->getComponent<Text>()->text(), "+1");
        EXPECT_EQ(root.getComponent<Image>()->fillAmount(), 0.5f);
    }
    // Copies share nothing: what one changes, the next copy does not see.
    copies.back().root->getComponent<Walker>()->speed = 9;
    copies.back().root->getComponent<Walker>()->names.clear();
    copies.back().root->find("box/label")->getComponent<Text>()->setText("changed");
    LoadResult later = loader.instantiate("templates/Pre_Boatman", scene.root());
    ASSERT_TRUE(later.ok());
    EXPECT_EQ(later.root->getComponent<Walker>()->speed, 4.f);
    EXPECT_EQ(later.root->getComponent<Walker>()->names.size(), 2u);
    EXPECT_EQ(later.root->find("box/label")->getComponent<Text>()->text(), "+1");
}

TEST_F(PrototypeTest, ACloneableComponentWithAReferenceOutsideItselfReadsInEveryCopy) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folders.
    fs::path scratch = fs::temp_directory_path() / ("orchard-stray-" + std::to_string(::getpid()));
    // The folder has to exist first, as an output stream creates a file but not its directories.
    fs::create_directories(scratch / "templates");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(scratch / "templates/Pre_Stray.json")
        << R"({"root": {"name": "Pre_Stray", "components": [{"type": "Stray", "target": "child"}],
                        "children": [{"name": "child"}]}})";
    resources.setAssetRoot(scratch);
    for (int copy = 0; copy < 3; ++copy) {
        LoadResult result = loader.instantiate("templates/Pre_Stray", scene.root());
        ASSERT_TRUE(result.ok());
        // Checked inside the loop because the static keeps only the latest node. A copy made
        // without reading would leave it naming the previous copy's child.
        EXPECT_EQ(Stray::lastTarget.get(), result.root->find("child")) << "copy " << copy;
    }
    // One read for the build and one for each of the two copies.
    EXPECT_EQ(Stray::reads, 3);
    // Cleared by hand because the static outlives this test's scene.
    Stray::lastTarget.reset();
    fs::remove_all(scratch);
}

TEST_F(PrototypeTest, AComponentsOwnChildrenAreMadeOnceAndCanBeReferenced) {
    for (const char* path : {"templates/Pre_Maker", "templates/Pre_MakerTarget"}) {
        SCOPED_TRACE(path);
        for (int copy = 0; copy < 3; ++copy) {
            LoadResult result = loader.instantiate(path, scene.root());
            ASSERT_TRUE(result.ok());
            int made = 0;
            // The comparison adds 1 for each direct child with that name, so duplicates show up as
            // 2 or more.
            for (std::size_t i = 0; i < result.root->childCount(); ++i)
                made += result.root->child(i)->name() == "made";
            EXPECT_EQ(made, 1);
            // Runs only for a template whose root has a Probe; its reference names a node that
            // exists only once the component has read its settings.
            if (auto* probe = result.root->getComponent<Probe>()) {
                EXPECT_EQ(probe->target.get(), result.root->find("made"));
            }
        }
    }
}

TEST_F(PrototypeTest, ANewAssetFolderIsReadAgain) {
    namespace fs = std::filesystem;
    fs::path scratch = fs::temp_directory_path() / ("orchard-prototype-" + std::to_string(::getpid()));
    // Writes the same template path under a folder of its own, differing only in the root's name:
    // write("a", "Old") gives {"root": {"name": "Old"}}.
    auto write = [&](const char* folder, const char* name) {
        fs::create_directories(scratch / folder / "templates");
        std::ofstream(scratch / folder / "templates/Pre_Sign.json")
            << R"({"root": {"name": ")" << name << "\"}}";
    };
    write("a", "Old");
    write("b", "New");
    resources.setAssetRoot(scratch / "a");
    EXPECT_EQ(loader.instantiate("templates/Pre_Sign", scene.root()).root->name(), "Old");
    EXPECT_EQ(loader.instantiate("templates/Pre_Sign", scene.root()).root->name(), "Old");
    // The template path stays the same, so a prototype looked up by path alone would still give
    // "Old".
    resources.setAssetRoot(scratch / "b");
    LoadResult changed = loader.instantiate("templates/Pre_Sign", scene.root());
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(changed.root->name(), "New");
    fs::remove_all(scratch);
}

TEST_F(PrototypeTest, ABrokenTemplateIsReportedOnEveryUseAndNeverCopied) {
    for (int use = 0; use < 2; ++use) {
        LoadResult result = loader.instantiate("templates/Pre_BadWorker", scene.root());
        EXPECT_FALSE(result.ok());
        // The second use must give the same full message as the first, not a bare failure.
        EXPECT_EQ(result.errors,
                  (std::vector<std::string>{
                      "templates/Pre_BadWorker.json: Pre_Worker/bubble: Image.sprite must be a string"}));
    }
    // A failed build leaves no half-made nodes under the parent.
    EXPECT_EQ(scene.root().childCount(), 0u);
}

}  // namespace
