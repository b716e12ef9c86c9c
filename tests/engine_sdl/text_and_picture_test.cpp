/*
 * These tests render labels and pictures through SDL and judge the results by their pixels, sizes
 * and blend modes. Text goes from a located font face through the rasterizer to surfaces the test
 * frees; pictures go from SVG files through a cache to textures, which some tests draw onto an
 * offscreen canvas and read back. The small helpers reduce a surface to a count, a peak alpha or a
 * colour match, so the checks tolerate antialiasing. The runtime is created first in every test,
 * and being a local it is also destroyed last, after the canvas and caches that use SDL.
 */
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/sdl/FontLocator.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/QuadPainter.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/TextRasterizer.h"

namespace engine::sdl {
namespace {

/// Pixels of a surface whose alpha is above a half.
int inkedPixels(SDL_Surface* s) {
    // Counting pixels above alpha 128 leaves out the faint antialiased edge, so a blank or nearly
    // transparent surface scores close to zero. The surface must use four bytes per pixel, because
    // the loop steps by x * 4.
    int count = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are found through the pitch, since a row can be longer in memory than w * 4
            // bytes.
            Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
            count += a > 128;
        }
    SDL_UnlockSurface(s);
    return count;
}

TEST(TextRasterizer, RendersEnglishAndChineseWithTheSystemFont) {
    // The runtime must exist before any font is opened and must outlive the rasterizer;
    // declaration order gives both.
    SdlRuntime runtime{{}};
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    auto face = locateUiFont();
    ASSERT_TRUE(face) << "no font covering Chinese; install fonts-noto-cjk";
    TextRasterizer text(*face);
    for (const char* line : {"Orchard Isles 123", "果园群岛 金币"}) {
        SDL_Surface* s = text.render(line, 32);
        ASSERT_NE(s, nullptr) << line;
        EXPECT_GT(s->w, 32);
        // A surface of the right size could still be empty, so the ink count shows that glyphs
        // were really drawn. It does not prove they are the right glyphs.
        EXPECT_GT(inkedPixels(s), 50) << line;
        SDL_FreeSurface(s);
    }
    int w = 0, h = 0;
    ASSERT_TRUE(text.measure("金币", 40, w, h));
    // Two full-width characters at size 40 should advance about 2 * 40 = 80 pixels; the margin of
    // 12 allows for differences between system fonts.
    EXPECT_NEAR(w, 80, 12);
    // Empty text yields no surface, so callers must expect a null result.
    EXPECT_EQ(text.render("", 32), nullptr);
}

/// The highest alpha and whether any pixel has the given colour (loosely).
std::pair<int, bool> alphaAndColour(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) {
    // The peak alpha is taken over all pixels, while the colour match looks only at nearly opaque
    // ones. Antialiased edge pixels therefore cannot count as a match.
    int top = 0;
    bool found = false;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
            Uint8 pr, pg, pb, pa;
            SDL_GetRGBA(v, s->format, &pr, &pg, &pb, &pa);
            top = std::max(top, int(pa));
            // The differences are computed as int, so a darker pixel gives a negative value rather
            // than wrapping. For a wanted red of 255, a pixel red of 216 passes (39) and 215 does
            // not (40).
            if (pa > 200 && std::abs(pr - r) < 40 && std::abs(pg - g) < 40 && std::abs(pb - b) < 40)
                found = true;
        }
    SDL_UnlockSurface(s);
    return {top, found};
}

TEST(TextRasterizer, BakesColourOutlineAndFade) {
    SdlRuntime runtime{{}};
    auto face = locateUiFont();
    // A missing font skips this test instead of failing it; the first rasterizer test is the one
    // that insists on a font.
    if (!face) GTEST_SKIP() << "no font covering Chinese on this machine";
    TextRasterizer text(*face);
    // Colours are packed as red, green, blue, alpha from the high byte down, so 0xff0000ff is
    // opaque red. The last two arguments are the outline colour and its width, both off here.
    SDL_Surface* plain = text.renderColoured("+120", 40, 0xff0000ffu, 0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(alphaAndColour(plain, 255, 0, 0).second) << "red fill";

    SDL_Surface* ringed = text.renderColoured("+120", 40, 0xffffffffu, 0x000000ffu, 3);
    ASSERT_NE(ringed, nullptr);
    // A ring of 3 pixels adds 3 on the left and 3 on the right, hence 6. The plain surface has to
    // stay alive until this comparison.
    EXPECT_EQ(ringed->w, plain->w + 6) << "the outline grows the label on both sides";
    EXPECT_TRUE(alphaAndColour(ringed, 0, 0, 0).second) << "black ring";
    EXPECT_TRUE(alphaAndColour(ringed, 255, 255, 255).second) << "white fill";

    SDL_Surface* faded = text.renderColoured("+120", 40, 0xffffff80u, 0, 0);
    ASSERT_NE(faded, nullptr);
    // The low byte 0x80 is 128, which becomes the peak alpha. Only the first half of the pair is
    // used, because the colour match needs alpha above 200 and could not succeed here.
    EXPECT_NEAR(alphaAndColour(faded, 255, 255, 255).first, 128, 8) << "half faded";
    for (SDL_Surface* s : {plain, ringed, faded}) SDL_FreeSurface(s);
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    // Two null surfaces count as different, so a label that failed to render on both sides cannot
    // pass as a match.
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    // Rows are compared one at a time over w * 4 bytes, because the two surfaces may have
    // different pitches and the padding after a row has no defined content.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Whatever order sizes are asked in, each label comes out as from a
// face opened at that very size.
TEST(TextRasterizer, EverySizeMatchesAFaceOpenedAtThatSize) {
    SdlRuntime runtime{{}};
    auto face = locateUiFont();
    if (!face) GTEST_SKIP() << "no font covering Chinese on this machine";
    TextRasterizer text(*face);
    struct Case {
        int size;
        bool bold;
        int outline;
    };
    // The order is the point of the table: sizes jump up and down, 40 comes back with an outline,
    // and bold and outlined cases are followed by plain ones. A size, style or outline left over
    // from an earlier case would show up as a difference. Sizes 2 and 900 lie outside the accepted
    // range.
    const Case cases[] = {{40, false, 0}, {12, true, 0}, {40, false, 3},  {64, false, 0},
                          {12, false, 2}, {2, false, 0}, {900, false, 0}, {27, true, 0}};
    const std::string label = "Coins 1,234 金币";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The rasterizer is expected to limit sizes to 4..512, so 2 is compared with a face opened
        // at 4 and 900 with one opened at 512.
        const int expectedSize = std::clamp(c.size, 4, 512);
        // The index matters because one font file can hold several faces.
        TTF_Font* own = TTF_OpenFontIndex(face->file.c_str(), expectedSize, face->index);
        ASSERT_NE(own, nullptr);
        int w = 0, h = 0, ownW = 0, ownH = 0;
        // Both measurements are made in the normal style, before bold is set on the reference
        // face, since bold can change the width.
        ASSERT_TRUE(text.measure(label, c.size, w, h));
        TTF_SizeUTF8(own, label.c_str(), &ownW, &ownH);
        EXPECT_EQ(w, ownW);
        EXPECT_EQ(h, ownH);

        SDL_Surface* made = c.outline
                                ? text.renderColoured(label, c.size, 0xffffffffu, 0x000000ffu, c.outline)
                                : text.render(label, c.size, 0, c.bold);
        TTF_SetFontStyle(own, c.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        SDL_Surface* expected = TTF_RenderUTF8_Blended(own, label.c_str(), {255, 255, 255, 255});
        // The reference for an outlined case holds just the ring, while the label under test has
        // the fill on top of it. Their pixels cannot match, so only the sizes are compared. The
        // plain reference is freed first, as the pointer is about to be reused.
        if (c.outline) {
            SDL_FreeSurface(expected);
            TTF_SetFontOutline(own, c.outline);
            expected = TTF_RenderUTF8_Blended(own, label.c_str(), {0, 0, 0, 255});
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->w, expected->w) << "ringed label as wide as the ring";
            EXPECT_EQ(made->h, expected->h);
        } else {
            EXPECT_TRUE(samePixels(made, expected)) << "glyphs differ";
        }
        SDL_FreeSurface(made);
        SDL_FreeSurface(expected);
        TTF_CloseFont(own);
    }
}

TEST(PictureCache, FullBleedPicturesAreCopiedWithoutBlendingAtAnyScale) {
    SdlRuntime runtime{{}};
    OffscreenCanvas canvas(64, 64);
    ASSERT_TRUE(canvas.ok());
    PictureCache cache(canvas.renderer());
    const std::string dir = ORCHARD_TEST_DATA_DIR "/engine_sdl/images/";
    // 529×941 is the sea tile in a window a little under half the design size: the scale is off the
    // pixel grid and antialiasing part-covers the outer pixels.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{529, 941}, std::pair{37, 53}}) {
        // The variable starts at the opposite of the expected mode, so a failed query cannot pass
        // by accident.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(cache.get(dir + "full_rect.svg", w, h).texture, &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_NONE) << w << "x" << h;
    }
    SDL_BlendMode circle = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(cache.get(dir + "red_circle.svg", 100, 100).texture, &circle);
    EXPECT_EQ(circle, SDL_BLENDMODE_BLEND) << "a shape with transparent corners still blends";
}

TEST(PictureCache, RasterisesSvgAtTheDrawnSizeAndBoundsNewSizesPerFrame) {
    SdlRuntime runtime{{}};
    OffscreenCanvas canvas(128, 128);
    ASSERT_TRUE(canvas.ok());
    // The cache borrows the canvas's renderer and is declared after the canvas, so it is gone
    // before the renderer is.
    PictureCache cache(canvas.renderer());
    const std::string file = ORCHARD_TEST_DATA_DIR "/engine_sdl/images/red_circle.svg";
    SDL_Texture* small = cache.get(file, 100, 100).texture;
    ASSERT_NE(small, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(small, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(cache.get(file, 100, 100).texture, small) << "the same size reuses the texture";
    // The source is a circle, yet the 300 by 60 request is met exactly: the cache follows the
    // requested box and does not keep the aspect ratio.
    SDL_Texture* stretched = cache.get(file, 300, 60).texture;
    SDL_QueryTexture(stretched, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 300) << "a stretched draw gets a texture of exactly its size";
    EXPECT_EQ(h, 60);
    EXPECT_FALSE(cache.get("/nonexistent.svg", 10, 10));

    // An animated size would rasterise every frame: past the budget the nearest size is reused.
    cache.beginFrame();
    // This spends the frame's whole allowance on new sizes, counting up from 200. Size 260 must
    // stay outside that run, otherwise the next request would be an ordinary hit.
    for (int i = 0; i < PictureCache::kNewSizesPerFrame; ++i) cache.get(file, 200 + i, 200 + i);
    const std::size_t made = cache.textureCount();
    // Over the budget the cache still returns a usable picture, but the texture count stays the
    // same.
    EXPECT_TRUE(cache.get(file, 260, 260));
    EXPECT_EQ(cache.textureCount(), made);
    cache.beginFrame();
    cache.get(file, 260, 260);
    EXPECT_EQ(cache.textureCount(), made + 1) << "the next frame makes the size";

    SDL_SetRenderDrawColor(&canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(&canvas.renderer());
    // The transform flips y and shifts it by 128, so y = 0 lands on row 128 and y = 128 on row 0.
    // The 100 pixel texture is stretched over the whole canvas.
    QuadPainter(canvas.renderer()).draw(small, {1, 0, 0, -1, 0, 128}, {0, 0, 128, 128}, Color::white());
    EXPECT_GT(canvas.pixel(64, 64).r, 0.9f) << "the circle's centre is red";
    EXPECT_LT(canvas.pixel(2, 2).r, 0.1f) << "the corner is outside the circle";
}

/// The colour a texture draws at a point of a black canvas.
Color drawnAt(OffscreenCanvas& canvas, SDL_Texture* texture, int x, int y) {
    // Clearing first keeps an earlier draw from showing through, so two results can be compared
    // directly.
    SDL_SetRenderDrawColor(&canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(&canvas.renderer());
    QuadPainter(canvas.renderer()).draw(texture, {1, 0, 0, -1, 0, 128}, {0, 0, 128, 128}, Color::white());
    return canvas.pixel(x, y);
}

TEST(PictureCache, KeepsRasterisedPicturesOnDiskForTheNextStart) {
    SdlRuntime runtime{{}};
    OffscreenCanvas canvas(128, 128);
    ASSERT_TRUE(canvas.ok());
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("orchard-picture-disk-" + std::to_string(::getpid()));
    auto disk = std::make_shared<const RasterDiskCache>(folder);
    const std::string file = ORCHARD_TEST_DATA_DIR "/engine_sdl/images/red_circle.svg";

    Color first, grey;
    float aspect = 0;
    {
        PictureCache cache(canvas.renderer());
        cache.setDiskCache(disk);
        // The canvas is 128 pixels wide and high, so the point (64, 64) is the middle of the
        // picture.
        first = drawnAt(canvas, cache.get(file, 128, 128).texture, 64, 64);
        grey = drawnAt(canvas, cache.get(file, 128, 128, true).texture, 64, 64);
        aspect = cache.aspect(file);
        // The plain and the flagged request have the same file and size but count as two pictures.
        // Asking for the aspect adds nothing to the count.
        EXPECT_EQ(cache.counts().rasterised, 2);
        EXPECT_EQ(cache.counts().fromDisk, 0);
    }
    {
        // The next start: the same pictures come from the disk and draw the same.
        PictureCache cache(canvas.renderer());
        // This cache starts with no textures and its counters at zero, so whatever it avoids
        // rasterising must have come from the folder.
        cache.setDiskCache(disk);
        EXPECT_EQ(drawnAt(canvas, cache.get(file, 128, 128).texture, 64, 64), first);
        EXPECT_EQ(drawnAt(canvas, cache.get(file, 128, 128, true).texture, 64, 64), grey);
        EXPECT_EQ(cache.aspect(file), aspect);
        EXPECT_EQ(cache.counts().rasterised, 0);
        EXPECT_EQ(cache.counts().fromDisk, 2);
        cache.get(file, 64, 64);
        EXPECT_EQ(cache.counts().rasterised, 1) << "a new size is rasterised";
    }
    // Damaged entries are rebuilt, and the picture still draws.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Truncating replaces the whole content of every entry, so no valid remainder is left to
        // read.
        std::ofstream out(entry.path(), std::ios::binary | std::ios::trunc);
        out << "not a picture";
    }
    {
        PictureCache cache(canvas.renderer());
        cache.setDiskCache(disk);
        EXPECT_EQ(drawnAt(canvas, cache.get(file, 128, 128).texture, 64, 64), first);
        EXPECT_EQ(cache.counts().rasterised, 1);
        // A damaged entry counts as a rasterised picture and not as a disk hit.
        EXPECT_EQ(cache.counts().fromDisk, 0);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::sdl
