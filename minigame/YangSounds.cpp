/*
 * Sends the mini-game's tune and effects to the game's audio backend through one current instance.
 * Before start() sets that instance, and after its onDestroy() clears it, the play and stop calls
 * do nothing.
 */
#include "minigame/YangSounds.h"

#include "data/DataEnums.h"
#include "engine/audio/AudioBackend.h"
#include "framework/GameServices.h"

namespace {

engine::AudioBackend* audio() {
    return GameServices::installed() ? GameServices::get().audio() : nullptr;
}

/// The main game keeps "0" under the switch's key while it is off.
bool switchedOn(std::string_view key) {
    // Only a stored "0" means off; without installed services both switches count as on.
    if (!GameServices::installed()) return true;
    return GameServices::get().settings().getString(key, "") != "0";
}

}  // namespace

bool YangSounds::musicAble() {
    return switchedOn(CacheKeys::CacheKey_Music);
}

bool YangSounds::soundAble() {
    return switchedOn(CacheKeys::CacheKey_Sound);
}

void YangSounds::start() {
    instance_ = handleAs(this);
    playBg();
}

void YangSounds::onDestroy() {
    // If a newer holder has started meanwhile, the tune and the reference belong to it and stay.
    if (instance_.get() != this) return;
    // Must precede clearing instance_, through which stopBg() finds its object.
    stopBg();
    instance_ = {};
}

void YangSounds::playBg() {
    YangSounds* self = instance();
    engine::AudioBackend* out = audio();
    if (!self || !out) return;
    self->bgMade_ = true;
    if (musicAble()) out->playMusic(bg, true);
}

void YangSounds::stopBg() {
    YangSounds* self = instance();
    engine::AudioBackend* out = audio();
    if (!self || !self->bgMade_) return;
    // Once only: the main game's music may already be back on the same source.
    self->bgMade_ = false;
    if (out) out->stopMusic();
}

void YangSounds::playEffect(const char* clip) {
    engine::AudioBackend* out = audio();
    if (instance() && out && soundAble()) out->playEffect(clip);
}

void YangSounds::playClick() {
    playEffect(click);
}
void YangSounds::playRemoveCard() {
    playEffect(removeCard);
}
void YangSounds::playsuccess() {
    playEffect(success);
}
void YangSounds::playDealCard() {
    playEffect(dealCard);
}
