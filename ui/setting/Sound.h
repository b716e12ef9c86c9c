#pragma once

#include <string>
#include <string_view>

namespace engine {
class AudioBackend;
class SettingsStore;
}  // namespace engine

/// The one holder of the main game's audio: the looping music and the effect sounds, each
/// switchable off by the player, the choice kept in the settings store ("CacheKey_Music" and
/// "CacheKey_Sound" hold "0" while off). Plays through the audio backend, which may be none.
class Sound {
  public:
    Sound(engine::AudioBackend* audio, engine::SettingsStore& store);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    static Sound* instance() { return instance_; }

    bool musicAble() const { return musicAble_; }
    bool soundAble() const { return soundAble_; }
    void setMusicAble(bool on);
    void setSoundAble(bool on);

    void playBg();
    void stopBg();
    /// Plays an effect by the clip name ("coinGet", "islandOpen", ...); nothing while sounds are off.
    void playEffect(std::string_view clip);
    /// The boat countdown on the clock source: true starts it unless it already plays.
    void playChuanzhidaojishi(bool isPlay);
    /// The world names its sounds by the operation ("playIslandOpen"); this plays that clip.
    void playByOperation(const std::string& operation);

    /// Routes the world's sound requests and the boot's music start here.
    void installHooks();

  private:
    engine::AudioBackend* audio_;
    engine::SettingsStore& store_;
    bool musicAble_ = true;
    bool soundAble_ = true;
    bool bgCreated_ = false;
    bool hooksInstalled_ = false;
    static inline Sound* instance_ = nullptr;
};
