#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "LoaderFixture.h"
#include "engine/scene/SceneDump.h"

using namespace engine;
using namespace enginetest;

namespace {

/// Makes a child node while it reads its settings, as some behaviours build their own parts.
struct Maker : Component {
    ENGINE_COMPONENT(Maker)
  public:
    void read(const SceneReader& reader) override { node().createChild(reader.getString("child", "made")); }

  protected:
    bool wantsUpdate() const override { return false; }
};

class PrototypeTest : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        registry.add<Maker>();
    }
    /// A parent whose size differs from the scene root's, so anchored positions show the parent.
    Node& parentSized(Vec2 size) {
        Node& parent = scene.root().createChild("parent");
        parent.setSize(size);
        return parent;
    }
};

struct CopyCase {
    const char* name;
    const char* path;
};

class PrototypeCopyTest : public PrototypeTest, public ::testing::WithParamInterface<CopyCase> {};

// A copy made from the prototype must be what a build from the file gives under the same parent:
// names, active flags, rects (anchored ones measured in the new parent), components, children.
TEST_P(PrototypeCopyTest, ACopyEqualsAFreshBuildFromTheFile) {
    const char* path = GetParam().path;
    ASSERT_TRUE(loader.instantiate(path, parentSized({300, 200})).ok());  // records the prototype
    Node& parent = parentSized({800, 600});
    LoadResult copy = loader.instantiate(path, parent);
    ASSERT_TRUE(copy.ok()) << (copy.errors.empty() ? "" : copy.errors.front());

    SceneLoader fresh(registry, resources);
    Node& freshParent = parentSized({800, 600});
    LoadResult built = fresh.instantiate(path, freshParent);
    ASSERT_TRUE(built.ok());
    EXPECT_EQ(dumpNode(*copy.root).dump(1), dumpNode(*built.root).dump(1));
}

INSTANTIATE_TEST_SUITE_P(
    FixtureTemplates, PrototypeCopyTest,
    ::testing::Values(CopyCase{"PlainTree", "templates/Pre_Tree"},
                      CopyCase{"References", "templates/Pre_Worker"},
                      CopyCase{"NestedInstancesWithOverrides", "templates/Pre_Grove"},
                      CopyCase{"AnchoredRectsAndInactiveChild", "templates/Pre_Banner"},
                      CopyCase{"ComponentMakesAChildWhileReading", "templates/Pre_Maker"}),
    [](const ::testing::TestParamInfo<CopyCase>& p) { return std::string(p.param.name); });

TEST_F(PrototypeTest, ReferencesOfACopyNameTheCopysOwnNodes) {
    LoadResult first = loader.instantiate("templates/Pre_Worker", scene.root());
    LoadResult second = loader.instantiate("templates/Pre_Worker", scene.root());
    ASSERT_TRUE(first.ok() && second.ok());
    auto* probe = second.root->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->target.get(), second.root->find("bubble"));
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[0].get(), second.root->find("bubble"));
    EXPECT_EQ(probe->targets[1].get(), second.root->find("bubble/label"));
    EXPECT_EQ(probe->targets[2].get(), second.root);
    EXPECT_TRUE(probe->targetBoundAtAwake) << "bound before anything awakes, as in a build from the file";

    LoadResult grove = loader.instantiate("templates/Pre_Grove", scene.root());
    LoadResult groveCopy = loader.instantiate("templates/Pre_Grove", scene.root());
    ASSERT_TRUE(grove.ok() && groveCopy.ok());
    auto* overridden = groveCopy.root->find("tree_2")->getComponent<Probe>();
    EXPECT_EQ(overridden->speed, 7.f);
    EXPECT_EQ(overridden->target.get(), groveCopy.root->find("tree_2/fruit"));
}

TEST_F(PrototypeTest, AComponentsOwnChildrenAreMadeOnceAndCanBeReferenced) {
    for (const char* path : {"templates/Pre_Maker", "templates/Pre_MakerTarget"}) {
        SCOPED_TRACE(path);
        for (int copy = 0; copy < 3; ++copy) {
            LoadResult result = loader.instantiate(path, scene.root());
            ASSERT_TRUE(result.ok());
            int made = 0;
            for (std::size_t i = 0; i < result.root->childCount(); ++i)
                made += result.root->child(i)->name() == "made";
            EXPECT_EQ(made, 1);
            if (auto* probe = result.root->getComponent<Probe>()) {
                EXPECT_EQ(probe->target.get(), result.root->find("made"));
            }
        }
    }
}

TEST_F(PrototypeTest, ANewAssetFolderIsReadAgain) {
    namespace fs = std::filesystem;
    fs::path scratch = fs::temp_directory_path() / ("orchard-prototype-" + std::to_string(::getpid()));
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
        EXPECT_EQ(result.errors,
                  (std::vector<std::string>{
                      "templates/Pre_BadWorker.json: Pre_Worker/bubble: Image.sprite must be a string"}));
    }
    EXPECT_EQ(scene.root().childCount(), 0u);
}

}  // namespace
