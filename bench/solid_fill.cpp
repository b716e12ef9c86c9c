// What a full-screen translucent shade costs at 1080×1920 in the software renderer, drawn the
// three ways a panel's shade could be: the renderer's own blended fill, a tinted picture copied
// over the screen, and the engine's blended fill straight into the canvas (engine/sdl/SolidFill).
// Run with
//   bench_solid_fill --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SolidFill.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr SDL_Color kShade{0, 0, 0, 140};

void BM_RendererBlendedFill(benchmark::State& state) {
    engine::sdl::SdlRuntime runtime{{}};
    engine::sdl::OffscreenCanvas canvas{kWidth, kHeight};
    SDL_Renderer& r = canvas.renderer();
    const SDL_Rect all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(&r, kShade.r, kShade.g, kShade.b, kShade.a);
        SDL_RenderFillRect(&r, &all);
        SDL_RenderFlush(&r);
    }
}
BENCHMARK(BM_RendererBlendedFill)->Unit(benchmark::kMillisecond);

void BM_TintedPictureCopy(benchmark::State& state) {
    engine::sdl::SdlRuntime runtime{{}};
    engine::sdl::OffscreenCanvas canvas{kWidth, kHeight};
    SDL_Renderer& r = canvas.renderer();
    // The shade as it used to be: a white picture with its tint baked in, copied blended.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, kShade.r, kShade.g, kShade.b, kShade.a));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&r, white);
    SDL_FreeSurface(white);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(&r, texture, nullptr, nullptr);
        SDL_RenderFlush(&r);
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_TintedPictureCopy)->Unit(benchmark::kMillisecond);

void BM_EngineBlendFill(benchmark::State& state) {
    engine::sdl::SdlRuntime runtime{{}};
    engine::sdl::OffscreenCanvas canvas{kWidth, kHeight};
    const SDL_Rect all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        engine::sdl::blendFill(*canvas.surface(), all, kShade);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EngineBlendFill)->Unit(benchmark::kMillisecond);

}  // namespace
