/*
 * Tests the painter in two ways: by the outline it computes for a partly filled rect, which needs
 * no renderer, and by the pixels it leaves on a 64x64 offscreen canvas. The outline tests measure
 * area and edge position. The canvas tests clear to black, draw one untextured rect, and sample a
 * point inside it and one outside.
 */
#include "engine/sdl/QuadPainter.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine::sdl {
namespace {

/// Area of a polygon given as a fan or quad (shoelace formula).
float area(const std::vector<QuadPainter::Corner>& poly) {
    // Corners must follow the outline in order. The modulo joins the last corner to the first, the
    // sign of the sum depends on the winding and is dropped, and an empty polygon gives 0.
    float twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i].pos, b = poly[(i + 1) % poly.size()].pos;
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

TEST(QuadPainter, VisibleAreaFollowsTheFillAmount) {
    const Rect unit{-50, -50, 100, 100};
    struct Case {
        QuadFill::Method method;
        float amount;
        int origin;
        float expectedArea;
    };
    using M = QuadFill::Method;
    // The square's area is 10000, and a fill keeps that share of it. This holds for the radial
    // cases because they stop at multiples of 45 degrees: 0.125 is one triangle of 50 * 50 / 2 =
    // 1250. None ignores its 0.3, and -1 counts as 0.
    const Case cases[] = {
        {M::None, 0.3f, 0, 10000},       {M::Horizontal, 0.25f, 0, 2500}, {M::Horizontal, 0.25f, 1, 2500},
        {M::Vertical, 0.5f, 0, 5000},    {M::Radial360, 0.25f, 0, 2500},  {M::Radial360, 0.5f, 2, 5000},
        {M::Radial360, 0.125f, 1, 1250}, {M::Radial360, 0.875f, 3, 8750}, {M::Radial360, 1.0f, 0, 10000},
        {M::Radial360, 0.0f, 0, 0},      {M::Horizontal, -1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        QuadFill fill{c.method, c.amount, c.origin, true};
        EXPECT_NEAR(area(QuadPainter::visiblePolygon(unit, fill)), c.expectedArea, 1.0f)
            << static_cast<int>(c.method) << " " << c.amount << " origin " << c.origin;
    }
}

TEST(QuadPainter, HorizontalFillFromTheRightKeepsTheRightEdge) {
    auto poly = QuadPainter::visiblePolygon({0, 0, 100, 10}, {QuadFill::Method::Horizontal, 0.3f, 1, true});
    float minX = 1e9f;
    // Keeping 0.3 of 100 on the right leaves x 70 to 100. With no corners minX would stay at 1e9
    // and fail.
    for (auto& c : poly) minX = std::min(minX, c.pos.x);
    EXPECT_NEAR(minX, 70, 1e-3);
}

class OffscreenDrawing : public ::testing::Test {
  protected:
    SdlRuntime runtime{{}};
    OffscreenCanvas canvas{64, 64};
};

TEST_F(OffscreenDrawing, DrawsAColouredRectangleWhereTheTransformPutsIt) {
    ASSERT_TRUE(canvas.ok());
    SDL_SetRenderDrawColor(&canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(&canvas.renderer());
    QuadPainter painter(canvas.renderer());
    // Local y up, screen y down: flip and move the origin to (32, 32).
    Affine2 toScreen{1, 0, 0, -1, 32, 32};
    // Lands on screen x 24 to 40 and y 16 to 32. Without the flip it would cover y 32 to 48 and so
    // the second sample.
    painter.draw(nullptr, toScreen, {-8, 0, 16, 16}, {1, 0, 0, 1});
    const Color inside = canvas.pixel(32, 24);  // above the origin on screen
    const Color outside = canvas.pixel(32, 40);
    EXPECT_GT(inside.r, 0.9f);
    EXPECT_LT(inside.g, 0.1f);
    EXPECT_LT(outside.r, 0.1f);
}

TEST_F(OffscreenDrawing, HalfFilledRectangleLeavesTheOtherHalfEmpty) {
    ASSERT_TRUE(canvas.ok());
    SDL_SetRenderDrawColor(&canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(&canvas.renderer());
    QuadPainter painter(canvas.renderer());
    // The filled half ends at x 32, well away from the samples at 10 and 54.
    painter.draw(nullptr, {1, 0, 0, -1, 0, 64}, {0, 0, 64, 64}, {0, 1, 0, 1},
                 {QuadFill::Method::Horizontal, 0.5f, 0, true});
    EXPECT_GT(canvas.pixel(10, 32).g, 0.9f);
    EXPECT_LT(canvas.pixel(54, 32).g, 0.1f);
}

}  // namespace
}  // namespace engine::sdl
