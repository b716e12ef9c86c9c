/*
 * Checks a fill that blends one colour straight into a surface's pixels, first alone and then as
 * used by the painter. The direct tests compare each pixel with a simple reference formula, over
 * several channel orders and rect shapes, and make sure an unsupported format is refused
 * untouched. The painter test draws the same scene on two canvases, one with its surface handed to
 * the painter as target and one without, and wants them to match within rounding.
 */
#include "engine/sdl/SolidFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/core/ScreenSpace.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/QuadPainter.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// 32 bits per pixel, as the helpers below read and write pixels as Uint32. The result is null if
// SDL cannot create the surface, so callers assert on it.
SurfacePtr makeSurface(int w, int h, Uint32 format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
}

/// A different colour in every pixel, so a blend that mixes channels or lanes shows.
void paintGradient(SDL_Surface& s) {
    // Alpha falls from 255 by 7 per column, so the test also sees how the fill changes a
    // destination that is not opaque.
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch) + x;
            *p = SDL_MapRGBA(s.format, static_cast<Uint8>(x * 37), static_cast<Uint8>(y * 53),
                             static_cast<Uint8>((x + y) * 11), static_cast<Uint8>(255 - x * 7));
        }
}

// Decodes through the surface's own format, so the same checks serve every channel order.
SDL_Color at(const SDL_Surface& s, int x, int y) {
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch) + x;
    SDL_Color c;
    SDL_GetRGBA(*p, s.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The source-over formula, rounded to nearest: black at alpha 128 over 200 gives 200 * 127 / 255 =
// 99.6, so 100. The double division keeps the reference free of integer shortcuts.
int channelBlend(int src, int dst, int a) {
    return static_cast<int>((src * a + dst * (255 - a)) / 255.0 + 0.5);
}

void expectClose(SDL_Color got, SDL_Color want, int tolerance, const std::string& where) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << where << " red";
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << where << " green";
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << where << " blue";
    EXPECT_LE(std::abs(got.a - want.a), tolerance) << where << " alpha";
}

class SolidFill : public ::testing::Test {
  protected:
    SdlRuntime runtime{{}};
};

TEST_F(SolidFill, BlendsEveryChannelInsideTheRectAndNothingOutside) {
    struct Case {
        const char* name;
        Uint32 format;
        SDL_Rect area;
        SDL_Color colour;
    };
    // The widths include 1, 4, 7, 9, 13 and 16, so a fill that handles several pixels at a time
    // must also get the leftover ones right. The last rect starts at negative coordinates and ends
    // past the 16x12 surface, so it has to be cut to fit.
    const Case cases[] = {
        {"half black shade", SDL_PIXELFORMAT_ARGB8888, {2, 3, 9, 5}, {0, 0, 0, 128}},
        {"faint white", SDL_PIXELFORMAT_ARGB8888, {0, 0, 16, 12}, {255, 255, 255, 20}},
        {"coloured, nearly opaque", SDL_PIXELFORMAT_ARGB8888, {5, 1, 1, 10}, {200, 40, 90, 250}},
        {"opaque", SDL_PIXELFORMAT_ARGB8888, {1, 1, 4, 4}, {10, 20, 30, 255}},
        {"other channel order", SDL_PIXELFORMAT_ABGR8888, {3, 2, 7, 7}, {250, 10, 120, 140}},
        {"alpha in the low byte", SDL_PIXELFORMAT_RGBA8888, {0, 4, 13, 3}, {90, 180, 30, 77}},
        {"sticking out on every side", SDL_PIXELFORMAT_ARGB8888, {-5, -4, 40, 40}, {30, 60, 90, 100}},
    };
    for (const Case& c : cases) {
        auto surface = makeSurface(16, 12, c.format);
        ASSERT_TRUE(surface);
        paintGradient(*surface);
        auto before = makeSurface(16, 12, c.format);
        // SDL gives a surface with alpha the blend mode by default, which would mix the gradient
        // into the empty copy and spoil the reference.
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);  // a plain copy
        SDL_BlitSurface(surface.get(), nullptr, before.get(), nullptr);
        ASSERT_TRUE(blendFill(*surface, c.area, c.colour)) << c.name;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const SDL_Color old = at(*before, x, y);
                // The left and top edges belong to the rect, the right and bottom ones do not: {2,
                // 3, 9, 5} covers x 2 to 10 and y 3 to 7.
                const bool inside =
                    x >= c.area.x && x < c.area.x + c.area.w && y >= c.area.y && y < c.area.y + c.area.h;
                const int a = c.colour.a;
                // Alpha is blended as if the source channel were 255, so it moves towards opaque:
                // 150 under a fill of alpha 128 becomes 203. Outside the rect the old pixel is
                // wanted as it was.
                const SDL_Color want = inside
                                           ? SDL_Color{static_cast<Uint8>(channelBlend(c.colour.r, old.r, a)),
                                                       static_cast<Uint8>(channelBlend(c.colour.g, old.g, a)),
                                                       static_cast<Uint8>(channelBlend(c.colour.b, old.b, a)),
                                                       static_cast<Uint8>(channelBlend(255, old.a, a))}
                                           : old;
                // One step of rounding is allowed inside the rect and none outside, where nothing
                // may be written.
                expectClose(at(*surface, x, y), want, inside ? 1 : 0,
                            std::string(c.name) + " at " + std::to_string(x) + "," + std::to_string(y));
            }
    }
}

TEST_F(SolidFill, RefusesSurfacesWithoutEightBitChannels) {
    auto packed =
        SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565), &SDL_FreeSurface);
    ASSERT_TRUE(packed);
    // A known raw pixel value, so that a write by the refused fill would show.
    SDL_FillRect(packed.get(), nullptr, 0x1234);
    EXPECT_FALSE(blendFill(*packed, {0, 0, 4, 4}, {0, 0, 0, 128}));
    EXPECT_EQ(*static_cast<Uint16*>(packed->pixels), 0x1234) << "and leaves the pixels alone";
}

/// The painter's direct path against the renderer's own blended fill, inside a clip rect.
TEST_F(SolidFill, PainterDrawsWhatTheRendererWouldAndKeepsToTheClip) {
    OffscreenCanvas direct{40, 30}, plain{40, 30};
    ASSERT_TRUE(direct.ok() && plain.ok());
    QuadPainter fast(direct.renderer()), slow(plain.renderer());
    // This is the one difference between the painters: the slow one gets no target and draws
    // through its renderer.
    fast.setTarget(direct.surface());
    const SDL_Rect clip{5, 4, 20, 15};
    const Affine2 toScreen{1, 0, 0, -1, 0, 30};  // local y up, 1 unit = 1 pixel
    // Both canvases start alike. The clear comes before the clip is set, and the pixels outside
    // the clip must still have its colour at the end.
    for (OffscreenCanvas* c : {&direct, &plain}) {
        SDL_SetRenderDrawColor(&c->renderer(), 40, 160, 220, 255);
        SDL_RenderClear(&c->renderer());
        SDL_RenderSetClipRect(&c->renderer(), &clip);
    }
    // A picture-less rect under a shade: the queued clear must land before the direct fill.
    for (QuadPainter* p : {&fast, &slow}) {
        // Covers screen x 2 to 32 and y 8 to 28, so within the clip the shade falls on bare
        // background in rows 4 to 7 and on this rect below them.
        p->draw(nullptr, toScreen, {2, 2, 30, 20}, {1, 0.5f, 0, 1});
        p->draw(nullptr, toScreen, {0, 0, 40, 30}, {0, 0, 0, 0.55f});
    }
    // Commands may still be queued, so both canvases are flushed before their pixels are read.
    SDL_RenderFlush(&direct.renderer());
    SDL_RenderFlush(&plain.renderer());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // The whole canvas is compared, so a direct fill that ignored the clip would fail
            // outside it. Up to two steps of 255 may differ, as the two paths round in their own
            // ways.
            const Color a = direct.pixel(x, y), b = plain.pixel(x, y);
            const std::string where = std::to_string(x) + "," + std::to_string(y);
            EXPECT_NEAR(a.r, b.r, 2.5 / 255) << where;
            EXPECT_NEAR(a.g, b.g, 2.5 / 255) << where;
            EXPECT_NEAR(a.b, b.b, 2.5 / 255) << where;
        }
}

}  // namespace
}  // namespace engine::sdl
