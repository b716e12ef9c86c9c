/*
 * Checks the sound switches, the table from operation names to clips, and the lifetime of the
 * global sound holder. Each test builds the holder over a silent audio device that records what
 * was played per channel, and over an in-memory settings store. Because both live outside the
 * holder, a test can destroy it and still look at what it left behind.
 */
#include "ui/setting/Sound.h"

#include <gtest/gtest.h>

#include "engine/audio/NullAudio.h"
#include "engine/platform/MemorySettingsStore.h"
#include "world/WorldHooks.h"

namespace {

class SoundTest : public ::testing::Test {
  protected:
    engine::NullAudio audio;
    engine::MemorySettingsStore store;
};

TEST_F(SoundTest, FirstStartHasMusicAndSoundsOn) {
    Sound sound(&audio, store);
    EXPECT_TRUE(sound.musicAble());
    EXPECT_TRUE(sound.soundAble());
    EXPECT_EQ(Sound::instance(), &sound);
}

TEST_F(SoundTest, MusicSwitchedOffStaysOffAfterARestartUntilSwitchedOn) {
    {
        // The inner scope ends the first holder, and the second one reads the same store, which is
        // how a restart is imitated here.
        Sound sound(&audio, store);
        sound.setMusicAble(false);
    }
    EXPECT_EQ(store.getString("CacheKey_Music", ""), "0");
    Sound sound(&audio, store);
    sound.playBg();
    EXPECT_FALSE(audio.isMusicPlaying()) << "the boot's playBg plays nothing while music is off";
    sound.setMusicAble(true);
    EXPECT_TRUE(audio.isMusicPlaying());
    // Off is stored as "0" while on removes the key, so a missing key means on, just as at a first
    // start.
    EXPECT_FALSE(store.has("CacheKey_Music"));
}

TEST_F(SoundTest, EffectsFollowTheSoundSwitchAndTheWorldsOperationNames) {
    Sound sound(&audio, store);
    sound.playByOperation("playIslandOpen");
    sound.setSoundAble(false);
    sound.playByOperation("playCoinGet");
    // Only the clip asked for before the switch went off is recorded; the coin sound that follows
    // adds nothing.
    EXPECT_EQ(audio.played(engine::AudioChannel::Effect), std::vector<std::string>{"islandOpen"});
    EXPECT_EQ(store.getString("CacheKey_Sound", ""), "0");
}

TEST_F(SoundTest, CountdownDoesNotRestartAndIgnoresStopWhileSoundsAreOff) {
    Sound sound(&audio, store);
    audio.setClipLength("chuanzhidaojishi", 3);
    sound.playChuanzhidaojishi(true);
    sound.playChuanzhidaojishi(true);
    EXPECT_EQ(audio.played(engine::AudioChannel::Clock).size(), 1u) << "a second start does not restart it";
    sound.setSoundAble(false);
    sound.playChuanzhidaojishi(false);
    // Switching sounds off does not itself end a running countdown either: the clock source is
    // still playing after both calls.
    EXPECT_TRUE(audio.isClockPlaying()) << "the stop request is ignored while sounds are off";
}

}  // namespace

namespace {

TEST(SoundTable, EveryEffectOperationPlaysItsClipOnceOnTheEffectSource) {
    struct Case {
        const char* operation;
        const char* clip;
    };
    const Case cases[] = {
        {"playButton", "button"},           {"playCoinGet", "coinGet"},
        {"playBoxOut", "boxOut"},           {"playStallLevelUp", "stallLevelUp"},
        {"playHeroManCall", "heroManCall"}, {"playHeroWomanCall", "heroWomanCall"},
        {"playManLevelUp", "manLevelUp"},   {"playTreeOrBoatLevelUp", "treeOrBoatLevelUp"},
        {"playIslandOpen", "islandOpen"},
    };
    for (const Case& c : cases) {
        // A new device for each case keeps earlier clips out of the list, so equality with one
        // name proves exactly one play.
        engine::NullAudio audio;
        engine::MemorySettingsStore store;
        Sound sound(&audio, store);
        sound.playByOperation(c.operation);
        EXPECT_EQ(audio.played(engine::AudioChannel::Effect), std::vector<std::string>{c.clip})
            << c.operation;
        EXPECT_TRUE(audio.played(engine::AudioChannel::Music).empty()) << c.operation;
    }
}

TEST(SoundTable, NamesThatAreNoOperationPlayNothing) {
    engine::NullAudio audio;
    engine::MemorySettingsStore store;
    Sound sound(&audio, store);
    // Covers an empty name, the bare prefix, a clip name without its prefix, and a name that does
    // not start with "play".
    for (const char* name : {"", "play", "button", "stopBg"}) sound.playByOperation(name);
    EXPECT_TRUE(audio.played(engine::AudioChannel::Effect).empty());
}

TEST(SoundTable, TheHolderLeavesNoHookBehindWhenItGoes) {
    engine::NullAudio audio;
    engine::MemorySettingsStore store;
    {
        // The holder must end before the second hook call, so it gets its own scope while the
        // audio device stays alive to be counted.
        Sound sound(&audio, store);
        sound.installHooks();
        world_hooks::sound("playButton");
        EXPECT_EQ(audio.played(engine::AudioChannel::Effect).size(), 1u);
    }
    world_hooks::sound("playButton");  // must not reach the holder that is gone
    EXPECT_EQ(audio.played(engine::AudioChannel::Effect).size(), 1u);
    // The global pointer is cleared along with the holder, so code that asks for it afterwards
    // gets null instead of a dangling address.
    EXPECT_EQ(Sound::instance(), nullptr);
}

}  // namespace
