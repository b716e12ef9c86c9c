/*
 * Makes each clip that GameClips names and checks that it has samples, is loud enough to hear,
 * stays within full scale and has a fitting length.
 */
#include "app/sound/GameClips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GameClips, EveryClipOfTheSoundHolderIsMadeAudibleAndUnclipped) {
    const std::vector<std::string> expected = {
        "bg",         "boxOut",       "button",           "chuanzhidaojishi",
        "coinGet",    "heroManCall",  "heroWomanCall",    "islandOpen",
        "manLevelUp", "stallLevelUp", "treeOrBoatLevelUp"};
    EXPECT_EQ(GameClips::names(), expected);
    for (const std::string& name : GameClips::names()) {
        engine::PcmClip clip = GameClips::make(name);
        ASSERT_FALSE(clip.samples.empty()) << name;
        float loudest = 0;
        for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
        EXPECT_GT(loudest, 0.3f) << name;
        EXPECT_LE(loudest, 1.0f) << name;
        // The clip bg must run past 10 seconds; each other one must end before 4.
        if (name == "bg")
            EXPECT_GT(clip.seconds(), 10.0);
        else
            EXPECT_LT(clip.seconds(), 4.0) << name;
    }
    // An unknown name gives an empty clip.
    EXPECT_TRUE(GameClips::make("nope").samples.empty());
}

}  // namespace
