#pragma once

namespace engine {
class SettingsStore;
}

/// The player's display choices, kept in the settings store beside the sound switches:
/// "CacheKey_TextSize" holds "large" while texts are large, "CacheKey_ReducedMotion" holds "1"
/// while motion is reduced; either key is deleted when switched back. Any other stored text, or
/// none, means the normal choice.
///
/// Large text grows every text within its node (engine::Text::setSizeScale). Reduced motion drops
/// the screen-wide pulses and shortens the interface's tweens (`tweenTime`).
class DisplayOptions {
  public:
    static constexpr float kLargeTextScale = 1.2f;
    /// Tweens last this fraction of their time while motion is reduced.
    static constexpr float kReducedTweenScale = 0.35f;

    /// Reads both choices from the store and applies the text size.
    static void load(const engine::SettingsStore& store);
    static void setTextLarge(bool large, engine::SettingsStore& store);
    static void setReducedMotion(bool reduced, engine::SettingsStore& store);

    static bool textLarge() { return textLarge_; }
    static bool reducedMotion() { return reducedMotion_; }
    /// A tween of the interface lasts this long: `seconds`, shortened while motion is reduced.
    static float tweenTime(float seconds) { return reducedMotion_ ? seconds * kReducedTweenScale : seconds; }
    /// Screen-wide effects (bursts over the whole screen, flashes) play only with full motion.
    static bool screenPulses() { return !reducedMotion_; }

    /// Back to the normal choices (a new session in one process, tests).
    static void reset();

  private:
    static void applyTextSize();
    static inline bool textLarge_ = false;
    static inline bool reducedMotion_ = false;
};
