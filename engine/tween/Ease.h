#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The usual easing curves. Each maps progress 0..1 to an eased 0..1 (Back and Elastic overshoot).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float evaluateEase(Ease ease, float t);
/// "OutBack" → Ease::OutBack; none for an unknown name (names are compared exactly).
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease ease);

}  // namespace engine
