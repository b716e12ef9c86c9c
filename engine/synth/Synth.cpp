/*
 * Builds sound clips by summing generated tones into one float buffer, then encodes a clip as WAV
 * bytes. Tones add up without limiting, so the mix can exceed 1 until normalise() scales it;
 * toWav() clips whatever still does. Calls chain and take effect in order, so a tone added after
 * normalise() or length() can raise the peak or lengthen the clip again.
 */
#include "engine/synth/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double envelopeAt(const Envelope& e, double t, double duration) {
    double level;
    // A zero attack or decay makes its branch unreachable, which also avoids dividing by zero.
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    } else {
        level = e.sustain;
    }
    const double releaseStart = duration - e.release;
    // The release multiplies whatever level was reached, so a tone shorter than its attack and
    // decay still fades out. With the default envelope and 0.1 s, the level at 0.075 s is 0.6 *
    // 0.5 = 0.3.
    if (t > releaseStart && e.release > 0) level *= std::max(0.0, (duration - t) / e.release);
    return level;
}

void writeLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

double Synth::note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Synth& Synth::add(const Tone& tone) {
    const int rate = clip_.sampleRate;
    const auto first = static_cast<std::size_t>(std::max(0.0, tone.start) * rate);
    const auto count = static_cast<std::size_t>(tone.duration * rate);
    // Only grows the buffer: overlapping tones mix, and a gap before a late start is silence.
    if (clip_.samples.size() < first + count) clip_.samples.resize(first + count, 0.0f);
    const double glideTo = tone.frequencyEnd > 0 ? tone.frequencyEnd : tone.frequency;
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double progress = tone.duration > 0 ? t / tone.duration : 0;
        double freq = tone.frequency + (glideTo - tone.frequency) * progress;
        if (tone.vibratoHz > 0) freq *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        // Phase is accumulated in cycles instead of computed from t * freq, so the wave stays
        // continuous while glide or vibrato changes the frequency. Dropping whole cycles keeps it
        // in [0, 1), the range the wave shapes below rely on.
        phase += freq / rate;
        phase -= std::floor(phase);
        double v = 0;
        switch (tone.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                v = phase < 0.5 ? 0.6 : -0.6;
                break;
            case Wave::Triangle:
                v = 4 * std::abs(phase - 0.5) - 1;
                break;
            case Wave::Saw:
                v = (2 * phase - 1) * 0.7;
                break;
            case Wave::Noise:
                noiseState_ = noiseState_ * 1664525u + 1013904223u;
                // Uses the upper 24 bits of the state, scaled to [-1, 1). The state carries on
                // between tones, so successive noise tones differ.
                v = static_cast<double>(noiseState_ >> 8) / static_cast<double>(1u << 24) * 2 - 1;
                break;
        }
        clip_.samples[first + i] +=
            static_cast<float>(v * tone.volume * envelopeAt(tone.envelope, t, tone.duration));
    }
    return *this;
}

Synth& Synth::normalise(double peak) {
    float loudest = 0;
    for (float s : clip_.samples) loudest = std::max(loudest, std::abs(s));
    // A silent clip is left alone, which avoids dividing by zero.
    if (loudest > 0) {
        const auto gain = static_cast<float>(peak / loudest);
        for (float& s : clip_.samples) s *= gain;
    }
    return *this;
}

Synth& Synth::length(double seconds) {
    clip_.samples.resize(static_cast<std::size_t>(seconds * clip_.sampleRate), 0.0f);
    return *this;
}

std::vector<std::uint8_t> toWav(const PcmClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size excludes its own tag and size field: 44 header bytes minus 8 is 36.
    writeLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    writeLe(out, 16, 4);
    writeLe(out, 1, 2);  // PCM
    writeLe(out, 1, 2);  // mono
    writeLe(out, static_cast<std::uint32_t>(clip.sampleRate), 4);
    writeLe(out, static_cast<std::uint32_t>(clip.sampleRate * 2), 4);
    writeLe(out, 2, 2);
    writeLe(out, 16, 2);
    tag("data");
    writeLe(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Clamping first keeps the result within -32767..32767, so the narrowing cannot overflow.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        writeLe(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

}  // namespace engine
