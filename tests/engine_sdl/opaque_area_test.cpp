/*
 * Checks the search for a picture's largest fully opaque rectangle, the split of a picture into
 * that rectangle and strips round it, and the drawing that takes the rectangle as a hint. Pictures
 * come from rows of characters, so the expected rectangle can be read off the source. The last
 * fixture draws one picture twice on equal fresh canvases, first with an empty opaque rect and
 * then with the one the search found, and wants identical pixels.
 */
#include "engine/sdl/OpaqueArea.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/QuadPainter.h"
#include "engine/sdl/SdlRuntime.h"

namespace engine::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A picture drawn from rows of characters: '#' opaque, '+' half covered, '.' clear.
SurfacePtr pictureOf(const std::vector<std::string>& rows, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width, so the other rows must be at least as long. No rows at all
    // gives 0 by 0 instead of reading rows[0].
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const Uint8 alpha = c == '#' ? 255 : c == '+' ? 128 : 0;
            // pitch counts bytes, so the row offset is added to a byte pointer and x is then
            // stepped in whole 32-bit pixels. The colour shifts with x and y, so a pixel copied to
            // the wrong place can be told apart.
            auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
            *p = SDL_MapRGBA(s->format, static_cast<Uint8>(40 + x * 9), static_cast<Uint8>(200 - y * 7), 90,
                             alpha);
        }
    return s;
}

// SDL_Rect has no comparison or printing of its own, so rects are compared as text: {1, 1, 6, 5}
// reads 1,1 6x5 in a failure message.
std::string text(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

TEST(OpaqueArea, FindsTheLargestFullyOpaqueRectangle) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        SDL_Rect expected;
    };
    // The largest area wins. In the rounded frame the 6x5 body has 30 pixels, against 24 for the
    // three full rows and 28 for the four full columns. The ring's left and right sides tie at 6,
    // and the left one is expected.
    const Case cases[] = {
        {"all opaque", {"####", "####", "####"}, {0, 0, 4, 3}},
        {"all clear", {"....", "....", "...."}, {0, 0, 0, 0}},
        {"one opaque pixel", {"#"}, {0, 0, 1, 1}},
        {"one clear pixel", {"."}, {0, 0, 0, 0}},
        {"half-covered pixels do not count", {"++++", "++++"}, {0, 0, 0, 0}},
        // A rounded frame: antialiased corners, a solid body.
        {"rounded frame",
         {".+####+.", "+######+", "########", "########", "########", "+######+", ".+####+."},
         {1, 1, 6, 5}},
        // The tall middle column beats the wide but thin top row.
        {"tall beats thin", {"######", "..##..", "..##..", "..##..", "..##.."}, {2, 0, 2, 5}},
        {"ring has only its sides", {"####", "#..#", "#..#", "#..#", "#..#", "####"}, {0, 0, 1, 6}},
        {"hole in the middle", {"######", "######", "#.####", "######"}, {2, 0, 4, 4}},
    };
    for (const Case& c : cases) {
        SurfacePtr s = pictureOf(c.rows);
        const SDL_Rect found = largestOpaqueRect(*s);
        EXPECT_EQ(text(found), text(c.expected)) << c.name;
    }
}

TEST(OpaqueArea, PicturesWithoutAlphaHaveNoOpaquePartToTrust) {
    SurfacePtr s = pictureOf({"###", "###"}, SDL_PIXELFORMAT_XRGB8888);
    // Every pixel was written as '#', but the format has no alpha channel to prove it, so the
    // answer must be empty.
    EXPECT_EQ(text(largestOpaqueRect(*s)), text({0, 0, 0, 0}));
}

TEST(OpaqueArea, SplitCoversThePictureExactlyOnce) {
    struct Case {
        int w, h;
        SDL_Rect opaque;
        int strips;
    };
    // A strip counts where something is left over: {2, 3, 5, 2} in 10x8 leaves 3 rows above, 3
    // below, 2 columns on the left and 3 on the right, hence 4.
    const Case cases[] = {
        {10, 8, {2, 3, 5, 2}, 4},   // strips on every side
        {10, 8, {0, 0, 10, 8}, 0},  // all opaque
        {10, 8, {0, 2, 10, 6}, 1},  // only a top strip
        {10, 8, {3, 0, 7, 8}, 1},   // only a left strip
        {1, 1, {0, 0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        const OpaqueSplit split = splitAroundOpaque(c.w, c.h, c.opaque);
        EXPECT_EQ(split.stripCount, c.strips) << text(c.opaque);
        // One counter per pixel: a final 0 would be a gap in the picture, a 2 an overlap that
        // would blend a translucent pixel twice.
        std::vector<int> covered(static_cast<std::size_t>(c.w * c.h), 0);
        auto mark = [&](const SDL_Rect& r) {
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++covered[static_cast<std::size_t>(y * c.w + x)];
        };
        mark(split.inner);
        for (int i = 0; i < split.stripCount; ++i) mark(split.strips[i]);
        for (int v : covered) ASSERT_EQ(v, 1) << text(c.opaque);
    }
}

/// Draws `picture` over a busy background once blended whole and once split round its opaque
/// part, and compares every pixel.
class SplitDraw : public ::testing::Test {
  protected:
    SdlRuntime runtime{{}};

    // Written straight to the surface with alpha 255. The channels follow x and y and wrap past
    // 255, so neighbouring pixels differ and a badly blended edge shows.
    static void paintBackground(OffscreenCanvas& canvas) {
        SDL_Surface* s = canvas.surface();
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
                *p = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 13), static_cast<Uint8>(y * 29),
                                 static_cast<Uint8>((x ^ y) * 5), 255);
            }
    }

    /// The canvas's pixels after drawing the picture at `where` (screen pixels, y down) with `clip`.
    std::vector<Uint32> drawn(SDL_Surface& picture, const SDL_Rect& opaque, const SDL_Rect& where,
                              const SDL_Rect* clip, Color color = Color::white()) {
        // A new canvas for each call, so nothing from an earlier draw lies under this one.
        OffscreenCanvas canvas(48, 40);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a vector.
        EXPECT_TRUE(canvas.ok());
        paintBackground(canvas);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(&canvas.renderer(), &picture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(&canvas.renderer(), clip);
        QuadPainter painter(canvas.renderer());
        // Local y up: the rect's bottom edge is at the screen row where.y + where.h.
        const Affine2 toScreen{1, 0, 0, -1, 0, 0};
        // For where {10, 8, 12, 10} local y runs from -18 to -8, and the flip turns that into
        // screen y 8 to 18.
        const Rect local{static_cast<float>(where.x), -static_cast<float>(where.y + where.h),
                         static_cast<float>(where.w), static_cast<float>(where.h)};
        painter.draw(texture, toScreen, local, color, {}, opaque);
        // SDL may queue render commands; the flush carries them out so that the surface holds the
        // result when it is read below.
        SDL_RenderFlush(&canvas.renderer());
        SDL_DestroyTexture(texture);
        SDL_Surface* s = canvas.surface();
        std::vector<Uint32> pixels;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                pixels.push_back(
                    *(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x));
        return pixels;
    }
};

TEST_F(SplitDraw, GivesTheSamePixelsAsABlendedCopy) {
    SurfacePtr picture = pictureOf({
        "..++####++..",
        ".+########+.",
        "++########++",
        "############",
        "############",
        "#####..#####",
        "############",
        "++########++",
        ".+########+.",
        "..++####++..",
    });
    const SDL_Rect opaque = largestOpaqueRect(*picture);
    // With an empty rect both draws would be the same call and the comparison would prove nothing.
    // Here the hole in row 5 limits the best rect to {2, 1, 8, 4}, which leaves something over on
    // all four sides.
    ASSERT_GT(opaque.w * opaque.h, 0);
    const SDL_Rect clipInside{4, 6, 40, 30}, clipThroughIt{12, 9, 6, 5};
    struct Case {
        const char* name;
        SDL_Rect where;
        const SDL_Rect* clip;
        Color color;
    };
    // The clip through the middle cuts both the opaque part and the bottom strip, while the
    // picture at {30, 25} lies wholly within its clip.
    const Case cases[] = {
        {"in the open", {10, 8, 12, 10}, nullptr, Color::white()},
        {"half off the canvas", {-5, 34, 12, 10}, nullptr, Color::white()},
        {"clipped through the middle", {10, 8, 12, 10}, &clipThroughIt, Color::white()},
        {"inside a clip", {30, 25, 12, 10}, &clipInside, Color::white()},
        {"colour-modulated", {10, 8, 12, 10}, nullptr, {0.5f, 0.8f, 1, 1}},
        {"translucent (never split)", {10, 8, 12, 10}, nullptr, {1, 1, 1, 0.5f}},
        {"stretched (never split)", {10, 8, 24, 20}, nullptr, Color::white()},
    };
    for (const Case& c : cases) {
        const auto whole = drawn(*picture, {}, c.where, c.clip, c.color);
        const auto split = drawn(*picture, opaque, c.where, c.clip, c.color);
        ASSERT_EQ(whole.size(), split.size());
        int differing = 0;
        // Whole 32-bit values are compared without tolerance, and each differing pixel adds one.
        for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != split[i];
        EXPECT_EQ(differing, 0) << c.name;
    }
}

}  // namespace
}  // namespace engine::sdl
