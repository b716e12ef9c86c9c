/*
 * Two switches, read from the store at construction, decide which play requests reach the audio
 * backend. The setters change the switch and the store together, and the music setter also starts
 * or stops the music. `installHooks` routes the shared WorldHooks to this object, and the
 * destructor takes those routes away again.
 */
#include "ui/setting/Sound.h"

#include <cctype>

#include "data/DataEnums.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/SettingsStore.h"
#include "world/WorldHooks.h"

namespace {
constexpr const char* kOff = "0";
}  // namespace

Sound::Sound(engine::AudioBackend* audio, engine::SettingsStore& store) : audio_(audio), store_(store) {
    instance_ = this;
    // Only a stored `kOff` turns music off; switching it on removes the key instead of storing a
    // second value.
    musicAble_ = store_.getString(CacheKeys::CacheKey_Music, "") != kOff;
    soundAble_ = store_.getString(CacheKeys::CacheKey_Sound, "") != kOff;
}

Sound::~Sound() {
    // A later Sound may have registered itself meanwhile, and its registration must stay.
    if (instance_ == this) instance_ = nullptr;
    if (hooksInstalled_) {
        // Nothing may reach a holder that is gone.
        WorldHooks& hooks = WorldHooks::instance();
        hooks.playSound = nullptr;
        hooks.playChuanzhidaojishi = nullptr;
    }
}

void Sound::setMusicAble(bool on) {
    // Set first, because `playBg` below tests it.
    musicAble_ = on;
    if (on) {
        store_.remove(CacheKeys::CacheKey_Music);
        playBg();
    } else {
        store_.setString(CacheKeys::CacheKey_Music, kOff);
        stopBg();
    }
}

void Sound::setSoundAble(bool on) {
    soundAble_ = on;
    if (on)
        store_.remove(CacheKeys::CacheKey_Sound);
    else
        store_.setString(CacheKeys::CacheKey_Sound, kOff);
}

void Sound::playBg() {
    // The music source exists from the first request on, but only sounds while music is on.
    bgCreated_ = true;
    if (audio_ && musicAble_) audio_->playMusic("bg", true);
}

void Sound::stopBg() {
    // Before the first `playBg` there is nothing to stop, so the backend is left alone.
    if (audio_ && bgCreated_) audio_->stopMusic();
}

void Sound::playEffect(std::string_view clip) {
    if (audio_ && soundAble_) audio_->playEffect(clip);
}

void Sound::playChuanzhidaojishi(bool isPlay) {
    if (!audio_ || !soundAble_) return;
    if (!isPlay)
        audio_->stopClock();
    else if (!audio_->isClockPlaying())
        audio_->playClock("chuanzhidaojishi", false);
}

void Sound::playByOperation(const std::string& operation) {
    // "playCoinGet" plays the clip "coinGet".
    constexpr std::string_view kPrefix = "play";
    // The length test also refuses a bare "play", so `clip[0]` below is a real character.
    if (operation.size() <= kPrefix.size() || operation.compare(0, kPrefix.size(), kPrefix) != 0) return;
    std::string clip = operation.substr(kPrefix.size());
    // `tolower` is undefined for negative values, hence the cast.
    clip[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(clip[0])));
    playEffect(clip);
}

void Sound::installHooks() {
    WorldHooks& hooks = WorldHooks::instance();
    // Both hooks hold a plain `this`, so they must not outlive this object.
    hooks.playSound = [this](const std::string& operation) { playByOperation(operation); };
    hooks.playChuanzhidaojishi = [this](bool on) { playChuanzhidaojishi(on); };
    hooksInstalled_ = true;
}
