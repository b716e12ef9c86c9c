/*
 * Renders tones at low sample rates, so expected sample counts and peaks can be worked out by
 * hand, then checks pitch, levels and the WAVE bytes.
 */
#include "engine/synth/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Synth, ToneLandsAtItsStartAndLength) {
    Synth synth(1000);
    synth.add({.start = 0.5, .duration = 0.25, .frequency = 100, .volume = 1, .envelope = {0.001, 0, 1, 0}});
    const PcmClip& clip = synth.clip();
    // The clip runs to the end of the tone: (0.5 + 0.25) s at 1000 samples per second.
    ASSERT_EQ(clip.samples.size(), 750u);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(clip.samples[i], 0.0f) << i;
    float loudest = 0;
    for (std::size_t i = 500; i < 750; ++i) loudest = std::max(loudest, std::abs(clip.samples[i]));
    EXPECT_GT(loudest, 0.95f);
}

TEST(Synth, NoteNumbersAreEqualTempered) {
    EXPECT_DOUBLE_EQ(Synth::note(69), 440.0);
    // Nine semitones below 440: 440 * 2^(-9/12).
    EXPECT_NEAR(Synth::note(60), 261.6256, 1e-3);
    EXPECT_NEAR(Synth::note(81), 880.0, 1e-9);
}

TEST(Synth, NormaliseAndWaveHeader) {
    Synth synth(8000);
    synth.add({.duration = 0.1, .frequency = 200, .volume = 3})
        .add({.duration = 0.1, .frequency = 300, .volume = 3});
    synth.normalise(0.5).length(0.2);
    float loudest = 0;
    for (float s : synth.clip().samples) loudest = std::max(loudest, std::abs(s));
    EXPECT_NEAR(loudest, 0.5f, 1e-4);
    const auto wav = toWav(synth.clip());
    // A 44-byte header, then 0.2 s * 8000 samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 1600u * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // The sample rate is stored low byte first.
    EXPECT_EQ(wav[24] | (wav[25] << 8), 8000);
}

}  // namespace
}  // namespace engine
