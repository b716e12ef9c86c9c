/*
 * Builds the mini-game's sounds from code instead of reading recorded files. Each maker adds timed
 * tones and noise to a fresh Synth and returns the finished clip. One table ties the public names
 * to the makers, and both the name list and the lookup read it, so a new sound needs only a maker
 * and a table entry.
 */
#include "minigame/YangClips.h"

#include <functional>
#include <map>

namespace YangClips {

namespace {

using engine::Envelope;
using engine::Synth;
using engine::Wave;

// The sounds share these three envelopes: kTick shapes knocks and flicks of 0.03 to 0.08 seconds,
// kChime the plucked notes and kPad the held ones.
constexpr Envelope kTick{0.001, 0.025, 0.15, 0.02};
constexpr Envelope kChime{0.002, 0.2, 0.25, 0.18};
constexpr Envelope kPad{0.05, 0.1, 0.6, 0.15};

void note(Synth& s, double start, double length, int midi, Wave wave, double volume, Envelope env) {
    s.add({.start = start,
           .duration = length,
           .frequency = Synth::note(midi),
           .wave = wave,
           .volume = volume,
           .envelope = env});
}

/// A wooden tap: a short high blip with a dry knock under it.
engine::PcmClip click() {
    Synth s;
    s.add({.duration = 0.045,
           .frequency = 1700,
           .frequencyEnd = 1100,
           .wave = Wave::Sine,
           .volume = 0.8,
           .envelope = kTick});
    s.add({.duration = 0.03, .frequency = 2400, .wave = Wave::Noise, .volume = 0.12, .envelope = kTick});
    return s.normalise(0.55).clip();
}

/// Three rising sparkles, one per vanishing card.
engine::PcmClip removeCard() {
    Synth s;
    int i = 0;
    // The notes start at 0, 0.05 and 0.1 seconds, and each is doubled 0.01 later by a softer sine
    // twelve semitones, one octave, higher.
    for (int n : {84, 88, 91}) {
        note(s, i * 0.05, 0.22, n, Wave::Triangle, 0.45, kChime);
        note(s, i * 0.05 + 0.01, 0.18, n + 12, Wave::Sine, 0.2, kChime);
        ++i;
    }
    s.add({.start = 0.12,
           .duration = 0.12,
           .frequency = 6000,
           .wave = Wave::Noise,
           .volume = 0.05,
           .envelope = kChime});
    return s.normalise(0.6).clip();
}

/// A short fanfare: a rising major arpeggio landing on a held chord.
engine::PcmClip success() {
    Synth s;
    int i = 0;
    // The last of these notes starts at 0.27 and lasts 0.2 seconds, so it still sounds when the
    // chord enters at 0.38 and no gap is heard between them.
    for (int n : {67, 72, 76, 79}) note(s, 0.09 * i++, 0.2, n, Wave::Square, 0.22, kChime);
    for (int n : {72, 76, 79, 84}) note(s, 0.38, 0.7, n, Wave::Triangle, 0.3, kPad);
    return s.normalise(0.65).clip();
}

/// Cards riffled onto the table: a quick run of soft noise flicks.
engine::PcmClip dealCard() {
    Synth s;
    // Each flick lasts 0.03 seconds and the next starts after 0.035, so they stay apart; the
    // frequency climbs from 3500 to 4700 over the nine.
    for (int i = 0; i < 9; ++i)
        s.add({.start = i * 0.035,
               .duration = 0.03,
               .frequency = 3500.0 + 150.0 * i,
               .wave = Wave::Noise,
               .volume = 0.25,
               .envelope = kTick});
    s.add({.start = 0.3,
           .duration = 0.08,
           .frequency = 900,
           .frequencyEnd = 600,
           .wave = Wave::Sine,
           .volume = 0.4,
           .envelope = kTick});
    return s.normalise(0.5).clip();
}

/// Eight bars of a light pizzicato tune over a soft bass, looped while the mini-game is open.
engine::PcmClip bg() {
    Synth s;
    constexpr double beat = 0.3;
    const int melody[] = {76, 79, 81, 79, 76, 74, 72, 74, 76, 76, 79, 84, 81, 79, 76, 74,
                          72, 74, 76, 79, 81, 84, 81, 79, 76, 74, 72, 74, 76, 72, 72, 0};
    const int bass[] = {48, 55, 53, 55, 48, 55, 43, 50};
    // One melody entry is one beat, and a 0 is a rest, so the last beat leaves the tune a breath
    // before it starts over.
    for (int i = 0; i < 32; ++i)
        if (melody[i]) note(s, i * beat, beat * 0.9, melody[i], Wave::Triangle, 0.3, kChime);
    for (int bar = 0; bar < 8; ++bar) {
        note(s, bar * 4 * beat, beat * 1.6, bass[bar], Wave::Sine, 0.35, kPad);
        // The second bass note comes on the third beat of the bar, a fifth (seven semitones) above
        // the first and softer.
        note(s, (bar * 4 + 2) * beat, beat * 1.2, bass[bar] + 7, Wave::Sine, 0.2, kPad);
    }
    // 32 beats of 0.3 seconds give 9.6 seconds; the tables must keep filling 8 bars of 4 beats, or
    // the loop falls out of time.
    return s.length(32 * beat).normalise(0.45).clip();
}

// The transparent comparator std::less<> lets make() search with a string_view without building a
// string first.
const std::map<std::string, std::function<engine::PcmClip()>, std::less<>>& makers() {
    static const std::map<std::string, std::function<engine::PcmClip()>, std::less<>> table = {
        {"yangBg", bg},           {"yangClick", click},       {"yangRemoveCard", removeCard},
        {"yangSuccess", success}, {"yangDealCard", dealCard},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& names() {
    // Filled once, on the first call, in the map's alphabetical order and not in the order the
    // table is written.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const auto& [name, maker] : makers()) out.push_back(name);
        return out;
    }();
    return list;
}

engine::PcmClip make(std::string_view name) {
    const auto& table = makers();
    const auto it = table.find(name);
    // The maker runs again on every call and nothing is cached here, so a caller that plays a
    // sound often should keep the clip.
    return it == table.end() ? engine::PcmClip{} : it->second();
}

}  // namespace YangClips
