/*
 * Evaluates easing curves and converts between curves and their names. evaluateEase() handles the
 * endpoints first and then picks a formula, so the formulas only see progress strictly between 0
 * and 1. For Elastic and Bounce just the Out form is written out; the In form is its mirror, 1 -
 * out(1 - t), and InOut joins two half-size copies at 0.5. The name table serves both lookup
 * directions.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// InOutBack halves each half's output, which would halve the overshoot too; the larger constant
// keeps it at about 10% of the range.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at 1, where the bounces land. Because n equals d *
// d, the first reaches exactly 1 at t = 1/d. The second has its low point, 0.75, at 1.5/d and is
// back at 1 at 2/d, since 0.5 * 0.5 + 0.75 = 1. Changing one constant alone breaks these joins.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t) {
    // The formula alone would end at about 1.0005, because the swing has not died out at t = 1.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// A new curve needs an entry here and a larger array size; without the entry easeFromName() cannot
// find it and easeName() reports "Linear".
constexpr std::array<std::pair<Ease, std::string_view>, 28> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float evaluateEase(Ease ease, float t) {
    // Endpoints are exact for every curve, so a finished tween lands precisely on its end value.
    if (t <= 0) return 0;
    // This also hides small jumps in the formulas, such as InExpo starting near 0.001, and keeps
    // the square roots of the Circ curves from going negative.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Each half is the curve at double speed and half height: 0.25 gives 0.125 and 0.75
            // gives 0.875. The factors 4 and 8 in the cubic and quartic versions come from the
            // same scaling, 2^3 / 2 and 2^4 / 2.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::InBack:
            // The subtracted square wins early on, so the value dips below 0: about -0.088 at t =
            // 0.5. Setters must accept values outside the range.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2.f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            return 1 - outElastic(1 - t);
        case Ease::OutElastic:
            return outElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - outElastic(1 - 2 * t)) / 2 : (1 + outElastic(2 * t - 1)) / 2;
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is not an enumerator; it behaves as linear, matching the
    // fallback in easeName().
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (auto& [ease, text] : kNames)
        if (text == name) return ease;
    return std::nullopt;
}

std::string_view easeName(Ease ease) {
    for (auto& [value, text] : kNames)
        if (value == ease) return text;
    // The returned views point at string literals, so they stay valid after the call.
    return "Linear";
}

}  // namespace engine
