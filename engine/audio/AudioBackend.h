#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The three sources the game plays through: one looping music source, an effect source whose
/// one-shots may overlap, and a clock source (the countdown tick) that can be asked whether it
/// still plays.
enum class AudioChannel { Music, Effect, Clock };

/// Sound output. Clips are named by resource path ("sound/click"); the backend finds or makes
/// them. Calls never fail loudly: an unknown clip plays nothing and is logged once by the
/// backend. Main thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` on the channel, replacing what the music or clock source played; on the
    /// effect channel it plays alongside what already sounds (`loop` is ignored there).
    virtual void play(AudioChannel channel, std::string_view clip, bool loop) = 0;
    /// Stops the channel (every sounding effect for the effect channel).
    virtual void stop(AudioChannel channel) = 0;
    virtual bool isPlaying(AudioChannel channel) const = 0;
    /// 0..1.
    virtual void setVolume(AudioChannel channel, float volume) = 0;
    virtual float volume(AudioChannel channel) const = 0;
    /// A muted channel keeps its state (a muted music still "plays") but makes no sound.
    virtual void setMuted(AudioChannel channel, bool muted) = 0;
    virtual bool isMuted(AudioChannel channel) const = 0;
    /// Lets the backend notice finished clips; the app calls it once per frame.
    virtual void update(float /*dt*/) {}

    // The sources by name, as game code reads best.
    void playMusic(std::string_view clip, bool loop = true) { play(AudioChannel::Music, clip, loop); }
    void stopMusic() { stop(AudioChannel::Music); }
    bool isMusicPlaying() const { return isPlaying(AudioChannel::Music); }
    void playEffect(std::string_view clip) { play(AudioChannel::Effect, clip, false); }
    void playClock(std::string_view clip, bool loop = false) { play(AudioChannel::Clock, clip, loop); }
    void stopClock() { stop(AudioChannel::Clock); }
    bool isClockPlaying() const { return isPlaying(AudioChannel::Clock); }
};

}  // namespace engine
