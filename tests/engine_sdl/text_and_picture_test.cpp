#include <gtest/gtest.h>

#include <SDL2/SDL.h>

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
    int count = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
            count += a > 128;
        }
    SDL_UnlockSurface(s);
    return count;
}

TEST(TextRasterizer, RendersEnglishAndChineseWithTheSystemFont) {
    SdlRuntime runtime{{}};
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    auto face = locateUiFont();
    ASSERT_TRUE(face) << "no font covering Chinese; install fonts-noto-cjk";
    TextRasterizer text(*face);
    for (const char* line : {"Orchard Isles 123", "果园群岛 金币"}) {
        SDL_Surface* s = text.render(line, 32);
        ASSERT_NE(s, nullptr) << line;
        EXPECT_GT(s->w, 32);
        EXPECT_GT(inkedPixels(s), 50) << line;
        SDL_FreeSurface(s);
    }
    int w = 0, h = 0;
    ASSERT_TRUE(text.measure("金币", 40, w, h));
    EXPECT_NEAR(w, 80, 12);
    EXPECT_EQ(text.render("", 32), nullptr);
}

TEST(PictureCache, RasterisesSvgAtTheDrawnSizeAndBoundsNewSizesPerFrame) {
    SdlRuntime runtime{{}};
    OffscreenCanvas canvas(128, 128);
    ASSERT_TRUE(canvas.ok());
    PictureCache cache(canvas.renderer());
    const std::string file = ORCHARD_TEST_DATA_DIR "/engine_sdl/images/red_circle.svg";
    SDL_Texture* small = cache.get(file, 100, 100).texture;
    ASSERT_NE(small, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(small, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(cache.get(file, 100, 100).texture, small) << "the same size reuses the texture";
    SDL_Texture* stretched = cache.get(file, 300, 60).texture;
    SDL_QueryTexture(stretched, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 300) << "a stretched draw gets a texture of exactly its size";
    EXPECT_EQ(h, 60);
    EXPECT_FALSE(cache.get("/nonexistent.svg", 10, 10));

    // An animated size would rasterise every frame: past the budget the nearest size is reused.
    cache.beginFrame();
    for (int i = 0; i < PictureCache::kNewSizesPerFrame; ++i) cache.get(file, 200 + i, 200 + i);
    const std::size_t made = cache.textureCount();
    EXPECT_TRUE(cache.get(file, 260, 260));
    EXPECT_EQ(cache.textureCount(), made);
    cache.beginFrame();
    cache.get(file, 260, 260);
    EXPECT_EQ(cache.textureCount(), made + 1) << "the next frame makes the size";

    SDL_SetRenderDrawColor(&canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(&canvas.renderer());
    QuadPainter(canvas.renderer()).draw(small, {1, 0, 0, -1, 0, 128}, {0, 0, 128, 128}, Color::white());
    EXPECT_GT(canvas.pixel(64, 64).r, 0.9f) << "the circle's centre is red";
    EXPECT_LT(canvas.pixel(2, 2).r, 0.1f) << "the corner is outside the circle";
}

}  // namespace
}  // namespace engine::sdl
