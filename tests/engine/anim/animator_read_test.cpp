/*
 * Checks how Animator::read turns a component's scene settings into a loaded controller and a
 * running state. The controller comes from the library set on the scene's AnimatorSystem, so that
 * library must be in place before read is called. Mistakes in the settings are reported to the
 * reader, and the tests compare the collected messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// Serves fixed JSON as the component's settings and collects the reported errors. The list is
// mutable because the interface declares error() const. Node references are left untouched, as
// none of these settings contain one.
class FakeReader final : public SceneReader {
  public:
    explicit FakeReader(nlohmann::json settings) : settings_(std::move(settings)) {}
    const nlohmann::json& settings() const override { return settings_; }
    void error(const std::string& message) const override { errors.push_back(message); }
    void nodeRef(std::string_view, WeakRef<Node>&) const override {}
    void nodeRefs(std::string_view, std::vector<WeakRef<Node>>&) const override {}
    mutable std::vector<std::string> errors;

  private:
    nlohmann::json settings_;
};

/// A scene whose animators load their controllers from the test fixtures.
class FixtureLibrary : public ::testing::Test {
  protected:
    // Declared before the library, which is built from it and has to be destroyed first.
    Resources resources{ORCHARD_TEST_DATA_DIR "/engine"};
    AnimatorControllerLibrary library{resources};

    // Builds a worker node and reads its animator inside a construction scope. The scope closes on
    // return, so callers look at an animator that has already been awakened. Each call adds
    // another worker, which lets one scene serve several readers.
    Animator& loaded(Scene& scene, const FakeReader& reader) {
        AnimatorSystem::of(scene).setControllerLibrary(&library);
        Scene::ConstructionScope scope(scene);  // as the scene loader does: read, then awake
        Node& node = scene.root().createChild("worker");
        node.createChild("body");
        auto& animator = node.addComponent<Animator>();
        animator.read(reader);
        return animator;
    }
};

}  // namespace

TEST_F(FixtureLibrary, ReadLoadsTheControllerAndStartsTheNamedState) {
    Scene scene;
    FakeReader reader(
        {{"type", "Animator"}, {"controller", "anim/worker"}, {"state", "Blink"}, {"speed", 2}});
    Animator& animator = loaded(scene, reader);
    EXPECT_TRUE(reader.errors.empty());
    EXPECT_EQ(animator.currentState(), "Blink");
    EXPECT_EQ(animator.speed(), 2.f);
}

TEST_F(FixtureLibrary, ReadWithoutAStateStartsTheDefault) {
    Scene scene;
    FakeReader reader({{"type", "Animator"}, {"controller", "anim/worker"}});
    // "Idle" is not named in the settings; it is the default of the worker controller.
    EXPECT_EQ(loaded(scene, reader).currentState(), "Idle");
}

TEST_F(FixtureLibrary, ReadReportsControllerAndStateErrors) {
    Scene scene;
    FakeReader missing({{"type", "Animator"}, {"controller", "anim/nobody"}});
    // Without a controller there is no state, and the name is empty.
    EXPECT_EQ(loaded(scene, missing).currentState(), "");
    ASSERT_EQ(missing.errors.size(), 1u);
    // rfind with position 0 tests for a prefix, so the message may continue with further details.
    EXPECT_EQ(missing.errors[0].rfind("Animator.controller: anim/nobody.json: file not found", 0), 0u);

    FakeReader badState({{"type", "Animator"}, {"controller", "anim/worker"}, {"state", "Fly"}});
    loaded(scene, badState);
    ASSERT_EQ(badState.errors.size(), 1u);
    EXPECT_EQ(badState.errors[0], "Animator.state: \"Fly\" is not a state of anim/worker.json");
}

// The library is deliberately not set here. The animator keeps a null controller and reports one
// error that names the controller asked for.
TEST(AnimatorRead, AControllerInASceneWithoutALibraryIsAnError) {
    Scene scene;
    FakeReader reader({{"type", "Animator"}, {"controller", "anim/worker"}});
    Scene::ConstructionScope scope(scene);
    auto& animator = scene.root().createChild("worker").addComponent<Animator>();
    animator.read(reader);
    EXPECT_EQ(animator.controller(), nullptr);
    ASSERT_EQ(reader.errors.size(), 1u);
    EXPECT_EQ(
        reader.errors[0],
        "Animator.controller: the scene has no animator controller library to load \"anim/worker\" from");
}
