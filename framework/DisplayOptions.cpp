/*
 * Keeps two static flags in step with the settings store and passes the text size on to
 * engine::Text. Setters change the flag before the store, while load goes the other way.
 */
#include "framework/DisplayOptions.h"

#include <string_view>

#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"

namespace {
constexpr std::string_view kTextSizeKey = "CacheKey_TextSize";
constexpr std::string_view kReducedMotionKey = "CacheKey_ReducedMotion";
constexpr std::string_view kLarge = "large";
constexpr std::string_view kOn = "1";

// The normal choice leaves no key behind, so load gets its fallback and sets the flag to false.
void remember(engine::SettingsStore& store, std::string_view key, bool chosen, std::string_view value) {
    if (chosen)
        store.setString(key, value);
    else
        store.remove(key);
}
}  // namespace

void DisplayOptions::load(const engine::SettingsStore& store) {
    textLarge_ = store.getString(kTextSizeKey, "") == kLarge;
    reducedMotion_ = store.getString(kReducedMotionKey, "") == kOn;
    applyTextSize();
}

void DisplayOptions::setTextLarge(bool large, engine::SettingsStore& store) {
    textLarge_ = large;
    remember(store, kTextSizeKey, large, kLarge);
    applyTextSize();
}

void DisplayOptions::setReducedMotion(bool reduced, engine::SettingsStore& store) {
    reducedMotion_ = reduced;
    remember(store, kReducedMotionKey, reduced, kOn);
}

// The store is left alone, so a later load brings saved choices back.
void DisplayOptions::reset() {
    textLarge_ = false;
    reducedMotion_ = false;
    applyTextSize();
}

void DisplayOptions::applyTextSize() {
    // Setting 1 explicitly undoes an earlier 1.2.
    engine::Text::setSizeScale(textLarge_ ? kLargeTextScale : 1.f);
}
