/*
 * Exercises an audio backend that makes its state observable without real playback. Play and stop
 * calls change what each channel is doing and are recorded, while update moves a simulated clock
 * that ends clips of known length.
 */
#include <gtest/gtest.h>

#include "engine/audio/NullAudio.h"

using namespace engine;

TEST(NullAudio, MusicReplacesAndLoopsUntilStopped) {
    NullAudio audio;
    // Calls go through the interface, as game code would make them, and the extra queries go to
    // the concrete object.
    AudioBackend& backend = audio;
    backend.playMusic("sound/bg");
    backend.playMusic("sound/minigame");
    EXPECT_TRUE(backend.isMusicPlaying());
    EXPECT_EQ(audio.current(AudioChannel::Music), "sound/minigame");
    audio.update(1000.f);
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    // A stop is recorded with an empty clip name and a false last field.
    EXPECT_EQ(audio.calls().back(),
              (NullAudio::Call{NullAudio::Call::Kind::Stop, AudioChannel::Music, "", false}));
}

TEST(NullAudio, EffectsOverlapAndEndOnTheirOwn) {
    NullAudio audio;
    audio.setClipLength("sound/click", 0.2f);
    audio.playEffect("sound/click");
    audio.playEffect("sound/click");
    audio.playEffect("sound/coin");  // no length known: sounds until stopped
    EXPECT_EQ(audio.played(AudioChannel::Effect),
              (std::vector<std::string>{"sound/click", "sound/click", "sound/coin"}));
    // 0.3 s is past both 0.2 s clicks, so the coin alone keeps the channel playing.
    audio.update(0.3f);
    EXPECT_TRUE(audio.isPlaying(AudioChannel::Effect));
    audio.stop(AudioChannel::Effect);
    EXPECT_FALSE(audio.isPlaying(AudioChannel::Effect));
}

TEST(NullAudio, OneShotClockStopsPlayingWhenItsClipEnds) {
    NullAudio audio;
    audio.setClipLength("sound/countdown", 3.f);
    audio.playClock("sound/countdown");
    audio.update(2.9f);
    EXPECT_TRUE(audio.isClockPlaying());
    // The total is now 3.1 s, just past the 3 s clip.
    audio.update(0.2f);
    EXPECT_FALSE(audio.isClockPlaying());
    // With the second argument true, the same clip outlasts its length.
    audio.playClock("sound/countdown", true);
    audio.update(10.f);
    EXPECT_TRUE(audio.isClockPlaying());
}

TEST(NullAudio, VolumeIsClampedAndMuteKeepsPlayState) {
    NullAudio audio;
    // Volumes are held to 0..1, so 1.5 becomes 1 and -1 becomes 0.
    audio.setVolume(AudioChannel::Music, 1.5f);
    EXPECT_EQ(audio.volume(AudioChannel::Music), 1.f);
    audio.setVolume(AudioChannel::Effect, -1.f);
    EXPECT_EQ(audio.volume(AudioChannel::Effect), 0.f);
    audio.playMusic("sound/bg");
    audio.setMuted(AudioChannel::Music, true);
    EXPECT_TRUE(audio.isMuted(AudioChannel::Music));
    EXPECT_TRUE(audio.isMusicPlaying());
    // Muting is kept per channel.
    EXPECT_FALSE(audio.isMuted(AudioChannel::Clock));
}
