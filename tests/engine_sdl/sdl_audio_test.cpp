/*
 * Tests sound playback on SDL's dummy audio driver, so no sound hardware is needed. Clips come
 * from a function that turns a name into samples, and the tests look at the playing state, the
 * calls to that function and the log instead of listening. One fixture opens the device at once.
 * The other delays opening, to check which earlier requests survive and when clips are made.
 */
#include "engine/sdl/SdlAudio.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/Log.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine::sdl {
namespace {

// An empty clip stands for an unknown name. The long clip has ten times the duration of the
// others, so that it is still running when a test asks whether it plays.
PcmClip beep(std::string_view name) {
    if (name == "none") return {};
    Synth s(22050);
    s.add({.duration = name == "long" ? 2.0 : 0.2, .frequency = 440});
    return s.clip();
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the runtime is made, because SDL reads the driver name when its audio starts.
        // The last argument replaces a value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Options{.audio = true});
        audio = std::make_unique<SdlAudio>(beep);
        if (!audio->ok()) GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    std::unique_ptr<SdlRuntime> runtime;
    // Declared after the runtime, so it is destroyed before SDL is shut down.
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
    // Muted before the start, to show that muting silences the channel without stopping it or
    // refusing the music.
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
    // A real clip on the same channel shows that the silence above came from the empty clip and
    // not from a dead channel.
    audio->playEffect("short");
    EXPECT_TRUE(audio->isPlaying(AudioChannel::Effect));
}

struct CapturedLog final : LogSink {
    std::vector<std::string> lines;
    // The view may not outlive the call, so the text is copied into a string.
    void write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
};

/// A device opened after the first frame: what the game asked for before then is kept or dropped
/// as a player would expect, and clips are still made only when first played.
class LaterAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Options{.audio = true});
        audio = std::make_unique<SdlAudio>(
            [this](std::string_view name) {
                // Counts requests by name, so a test can tell a clip that was kept from one made
                // again.
                ++made[std::string(name)];
                return beep(name);
            },
            SdlAudio::Open::Later);
        previousSink = Log::setSink(log);
    }
    // Puts back the sink that SetUp replaced, so later tests do not write into this test's log.
    void TearDown() override { Log::setSink(previousSink); }
    void openOrSkip() {
        if (!audio->open()) GTEST_SKIP() << "no audio device, not even the dummy one";
    }

    std::unique_ptr<SdlRuntime> runtime;
    std::unique_ptr<SdlAudio> audio;
    std::map<std::string, int> made;
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    std::shared_ptr<LogSink> previousSink;
};

TEST_F(LaterAudioTest, MusicAskedForBeforeTheDeviceOpensStartsWithIt) {
    audio->setVolume(AudioChannel::Music, 0.25f);
    audio->setMuted(AudioChannel::Effect, true);
    audio->playMusic("long");
    // The device is still closed here, so volume, mute and music are remembered as wishes and
    // applied by open.
    EXPECT_FALSE(audio->ok());
    EXPECT_TRUE(audio->isMusicPlaying()) << "asked for, so it counts as playing";
    EXPECT_TRUE(made.empty()) << "nothing is made before the device opens";
    openOrSkip();
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(made["long"], 1);
    EXPECT_FLOAT_EQ(audio->volume(AudioChannel::Music), 0.25f);
    EXPECT_TRUE(audio->isMuted(AudioChannel::Effect));
    // A second open must report success without starting the music again, which would risk a
    // second request for the clip.
    EXPECT_TRUE(audio->open()) << "opening again changes nothing";
    EXPECT_EQ(made["long"], 1);
}

TEST_F(LaterAudioTest, WhatIsStoppedOrShortBeforeTheDeviceOpensIsNotPlayedAfter) {
    struct Case {
        const char* name;
        std::function<void(SdlAudio&)> before;
        bool musicAfter;
    };
    // Music is the one request that outlasts the wait. An effect or clock sound would come too
    // late to make sense, so it is dropped, and a stop cancels the music asked for before it.
    const Case cases[] = {
        {"music stopped", [](SdlAudio& a) { a.playMusic("long"), a.stopMusic(); }, false},
        {"effect", [](SdlAudio& a) { a.playEffect("short"); }, false},
        {"clock", [](SdlAudio& a) { a.playClock("long"); }, false},
        {"music replaced", [](SdlAudio& a) { a.playMusic("short"), a.playMusic("long"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the player from SetUp or the previous case with an unopened one, so no request
        // carries over.
        audio = std::make_unique<SdlAudio>(beep, SdlAudio::Open::Later);
        c.before(*audio);
        openOrSkip();
        EXPECT_EQ(audio->isMusicPlaying(), c.musicAfter);
        EXPECT_FALSE(audio->isPlaying(AudioChannel::Effect));
        EXPECT_FALSE(audio->isClockPlaying());
    }
}

TEST_F(LaterAudioTest, ClipsAreMadeOnFirstPlayAndAMissingOneIsReportedOnce) {
    openOrSkip();
    EXPECT_TRUE(made.empty());
    // Three plays but one request for the clip: the first play makes it and the others reuse it.
    for (int i = 0; i < 3; ++i) audio->playEffect("short");
    EXPECT_EQ(made["short"], 1) << "made once, then kept";
    for (int i = 0; i < 3; ++i) audio->playEffect("none");
    int reported = 0;
    // Each matching line adds one, so a report on every failed play would give 3.
    for (const std::string& line : log->lines)
        reported += line.find("no sound clip named none") != std::string::npos;
    EXPECT_EQ(reported, 1);
    // count looks without inserting, whereas made["long"] would add an entry of 0.
    EXPECT_FALSE(made.count("long")) << "a clip never played is never made";
}

}  // namespace
}  // namespace engine::sdl
