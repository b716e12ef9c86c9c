/*
 * Plays named clips on three kinds of channel through one mixer device. Requests made before the
 * device opens only change stored state, which open() then applies. Once it is open, play() gets
 * its clip from a cache that fills on demand, starts it and sets the channel's volume. Volumes and
 * mutes live here and reach the mixer through applyVolume().
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {
constexpr int kClockChannel = 0;
constexpr int kChannels = 16;

// Truncates to the mixer's whole steps: 0.6 * 128 = 76.8 gives 76.
int mixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}
}  // namespace

SdlAudio::SdlAudio(ClipSource source, Open when) : source_(std::move(source)) {
    if (when == Open::Now) open();
}

bool SdlAudio::open() {
    // A repeated call reports the first attempt's outcome.
    if (tried_) return open_;
    tried_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::warning(std::string("no sound: ") + Mix_GetError());
        // With tried_ set, play() stores no further music, so after a failure isPlaying() stays
        // false for it.
        musicWanted_ = false;
        pendingMusic_.clear();
        return false;
    }
    // Must come before the calls below: applyVolume() and play() do nothing useful while this is
    // false.
    open_ = true;
    Mix_AllocateChannels(kChannels);
    // Keeps effects, which ask for any free channel, off channel 0.
    Mix_ReserveChannels(1);  // the clock source's own channel
    for (auto c : {AudioChannel::Music, AudioChannel::Effect, AudioChannel::Clock}) applyVolume(c);
    if (!pendingMusic_.empty()) {
        const std::string music = std::move(pendingMusic_);
        pendingMusic_.clear();
        play(AudioChannel::Music, music, pendingLoop_);
    }
    return true;
}

// Playback halts before the clips are freed, and they are freed before the device closes. The wav
// bytes go last, with the members, so no music outlives the data it streams from.
SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        if (c.music) Mix_FreeMusic(c.music);
    }
    Mix_CloseAudio();
}

SdlAudio::Clip* SdlAudio::clip(std::string_view name, bool asMusic) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        PcmClip pcm = source_ ? source_(name) : PcmClip{};
        if (pcm.samples.empty()) {
            // Warns once per name, though the source is asked again on each request.
            if (unknown_.insert(std::string(name)).second)
                Log::warning("no sound clip named " + std::string(name));
            return nullptr;
        }
        // Map entries keep their address as others are added, so the wav pointers and the returned
        // Clip stay valid.
        it = clips_.emplace(std::string(name), Clip{toWav(pcm)}).first;
    }
    Clip& c = it->second;
    const int size = static_cast<int>(c.wav.size());
    // Each form is loaded only when first needed, so one clip can hold both. The 1 hands the
    // stream object to the mixer to close, not the bytes.
    if (asMusic && !c.music) c.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(c.wav.data(), size), 1);
    if (!asMusic && !c.chunk) c.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(c.wav.data(), size), 1);
    if ((asMusic && !c.music) || (!asMusic && !c.chunk)) {
        Log::warning("cannot play sound " + std::string(name) + ": " + Mix_GetError());
        return nullptr;
    }
    return &c;
}

void SdlAudio::play(AudioChannel channel, std::string_view name, bool loop) {
    if (!open_) {
        if (channel == AudioChannel::Music && !tried_) {
            pendingMusic_ = std::string(name);
            pendingLoop_ = loop;
            musicWanted_ = true;
        }
        return;
    }
    const bool music = channel == AudioChannel::Music;
    Clip* c = clip(name, music);
    // A clip that cannot be had leaves whatever is playing untouched.
    if (!c) return;
    switch (channel) {
        case AudioChannel::Music:
            // The two calls count differently: music takes the number of plays (1 is once),
            // channels take extra repeats (0 is once).
            Mix_PlayMusic(c->music, loop ? -1 : 1);
            musicWanted_ = true;
            break;
        case AudioChannel::Effect:
            Mix_PlayChannel(-1, c->chunk, 0);
            break;
        case AudioChannel::Clock:
            Mix_PlayChannel(kClockChannel, c->chunk, loop ? -1 : 0);
            break;
    }
    applyVolume(channel);
}

void SdlAudio::stop(AudioChannel channel) {
    if (!open_) {
        // Withdraws remembered music, so open() starts nothing.
        if (channel == AudioChannel::Music) {
            pendingMusic_.clear();
            musicWanted_ = false;
        }
        return;
    }
    switch (channel) {
        case AudioChannel::Music:
            Mix_HaltMusic();
            musicWanted_ = false;
            break;
        case AudioChannel::Effect:
            for (int i = kClockChannel + 1; i < kChannels; ++i) Mix_HaltChannel(i);
            break;
        case AudioChannel::Clock:
            Mix_HaltChannel(kClockChannel);
            break;
    }
}

bool SdlAudio::isPlaying(AudioChannel channel) const {
    if (!open_) return channel == AudioChannel::Music && musicWanted_;
    switch (channel) {
        case AudioChannel::Music:
            // The flag stays set when unlooped music runs out, so the mixer is asked too.
            return musicWanted_ && Mix_PlayingMusic() != 0;
        case AudioChannel::Effect:
            for (int i = kClockChannel + 1; i < kChannels; ++i)
                if (Mix_Playing(i)) return true;
            return false;
        case AudioChannel::Clock:
            return Mix_Playing(kClockChannel) != 0;
    }
    return false;
}

void SdlAudio::setVolume(AudioChannel channel, float v) {
    volumes_[index(channel)] = std::clamp(v, 0.0f, 1.0f);
    applyVolume(channel);
}

float SdlAudio::volume(AudioChannel channel) const {
    return volumes_[index(channel)];
}

void SdlAudio::setMuted(AudioChannel channel, bool muted) {
    // The stored volume is kept, so unmuting restores it.
    muted_[index(channel)] = muted;
    applyVolume(channel);
}

bool SdlAudio::isMuted(AudioChannel channel) const {
    return muted_[index(channel)];
}

void SdlAudio::applyVolume(AudioChannel channel) {
    if (!open_) return;
    const int v = muted_[index(channel)] ? 0 : mixVolume(volumes_[index(channel)]);
    switch (channel) {
        case AudioChannel::Music:
            Mix_VolumeMusic(v);
            break;
        case AudioChannel::Effect:
            for (int i = kClockChannel + 1; i < kChannels; ++i) Mix_Volume(i, v);
            break;
        case AudioChannel::Clock:
            Mix_Volume(kClockChannel, v);
            break;
    }
}

}  // namespace engine::sdl
