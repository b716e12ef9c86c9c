/*
 * Simulates playback without sound: play() adds a voice to its channel, and stop() or enough
 * update() time takes it away. A channel counts as playing while it has voices, whatever its
 * volume or mute state.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>

namespace engine {

void NullAudio::play(AudioChannel channel, std::string_view clip, bool loop) {
    // Logged before the effect rule below, so the record shows the loop flag as the caller passed
    // it.
    calls_.push_back({Call::Kind::Play, channel, std::string(clip), loop});
    Source& s = source(channel);
    if (channel == AudioChannel::Effect) loop = false;  // effects are one-shots
    if (channel != AudioChannel::Effect) s.voices.clear();
    auto length = lengths_.find(clip);
    // A clip of 0.5 s starts with 0.5 left; updates of 0.3 leave 0.2, then 0, and the voice goes.
    float left = loop || length == lengths_.end() ? -1.f : length->second;
    s.voices.push_back({std::string(clip), loop, left});
}

void NullAudio::stop(AudioChannel channel) {
    calls_.push_back({Call::Kind::Stop, channel, {}, false});
    source(channel).voices.clear();
}

bool NullAudio::isPlaying(AudioChannel channel) const {
    return !source(channel).voices.empty();
}

void NullAudio::setVolume(AudioChannel channel, float volume) {
    source(channel).volume = std::clamp(volume, 0.f, 1.f);
}

void NullAudio::update(float dt) {
    for (Source& s : sources_) {
        for (Voice& v : s.voices)
            if (v.left >= 0) v.left = std::max(0.f, v.left - dt);
        // Exact comparison works because the clamp above yields 0 itself, and endless voices stay
        // at -1.
        std::erase_if(s.voices, [](const Voice& v) { return v.left == 0; });
    }
}

std::vector<std::string> NullAudio::played(AudioChannel channel) const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.kind == Call::Kind::Play && c.channel == channel) out.push_back(c.clip);
    return out;
}

std::string NullAudio::current(AudioChannel channel) const {
    const Source& s = source(channel);
    return s.voices.empty() ? std::string() : s.voices.back().clip;
}

}  // namespace engine
