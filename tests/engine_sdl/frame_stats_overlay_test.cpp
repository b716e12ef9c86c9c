/*
 * Checks the overlay that draws a line of frame statistics on a dark plate in the top left corner.
 * The canvas is first painted one bright colour, so a single pixel tells whether the overlay has
 * touched that spot. The tests cover the plate's place and size on several targets, the text size
 * chosen for a target height, and the cases where draw() returns false.
 */
#include "engine/sdl/FrameStatsOverlay.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/sdl/FontLocator.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/TextRasterizer.h"

namespace engine::sdl {
namespace {

constexpr const char* kLine = "FPS 59.9  p50 16.68 ms  p99 17.02 ms";

void paintBright(OffscreenCanvas& canvas) {
    SDL_SetRenderDrawColor(&canvas.renderer(), 240, 200, 40, 255);
    SDL_RenderClear(&canvas.renderer());
}

// The painted 240, 200, 40 is about 0.94, 0.78, 0.16 on the 0 to 1 scale, which leaves some margin
// to each limit.
bool isBright(Color c) {
    return c.r > 0.9f && c.g > 0.7f && c.b < 0.25f;
}

TEST(FrameStatsOverlay, DrawsSmallInTheTopLeftCornerOverAnyClip) {
    SdlRuntime runtime{{}};
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    auto face = locateUiFont();
    ASSERT_TRUE(face) << "no UI font on this machine";
    TextRasterizer text(*face);
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{360, 640}, Case{1080, 1920}, Case{2160, 3840}}) {
        OffscreenCanvas canvas(c.width, c.height);
        ASSERT_TRUE(canvas.ok());
        paintBright(canvas);
        // A clip the scene left behind, away from the corner, must not hide the overlay.
        const SDL_Rect elsewhere{c.width / 2, c.height / 2, 10, 10};
        SDL_RenderSetClipRect(&canvas.renderer(), &elsewhere);
        // Made while the far-off clip is still set, so draw() itself has to cope with it.
        FrameStatsOverlay overlay(canvas.renderer(), &text);
        ASSERT_TRUE(overlay.draw(kLine, c.height)) << c.height;
        SDL_RenderFlush(&canvas.renderer());
        const FrameStatsOverlay::Plate plate = overlay.plate();
        EXPECT_GT(plate.x, 0);
        EXPECT_GT(plate.y, 0);
        EXPECT_LT(plate.x + plate.width, c.width) << "fits across the screen";
        // The plate has to hold the text yet stay below a twentieth of the height: on the 3840
        // target, at least 40 and under 192 pixels.
        EXPECT_LT(plate.height, c.height / 20) << "small: " << plate.height;
        EXPECT_GE(plate.height, FrameStatsOverlay::pixelSizeFor(c.height));
        // The plate darkens its corner; the rest of the picture is left alone.
        EXPECT_FALSE(isBright(canvas.pixel(plate.x + 1, plate.y + 1))) << c.height;
        // Two pixels past the right edge, and below past the bottom edge, show that the plate ends
        // where plate() says.
        EXPECT_TRUE(isBright(canvas.pixel(plate.x + plate.width + 2, plate.y + 1)));
        EXPECT_TRUE(isBright(canvas.pixel(plate.x + 1, plate.y + plate.height + 2)));
        EXPECT_TRUE(isBright(canvas.pixel(c.width - 1, c.height - 1)));
    }
}

TEST(FrameStatsOverlay, TextScalesWithTheTargetWithinLimits) {
    struct Case {
        int height;
        int pixelSize;
    };
    // The sizes fit height / 80 held between 12 and 40: 1920 gives 24 and 2400 gives 30, while 640
    // would give 8 and is raised to 12, and 3840 would give 48 and is lowered to 40.
    const Case cases[] = {{100, 12}, {640, 12}, {1920, 24}, {2400, 30}, {3840, 40}, {10000, 40}};
    for (const Case& c : cases) EXPECT_EQ(FrameStatsOverlay::pixelSizeFor(c.height), c.pixelSize) << c.height;
}

TEST(FrameStatsOverlay, WithoutAFontOrALineNothingIsDrawn) {
    SdlRuntime runtime{{}};
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    OffscreenCanvas canvas(200, 300);
    ASSERT_TRUE(canvas.ok());
    paintBright(canvas);
    FrameStatsOverlay noFont(canvas.renderer(), nullptr);
    EXPECT_FALSE(noFont.draw(kLine, 300));
    // On a machine without a UI font this half is skipped, as the check without a font above needs
    // none.
    if (auto face = locateUiFont()) {
        TextRasterizer text(*face);
        FrameStatsOverlay overlay(canvas.renderer(), &text);
        EXPECT_FALSE(overlay.draw("", 300));
    }
    EXPECT_TRUE(isBright(canvas.pixel(6, 6)));
}

}  // namespace
}  // namespace engine::sdl
