#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/synth/Synth.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

/// Sound through SDL2_mixer. Clips are made on first use by the clip source (the game
/// synthesises its own) and kept. Music streams from the mixer's music player; the clock source
/// has a mixer channel of its own; effects share the remaining channels.
///
/// Opening the device takes milliseconds a window's first frame need not wait for: with
/// `Open::Later` it opens on `open()`. Until then volumes and mutes are kept, the music asked for
/// is remembered (it counts as playing) and starts once the device is open; effects and the clock
/// source asked for before then are not played.
class SdlAudio final : public AudioBackend {
  public:
    /// The samples of a clip by name; an empty clip for an unknown one.
    using ClipSource = std::function<PcmClip(std::string_view name)>;
    enum class Open { Now, Later };

    explicit SdlAudio(ClipSource source, Open when = Open::Now);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the device if it is not open yet (once: a failure is not retried) and starts the
    /// music asked for meanwhile. False when no audio device could be opened.
    bool open();
    /// False when no audio device is open (yet); every call then plays nothing.
    bool ok() const { return open_; }

    void play(AudioChannel channel, std::string_view clip, bool loop) override;
    void stop(AudioChannel channel) override;
    bool isPlaying(AudioChannel channel) const override;
    void setVolume(AudioChannel channel, float volume) override;
    float volume(AudioChannel channel) const override;
    void setMuted(AudioChannel channel, bool muted) override;
    bool isMuted(AudioChannel channel) const override;

  private:
    struct Clip {
        std::vector<std::uint8_t> wav;  // music streams from this, so it must live as long
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };

    Clip* clip(std::string_view name, bool asMusic);
    void applyVolume(AudioChannel channel);
    static std::size_t index(AudioChannel c) { return static_cast<std::size_t>(c); }

    ClipSource source_;
    bool open_ = false;
    bool tried_ = false;        // open() ran, successfully or not
    std::string pendingMusic_;  // asked for before the device opened
    bool pendingLoop_ = false;
    std::map<std::string, Clip, std::less<>> clips_;
    std::set<std::string, std::less<>> unknown_;
    std::array<float, 3> volumes_{0.6f, 0.9f, 0.9f};
    std::array<bool, 3> muted_{false, false, false};
    bool musicWanted_ = false;  // a muted music still counts as playing
};

}  // namespace engine::sdl
