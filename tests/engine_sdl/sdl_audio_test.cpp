#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/sdl/SdlRuntime.h"

namespace engine::sdl {
namespace {

PcmClip beep(std::string_view name) {
    if (name == "none") return {};
    Synth s(22050);
    s.add({.duration = name == "long" ? 2.0 : 0.2, .frequency = 440});
    return s.clip();
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Options{.audio = true});
        audio = std::make_unique<SdlAudio>(beep);
        if (!audio->ok()) GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    std::unique_ptr<SdlRuntime> runtime;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, ClockSourcePlaysUntilStopped) {
    EXPECT_FALSE(audio->isClockPlaying());
    audio->playClock("long");
    EXPECT_TRUE(audio->isClockPlaying());
    audio->stopClock();
    EXPECT_FALSE(audio->isClockPlaying());
}

TEST_F(SdlAudioTest, MutedMusicStillCountsAsPlayingAndStopEndsIt) {
    audio->setMuted(AudioChannel::Music, true);
    audio->playMusic("long");
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(audio->isMuted(AudioChannel::Music));
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlAudioTest, UnknownClipsPlayNothing) {
    audio->playEffect("none");
    audio->playClock("none");
    EXPECT_FALSE(audio->isPlaying(AudioChannel::Effect));
    EXPECT_FALSE(audio->isClockPlaying());
    audio->playEffect("short");
    EXPECT_TRUE(audio->isPlaying(AudioChannel::Effect));
}

}  // namespace
}  // namespace engine::sdl
