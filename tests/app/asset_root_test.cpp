/*
 * Checks that a session plays animations from the asset folder it was given, by changing one clip
 * length in a copy of the folder and reading that length back from the running scene. The copy is
 * edited before the session starts, the session runs until its scene is populated, and a recursive
 * walk then finds the animators to compare.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

// Visits a node before its children, depth first, so starting at the root reaches the whole scene.
void forEachAnimator(engine::Node& node, const std::function<void(engine::Animator&)>& visit) {
    if (auto* animator = node.getComponent<engine::Animator>()) visit(*animator);
    for (std::size_t i = 0; i < node.childCount(); ++i) forEachAnimator(*node.child(i), visit);
}

// `--assets DIR` must reach every file the game reads, animator controllers included: a copy of
// the asset folder whose boatman animation differs plays the copy's clip, not the build tree's.
TEST(AssetRoot, AnimatorsLoadFromTheSessionsAssetFolder) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    // The process id keeps test runs going on at the same time apart; the removal clears what an
    // earlier run with the same id left.
    fs::path scratch = fs::temp_directory_path() / ("orchard-asset-root-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(ORCHARD_ASSET_DIR, scratch / "assets", fs::copy_options::recursive);
    constexpr float kCopiedLength = 0.77f;
    {
        fs::path file = scratch / "assets/anim/boatman.json";
        std::ifstream in(file);
        auto controller = nlohmann::json::parse(in);
        // If the original clip already had this length, the test would pass whichever folder was
        // read.
        ASSERT_NE(controller["states"]["Take"]["duration"].get<float>(), kCopiedLength);
        controller["states"]["Take"]["duration"] = kCopiedLength;
        std::ofstream(file) << controller.dump(1);
    }

    GameSession::Options options;
    options.assetDir = scratch / "assets";
    options.dataDir = scratch / "data";
    options.seed = 1;
    options.lateGame = true;  // the wharf staffed and every island open
    {
        // The inner scope ends the session before the folder it works in is removed.
        GameSession session(options);
        std::string error;
        ASSERT_TRUE(session.start(error)) << error;
        // 120 frames of a thirtieth of a second are four seconds of play.
        for (int frame = 0; frame < 120; ++frame) session.step(1.f / 30.f);
        int boatmen = 0;
        forEachAnimator(session.scene().root(), [&](engine::Animator& animator) {
            // Only the edited controller matters; animators with another one, or none, are passed
            // over.
            if (!animator.controller() || animator.controller()->name != "anim/boatman.json") return;
            ++boatmen;
            EXPECT_FLOAT_EQ(animator.stateLength("Take"), kCopiedLength) << animator.node().path();
        });
        // The comparison above runs once per boatman found, so with none it would check nothing
        // and still pass.
        EXPECT_GT(boatmen, 0) << "a late-game wharf has boatmen";
    }
    engine::Log::setMinimumLevel(engine::LogLevel::Info);
    fs::remove_all(scratch);
}

}  // namespace
