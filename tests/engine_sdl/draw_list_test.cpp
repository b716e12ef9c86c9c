/*
 * Checks that a DrawList may leave out draws hidden by later opaque ones without changing a single
 * pixel. Each scene is drawn twice by draw(), with hiding off and on, over the same patterned
 * background, and the two results are compared along with the number of draws left out. Scenes are
 * written in grid cells, and small helpers turn these into local rects or screen pixels. A second
 * test checks subtractRect, which cuts one rectangle out of another, cell by cell on a small grid.
 */
#include "engine/sdl/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/OpaqueArea.h"
#include "engine/sdl/QuadPainter.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine::sdl {
namespace {

// Scenes are laid out on a grid of K pixels, so their opaque parts are large enough to hide things.
constexpr int K = 3;
// The canvas is 192 × 144 pixels, or 64 × 48 cells.
constexpr int kWidth = 64 * K, kHeight = 48 * K;

// Grid cells with y down, as local rects under a transform that flips y.
const Affine2 kToScreen{1, 0, 0, -1, 0, 0};
// With y up, a rect starts at its lower edge, hence −(y + h). at(8, 8, 16, 16) gives y = −72 and
// height 48, and the flip turns that into screen rows 24 to 72.
Rect at(int x, int y, int w, int h) {
    return {static_cast<float>(x * K), -static_cast<float>((y + h) * K), static_cast<float>(w * K),
            static_cast<float>(h * K)};
}
// Plain pixels with y down and no flip: used for source areas in a texture and for the opaque area
// passed to copies().
SDL_Rect cells(int x, int y, int w, int h) {
    return {x * K, y * K, w * K, h * K};
}
// Same mapping in floats, as the destinations of copied pieces need.
SDL_FRect cellsF(int x, int y, int w, int h) {
    return {static_cast<float>(x * K), static_cast<float>(y * K), static_cast<float>(w * K),
            static_cast<float>(h * K)};
}

/// A picture with antialiased corners round a solid body, or translucent all over.
SDL_Surface* makePicture(int w, int h, bool glass) {
    // The caller owns the returned surface and has to free it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest border: 0 is the faint rim, 1 the stronger one, and from 2
            // inwards the frame is solid.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            Uint8 alpha = glass ? 120 : edge == 0 ? 60 : edge == 1 ? 190 : 255;
            // Cuts a 3 × 3 block out of each corner, so the solid part is not simply the picture
            // less its rim.
            if (!glass && (x < 3 || x > w - 4) && (y < 3 || y > h - 4)) alpha = 0;  // rounded corners
            auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
            *p = SDL_MapRGBA(s->format, static_cast<Uint8>(30 + x * 5), static_cast<Uint8>(220 - y * 4),
                             static_cast<Uint8>(glass ? 200 : 60), alpha);
        }
    return s;
}

struct Textures {
    SDL_Texture* frame = nullptr;
    // In the frame texture's own pixels. For the 90 × 60 frame the largest solid rectangle is 84 ×
    // 56 at (3, 2): giving up one more column on each side loses less than giving up one more row.
    // The glass has no such area, as its alpha is 120 throughout.
    SDL_Rect frameOpaque{};
    SDL_Texture* glass = nullptr;
};

/// Paints a busy background, records `scene` into a list and flushes it.
struct Drawn {
    // Canvas pixels row by row from the top, so equal indexes in two results mean the same place.
    std::vector<Uint32> pixels;
    int leftOut = 0;
};
// Builds a fresh canvas, textures and list on each call, so that nothing carries over between the
// two runs being compared except the hiding flag.
Drawn draw(const std::function<void(DrawList&, const Textures&)>& scene, bool hiding) {
    OffscreenCanvas canvas(kWidth, kHeight);
    EXPECT_TRUE(canvas.ok());
    SDL_Surface* s = canvas.surface();
    // Neighbouring pixels differ in colour, so a draw left out by mistake shows up as a difference
    // rather than blending into a flat background. It is written straight to the surface before
    // the renderer draws anything.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            *(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x) =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 11), static_cast<Uint8>(y * 17),
                            static_cast<Uint8>((x ^ y) * 7), 255);
    Textures t;
    SDL_Surface* frame = makePicture(30 * K, 20 * K, false);
    t.frameOpaque = largestOpaqueRect(*frame);
    t.frame = SDL_CreateTextureFromSurface(&canvas.renderer(), frame);
    SDL_FreeSurface(frame);
    SDL_Surface* glass = makePicture(16 * K, 16 * K, true);
    t.glass = SDL_CreateTextureFromSurface(&canvas.renderer(), glass);
    SDL_FreeSurface(glass);
    for (SDL_Texture* texture : {t.frame, t.glass}) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    QuadPainter painter(canvas.renderer());
    painter.setTarget(canvas.surface());  // plain fills straight into the pixels, as offscreen runs do
    DrawList list(canvas.renderer(), painter);
    // Set before the scene is recorded, so the whole list is handled under one setting.
    list.setHiding(hiding);
    scene(list, t);
    list.flush();
    // SDL may hold render commands back in a batch, so the pixels are read after this flush.
    SDL_RenderFlush(&canvas.renderer());
    Drawn out;
    out.leftOut = list.leftOut();
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.pixels.push_back(
                *(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x));
    // Destroyed after the flush, since recorded draws refer to the textures, and before the canvas
    // with their renderer goes away at the end of the function.
    SDL_DestroyTexture(t.frame);
    SDL_DestroyTexture(t.glass);
    return out;
}

class DrawListTest : public ::testing::Test {
  protected:
    // As a fixture member it exists before the first canvas of a test is opened and outlasts the
    // last one.
    SdlRuntime runtime{{}};
};

TEST_F(DrawListTest, LeavingOutCoveredDrawsKeepsEveryPixel) {
    const DrawList::Clip all{0, 0, kWidth, kHeight};
    // The shade lets the background through and so can never hide what is under it; solid has full
    // alpha and can.
    const Color shade{0, 0, 0, 0.55f}, solid{0.2f, 0.6f, 0.9f, 1};
    struct Case {
        const char* name;
        std::function<void(DrawList&, const Textures&)> scene;
        int leftOut;  // draws wholly under later opaque ones
    };
    const Case cases[] = {
        {"a translucent picture under an opaque fill",
         [&](DrawList& l, const Textures& t) {
             l.quad(all, t.glass, kToScreen, at(8, 8, 16, 16), Color::white());
             // Covers cells 4 to 44 by 4 to 34, which takes in the whole glass at 8 to 24, so that
             // one draw goes.
             l.quad(all, nullptr, kToScreen, at(4, 4, 40, 30), solid);
         },
         1},
        {"a shade under a picture's opaque body, text-like glass on top",
         [&](DrawList& l, const Textures& t) {
             // Fills the canvas and so reaches far beyond the frame's solid body. Part of it is
             // covered, but the draw as a whole has to stay.
             l.quad(all, nullptr, kToScreen, at(0, 0, 64, 48), shade);
             l.quad(all, t.frame, kToScreen, at(10, 12, 30, 20), Color::white(), {}, t.frameOpaque);
             l.quad(all, t.glass, kToScreen, at(20, 16, 16, 16), Color::white());
         },
         0},
        {"pictures under the body of one drawn later, partly and wholly",
         [&](DrawList& l, const Textures& t) {
             l.quad(all, t.glass, kToScreen, at(14, 10, 16, 16), Color::white());  // wholly under
             l.quad(all, t.frame, kToScreen, at(2, 2, 30, 20), Color::white(), {}, t.frameOpaque);  // partly
             // The solid body covers pixels 39 to 123 by 26 to 82. The first glass lies at 42 to
             // 90 by 30 to 78, wholly inside, while the earlier frame starts at pixel 6 and sticks
             // out.
             l.quad(all, t.frame, kToScreen, at(12, 8, 30, 20), Color::white(), {}, t.frameOpaque);
             l.quad(all, nullptr, kToScreen, at(20, 14, 10, 10), solid);  // too small to hide anything
         },
         1},
        {"clips bound what covers and what is covered",
         [&](DrawList& l, const Textures& t) {
             const DrawList::Clip left{0, 0, 24 * K, kHeight};
             l.quad(all, t.glass, kToScreen, at(14, 10, 16, 16), Color::white());  // sticks out of the clip
             // The clip cuts this fill off at column 24. The glass before it reaches column 30, so
             // its last six columns remain visible and it must still be drawn.
             l.quad(left, nullptr, kToScreen, at(0, 0, 64, 48), solid);
             l.quad(all, t.glass, kToScreen, at(2, 10, 16, 16), Color::white());
         },
         0},
        {"stretched, faded and filled draws hide nothing but are hidden",
         [&](DrawList& l, const Textures& t) {
             // The 30 × 20 frame is drawn at twice its size, so its opaque area, given in texture
             // pixels, does not stand for the same pixels on screen.
             l.quad(all, t.frame, kToScreen, at(0, 0, 60, 40), Color::white(), {},
                    t.frameOpaque);  // stretched
             l.quad(all, t.frame, kToScreen, at(20, 20, 30, 20), {1, 1, 1, 0.5f}, {}, t.frameOpaque);
             // Half of the rect stays empty with this fill, so the rect's full area must not count
             // as covered despite the solid colour.
             l.quad(all, nullptr, kToScreen, at(10, 10, 40, 30), solid, {QuadFill::Method::Horizontal, 0.5f});
             l.quad(all, t.glass, kToScreen, at(30, 20, 16, 16), Color::white());
             // Spans cells 28 to 58 by 18 to 42 and hides the glass at 30 to 46 by 20 to 36. The
             // faded frame starts at column 20 and is not wholly under it.
             l.quad(all, nullptr, kToScreen, at(28, 18, 30, 24), solid);
         },
         1},
        {"copies of pieces, the opaque one covering",
         [&](DrawList& l, const Textures& t) {
             l.quad(all, t.glass, kToScreen, at(12, 12, 16, 16), Color::white());
             const DrawList::Piece pieces[] = {
                 {cells(2, 2, 26, 16), cellsF(10, 10, 26, 16), false},
                 {cells(0, 0, 30, 2), cellsF(8, 8, 30, 2), true},
             };
             // The last argument is the opaque area on screen, the same cells the first piece
             // lands on. It ends at row 26 while the glass reaches row 28, so the glass is kept
             // and none is counted. The second piece contains the translucent rim and adds nothing
             // to that area.
             l.copies(all, t.frame, pieces, 2, cells(10, 10, 26, 16));
         },
         0},
    };
    for (const Case& c : cases) {
        const Drawn plain = draw(c.scene, false);
        const Drawn hiding = draw(c.scene, true);
        // The run without hiding is the reference picture, so it must not have left anything out.
        EXPECT_EQ(plain.leftOut, 0) << c.name;
        EXPECT_EQ(hiding.leftOut, c.leftOut) << c.name;
        // An ASSERT, because the loop below indexes both vectors by the size of the first.
        ASSERT_EQ(plain.pixels.size(), hiding.pixels.size());
        // Counts differences so that a broken case gives one message instead of one for each
        // pixel.
        int differing = 0;
        for (std::size_t i = 0; i < plain.pixels.size(); ++i)
            differing += plain.pixels[i] != hiding.pixels[i];
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(OpaqueArea, SubtractingAHoleLeavesTheRestOnce) {
    struct Case {
        SDL_Rect from, hole;
        int pieces;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {3, 3, 4, 4}, 4},      // a hole in the middle
        {{0, 0, 10, 10}, {-5, -5, 30, 30}, 0},  // covered
        {{0, 0, 10, 10}, {20, 20, 4, 4}, 1},    // apart
        {{0, 0, 10, 10}, {0, 0, 10, 4}, 1},     // the top band
        {{0, 0, 10, 10}, {5, -2, 10, 20}, 1},   // the right half
        {{0, 0, 10, 10}, {0, 0, 0, 0}, 1},      // no hole
    };
    for (const Case& c : cases) {
        // Four pieces are enough: a hole in the middle leaves at most one on each of its sides.
        SDL_Rect out[4];
        const int count = subtractRect(c.from, c.hole, out);
        EXPECT_EQ(count, c.pieces);
        // One counter per cell of the 10 × 10 source that all cases share. A gap between pieces
        // leaves 0 and an overlap gives 2, so both fail against the expected 1.
        std::vector<int> covered(100, 0);
        for (int i = 0; i < count; ++i)
            for (int y = out[i].y; y < out[i].y + out[i].h; ++y)
                for (int x = out[i].x; x < out[i].x + out[i].w; ++x)
                    ++covered[static_cast<std::size_t>(y * 10 + x)];
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const SDL_Point p{x, y};
                // SDL counts the right and bottom edges of a rect as outside, so an empty hole
                // contains no point and every cell is expected to remain.
                const int want = SDL_PointInRect(&p, &c.hole) ? 0 : 1;
                ASSERT_EQ(covered[static_cast<std::size_t>(y * 10 + x)], want) << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace engine::sdl
