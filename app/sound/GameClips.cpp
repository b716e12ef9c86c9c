/*
 * Makes the game's sound effects and its music loop from synthesiser tones. Each recipe lays tones
 * on a timeline in a fresh Synth, passes a level to normalise and returns the clip. A table maps
 * clip names to recipes; names lists its keys, and make runs the matching recipe or hands an
 * unlisted name to the mini-game. A clip is synthesised again on each call to make, as nothing is
 * cached here.
 */
#include "app/sound/GameClips.h"

#include "minigame/YangClips.h"

#include <functional>
#include <map>

namespace GameClips {

namespace {

using engine::Envelope;
using engine::Synth;
using engine::Tone;
using engine::Wave;

// These shapes are shared, so a change is heard in several clips: kPluck in the music and
// manLevelUp, kBell in the coin and level-up chimes, kSoft in the countdown horn, the tree or boat
// sweep and the opening run of islandOpen.
constexpr Envelope kPluck{0.003, 0.08, 0.25, 0.08};
constexpr Envelope kBell{0.002, 0.25, 0.2, 0.2};
constexpr Envelope kSoft{0.02, 0.1, 0.7, 0.1};

/// Notes one after another, each `step` seconds apart.
void arpeggio(Synth& s, std::initializer_list<int> notes, double start, double step, double length, Wave wave,
              double volume, Envelope env) {
    // Length is independent of step, so notes overlap when it is longer. In coinGet the second
    // note starts at 0.07 s while the first lasts until 0.3 s.
    double t = start;
    for (int n : notes) {
        s.add({.start = t,
               .duration = length,
               .frequency = Synth::note(n),
               .wave = wave,
               .volume = volume,
               .envelope = env});
        t += step;
    }
}

engine::PcmClip button() {
    Synth s;
    s.add({.duration = 0.06,
           .frequency = 1200,
           .frequencyEnd = 700,
           .wave = Wave::Triangle,
           .volume = 0.8,
           .envelope = {0.001, 0.03, 0.2, 0.02}});
    return s.normalise(0.6).clip();
}

engine::PcmClip coinGet() {
    Synth s;
    arpeggio(s, {88, 95}, 0, 0.07, 0.3, Wave::Square, 0.3, kBell);
    return s.normalise(0.55).clip();
}

engine::PcmClip boxOut() {
    Synth s;
    s.add({.duration = 0.18,
           .frequency = 220,
           .frequencyEnd = 880,
           .wave = Wave::Sine,
           .volume = 0.9,
           .envelope = {0.002, 0.05, 0.5, 0.08}});
    // A short, quiet noise burst from 0.02 to 0.1 s adds a click near the start of the rising
    // tone.
    s.add({.start = 0.02,
           .duration = 0.08,
           .frequency = 3000,
           .wave = Wave::Noise,
           .volume = 0.15,
           .envelope = {0.001, 0.03, 0.1, 0.03}});
    return s.normalise(0.7).clip();
}

engine::PcmClip stallLevelUp() {
    Synth s;
    arpeggio(s, {72, 76, 79, 84}, 0, 0.08, 0.35, Wave::Triangle, 0.5, kBell);
    // The same run with each note number 12 higher, started half a step late (0.04 of 0.08 s), so
    // its notes fall between those of the first run.
    arpeggio(s, {84, 88, 91, 96}, 0.04, 0.08, 0.3, Wave::Sine, 0.2, kBell);
    return s.normalise(0.7).clip();
}

engine::PcmClip countdown() {
    // Three seconds of clock ticks, the last second faster, ending in a horn.
    Synth s;
    // Eight ticks from 0 to 1.75 s, even ones at 1900 and odd ones at 1500, which gives the
    // tick-tock.
    for (int i = 0; i < 8; ++i)
        s.add({.start = i * 0.25,
               .duration = 0.05,
               .frequency = i % 2 ? 1500.0 : 1900.0,
               .wave = Wave::Square,
               .volume = 0.3,
               .envelope = {0.001, 0.02, 0.1, 0.02}});
    // Six ticks at half the spacing, all on one pitch. The last starts at 2.0 + 5 * 0.125 = 2.625
    // s, leaving a short gap before the horn at 2.8 s.
    for (int i = 0; i < 6; ++i)
        s.add({.start = 2.0 + i * 0.125,
               .duration = 0.04,
               .frequency = 2100,
               .wave = Wave::Square,
               .volume = 0.3,
               .envelope = {0.001, 0.02, 0.1, 0.02}});
    // The horn is two notes, 55 and 62, with the same start and length so that they sound as one;
    // both run to 3.25 s.
    s.add({.start = 2.8,
           .duration = 0.45,
           .frequency = Synth::note(55),
           .wave = Wave::Saw,
           .volume = 0.5,
           .envelope = kSoft});
    s.add({.start = 2.8,
           .duration = 0.45,
           .frequency = Synth::note(62),
           .wave = Wave::Saw,
           .volume = 0.35,
           .envelope = kSoft});
    return s.normalise(0.6).clip();
}

/// A short cheerful "hey!": a gliding voiced tone with vibrato; higher for a woman's call.
engine::PcmClip heroCall(double pitch) {
    Synth s;
    s.add({.duration = 0.32,
           .frequency = pitch,
           .frequencyEnd = pitch * 1.35,
           .wave = Wave::Saw,
           .volume = 0.4,
           .envelope = {0.02, 0.1, 0.6, 0.12},
           .vibratoHz = 7,
           .vibratoDepth = 0.02});
    // A quieter voice at twice the pitch. Its end factor 2.7 is 2 * 1.35, so it is double the
    // first voice at both ends of the glide: a pitch of 160 goes to 216 while this goes from 320
    // to 432. Change the two factors together.
    s.add({.duration = 0.32,
           .frequency = pitch * 2,
           .frequencyEnd = pitch * 2.7,
           .wave = Wave::Sine,
           .volume = 0.3,
           .envelope = {0.02, 0.1, 0.6, 0.12},
           .vibratoHz = 7,
           .vibratoDepth = 0.02});
    return s.normalise(0.6).clip();
}

engine::PcmClip manLevelUp() {
    Synth s;
    arpeggio(s, {67, 71, 74, 79}, 0, 0.06, 0.2, Wave::Square, 0.25, kPluck);
    // The run's four notes start 0.06 s apart, so 4 * 0.06 = 0.24 s puts this longer note exactly
    // where a fifth would come.
    s.add({.start = 0.24,
           .duration = 0.4,
           .frequency = Synth::note(83),
           .wave = Wave::Triangle,
           .volume = 0.5,
           .envelope = kBell});
    return s.normalise(0.65).clip();
}

engine::PcmClip treeOrBoatLevelUp() {
    Synth s;
    s.add({.duration = 0.25,
           .frequency = Synth::note(60),
           .frequencyEnd = Synth::note(72),
           .wave = Wave::Triangle,
           .volume = 0.5,
           .envelope = kSoft});
    // Starts at 0.2 s, before the sweep ends at 0.25 s, so no gap is heard between them.
    arpeggio(s, {76, 79}, 0.2, 0.08, 0.3, Wave::Sine, 0.5, kBell);
    return s.normalise(0.65).clip();
}

engine::PcmClip islandOpen() {
    Synth s;
    arpeggio(s, {60, 64, 67}, 0, 0.12, 0.3, Wave::Saw, 0.3, kSoft);
    // The held chord enters at 3 * 0.12 = 0.36 s, the next step after the three-note run, and uses
    // the run's notes with 12 added to each number.
    for (int n : {72, 76, 79})
        s.add({.start = 0.36,
               .duration = 0.9,
               .frequency = Synth::note(n),
               .wave = Wave::Saw,
               .volume = 0.25,
               .envelope = {0.01, 0.2, 0.6, 0.4},
               .vibratoHz = 5,
               .vibratoDepth = 0.004});
    s.add({.start = 0.36,
           .duration = 0.6,
           .frequency = 6000,
           .wave = Wave::Noise,
           .volume = 0.05,
           .envelope = {0.001, 0.3, 0.0, 0.1}});
    return s.normalise(0.7).clip();
}

/// An eight-bar loop in C major at 112 beats a minute: melody, bass and a soft shaker.
engine::PcmClip music() {
    Synth s(22050);
    // One beat is about 0.536 s, so a bar of four lasts about 2.14 s and the whole loop about
    // 17.14 s.
    const double beat = 60.0 / 112.0;
    // One chord a bar, lowest note first, as the bass is taken from the first entry. Bars 5 to 8
    // repeat bars 1 to 4.
    const int chords[8][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50},
                              {48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};
    // One note a beat, four to a bar, and 0 stands for a rest. The table must keep 32 entries for
    // the eight bars read below.
    const int melody[32] = {76, 79, 81, 79, 76, 74, 72, 74, 76, 76, 72, 69, 69, 72, 74, 76,
                            77, 76, 74, 72, 74, 76, 79, 76, 72, 74, 76, 72, 71, 72, 74, 0};
    for (int bar = 0; bar < 8; ++bar) {
        const double barStart = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            // The bass sits 12 below the chord's lowest note number and moves up 7 on every second
            // beat: the first bar plays 36, 43, 36, 43.
            const int root = chords[bar][0] - 12;
            s.add({.start = barStart + b * beat,
                   .duration = beat * 0.9,
                   .frequency = Synth::note(b % 2 ? root + 7 : root),
                   .wave = Wave::Sine,
                   .volume = 0.35,
                   .envelope = kPluck});
            // Chord notes come on the off-beat, half a beat after the bass, and end at 0.9 of the
            // beat, clear of the next bass note.
            for (int n : chords[bar])
                s.add({.start = barStart + b * beat + beat / 2,
                       .duration = beat * 0.4,
                       .frequency = Synth::note(n),
                       .wave = Wave::Triangle,
                       .volume = 0.08,
                       .envelope = kPluck});
            s.add({.start = barStart + b * beat + beat / 2,
                   .duration = 0.05,
                   .frequency = 8000,
                   .wave = Wave::Noise,
                   .volume = 0.04,
                   .envelope = {0.001, 0.03, 0.0, 0.01}});
        }
        for (int k = 0; k < 4; ++k) {
            const int n = melody[bar * 4 + k];
            if (n)
                s.add({.start = barStart + k * beat,
                       .duration = beat * 0.85,
                       .frequency = Synth::note(n),
                       .wave = Wave::Triangle,
                       .volume = 0.25,
                       .envelope = {0.01, 0.1, 0.5, 0.1}});
        }
    }
    // The length is set to 8 bars of 4 beats, not left to the last tone, so the silent final beat
    // is kept and the repeat falls in time. Adding bars means changing this number too.
    return s.length(32 * beat).normalise(0.5).clip();
}

const std::map<std::string, std::function<engine::PcmClip()>, std::less<>>& recipes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The transparent std::less<> lets make search with a string_view without building a
    // string.
    static const std::map<std::string, std::function<engine::PcmClip()>, std::less<>> table = {
        {"bg", music},
        {"button", button},
        {"boxOut", boxOut},
        {"stallLevelUp", stallLevelUp},
        {"chuanzhidaojishi", countdown},
        {"heroManCall", [] { return heroCall(160); }},
        {"heroWomanCall", [] { return heroCall(300); }},
        {"coinGet", coinGet},
        {"manLevelUp", manLevelUp},
        {"islandOpen", islandOpen},
        {"treeOrBoatLevelUp", treeOrBoatLevelUp},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& names() {
    // Filled once from the map, so the names come in sorted order. The mini-game's clips are not
    // in the list, though make can be asked for them.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (auto& [name, recipe] : recipes()) out.push_back(name);
        return out;
    }();
    return list;
}

engine::PcmClip make(std::string_view name) {
    // This table is searched first, so a name that the mini-game also uses gets the recipe from
    // here.
    auto it = recipes().find(name);
    // The mini-game brings its own clips.
    return it == recipes().end() ? YangClips::make(name) : it->second();
}

}  // namespace GameClips
