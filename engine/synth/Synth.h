#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Mono samples in [-1, 1].
struct PcmClip {
    int sampleRate = 44100;
    std::vector<float> samples;

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

/// Attack-decay-sustain-release in seconds; sustain is a level 0..1 held until the release.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.6;
    double release = 0.05;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// One note: a wave gliding from `frequency` to `frequencyEnd` (0 = no glide) over its length.
struct Tone {
    double start = 0;
    double duration = 0.1;
    double frequency = 440;
    double frequencyEnd = 0;
    Wave wave = Wave::Sine;
    double volume = 0.5;
    Envelope envelope;
    double vibratoHz = 0;     // pitch wobble, for voices
    double vibratoDepth = 0;  // fraction of the frequency
};

/// Small additive synthesiser for the game's sound effects and music: everything is made from
/// tones, so no recorded audio has to ship.
class Synth {
  public:
    explicit Synth(int sampleRate = 44100) { clip_.sampleRate = sampleRate; }

    /// Mixes a tone into the clip, growing it as needed.
    Synth& add(const Tone& tone);
    /// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static double note(int midi);
    /// Scales the mix so its loudest sample sits at `peak`.
    Synth& normalise(double peak = 0.9);
    /// Makes the clip exactly `seconds` long (silence added or samples cut).
    Synth& length(double seconds);
    const PcmClip& clip() const { return clip_; }

  private:
    PcmClip clip_;
    std::uint32_t noiseState_ = 0x12345678u;
};

/// The clip as a 16-bit mono RIFF/WAVE file in memory.
std::vector<std::uint8_t> toWav(const PcmClip& clip);

}  // namespace engine
