#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing and remembers what it was asked, for tests and headless runs. A clip given a
/// length with `setClipLength` ends after that much `update` time unless it loops; any other
/// clip plays until stopped.
class NullAudio final : public AudioBackend {
  public:
    struct Call {
        enum class Kind { Play, Stop } kind;
        AudioChannel channel;
        std::string clip;  // empty for Stop
        bool loop = false;
        friend bool operator==(const Call&, const Call&) = default;
    };

    void play(AudioChannel channel, std::string_view clip, bool loop) override;
    void stop(AudioChannel channel) override;
    bool isPlaying(AudioChannel channel) const override;
    void setVolume(AudioChannel channel, float volume) override;
    float volume(AudioChannel channel) const override { return source(channel).volume; }
    void setMuted(AudioChannel channel, bool muted) override { source(channel).muted = muted; }
    bool isMuted(AudioChannel channel) const override { return source(channel).muted; }
    void update(float dt) override;

    void setClipLength(std::string clip, float seconds) { lengths_[std::move(clip)] = seconds; }
    const std::vector<Call>& calls() const { return calls_; }
    /// The clips started on a channel, in order.
    std::vector<std::string> played(AudioChannel channel) const;
    /// The clip the music or clock source holds ("" when stopped).
    std::string current(AudioChannel channel) const;
    void clearCalls() { calls_.clear(); }

  private:
    struct Voice {
        std::string clip;
        bool loop = false;
        float left = -1;  // seconds to its end; below 0: until stopped
    };
    struct Source {
        std::vector<Voice> voices;  // music and clock hold at most one
        float volume = 1;
        bool muted = false;
    };
    Source& source(AudioChannel c) { return sources_[static_cast<std::size_t>(c)]; }
    const Source& source(AudioChannel c) const { return sources_[static_cast<std::size_t>(c)]; }

    std::array<Source, 3> sources_;
    std::map<std::string, float, std::less<>> lengths_;
    std::vector<Call> calls_;
};

}  // namespace engine
