/*
 * Compares each easing curve with known values: exact at both ends, within a small tolerance at a
 * quarter and a half. One table drives most tests, and curves without a row are checked at their
 * ends or by their overshoot.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Expected outputs at inputs 0.25 and 0.5. For OutQuad these are 1 - 0.75 * 0.75 = 0.4375 and 1 -
// 0.5 * 0.5 = 0.75.
struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

// Reference values of the standard curves (Penner's equations).
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f},
    {Ease::InSine, 0.0761205f, 0.2928932f},
    {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InBack, -0.0641365f, -0.0876975f},
    {Ease::OutBack, 0.8174098f, 1.0876975f},
    {Ease::OutBounce, 0.4726563f, 0.765625f},
    {Ease::InBounce, 0.0273438f, 0.234375f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
    {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InCirc, 0.0317542f, 0.1339746f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f},
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (auto& c : kCases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        EXPECT_EQ(evaluateEase(c.ease, 0.f), 0.f);
        EXPECT_EQ(evaluateEase(c.ease, 1.f), 1.f);
        EXPECT_EQ(evaluateEase(c.ease, -0.5f), 0.f);  // clamped outside 0..1
        EXPECT_EQ(evaluateEase(c.ease, 1.5f), 1.f);
    }
    // These have no row in the table. Exactness matters for the exponential ones: the bare formula
    // 2^(10 * (t - 1)) gives about 0.001 at 0, not 0.
    for (Ease e : {Ease::OutElastic, Ease::InElastic, Ease::InOutElastic, Ease::InOutBack, Ease::InOutExpo,
                   Ease::InExpo, Ease::InOutCirc, Ease::InOutQuart}) {
        EXPECT_EQ(evaluateEase(e, 0.f), 0.f) << easeName(e);
        EXPECT_EQ(evaluateEase(e, 1.f), 1.f) << easeName(e);
    }
}

TEST(Ease, MidpointsMatchTheStandardCurves) {
    for (auto& c : kCases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        EXPECT_NEAR(evaluateEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(Ease, ElasticOvershootsAndSettles) {
    // The curve passes its target early and swings back, so results may leave 0..1 even for inputs
    // inside it.
    EXPECT_GT(evaluateEase(Ease::OutElastic, 0.1f), 1.f);
    EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.9f), 1.f, 0.01f);
    EXPECT_LT(evaluateEase(Ease::InElastic, 0.9f), 0.f);
}

TEST(Ease, NamesRoundTripAndAreCaseSensitive) {
    for (auto& c : kCases) EXPECT_EQ(easeFromName(easeName(c.ease)), c.ease);
    EXPECT_EQ(easeFromName("OutElastic"), Ease::OutElastic);
    // An unknown name gives an empty optional rather than a default curve.
    EXPECT_FALSE(easeFromName("outback").has_value());
    EXPECT_FALSE(easeFromName("").has_value());
}
