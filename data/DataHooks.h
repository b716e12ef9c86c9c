#pragma once

#include <functional>
#include <string>

/// Seams through which the data layer's boot steps reach layers above it; each is installed at boot
/// by the layer that owns the work and may stay empty in tests.
struct DataHooks {
    /// The device's system language as a locale text ("zh-CN", "zh_TW", "en_US", ...). Unset: not
    /// Chinese.
    static inline std::function<std::string()> systemLanguage;
    /// Redraws the home screen after the game record is loaded.
    static inline std::function<void()> refreshHomeScreen;
    /// The boost counters' daily rollover (`AdDataCtrl.refreshAd`). Unset: `Data::rollOverAdDay`.
    static inline std::function<void()> refreshAd;
    /// Recomputes the home screen's task dot after the task record is loaded.
    static inline std::function<void()> updateTaskRed;
    /// Redraws what shows the sign-in calendar (the home screen's dot, an open calendar) after the
    /// calendar was kept at start-up or moved to a new day while playing.
    static inline std::function<void()> updateSignRed;

    static void clear() {
        systemLanguage = {};
        refreshHomeScreen = {};
        refreshAd = {};
        updateTaskRed = {};
        updateSignRed = {};
    }
};
