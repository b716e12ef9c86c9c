// One rendered frame of the busiest view at 1080×1920 with the offscreen renderer: the late-game
// save (every island open at its top levels, every boat out) after half a minute of play, the
// world scrolled to the stretch that draws the most pictures and texts (found by drawing it at
// evenly spaced scroll positions; the "scroll" counter says which, 0 the bottom and 1 the top).
// Run with
//   bench_render_frame --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/core/ScreenSpace.h"
#include "engine/platform/Log.h"
#include "engine/resources/RasterDiskCache.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/ScrollRect.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct BusyGame {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-bench-render-" + std::to_string(::getpid()));
    engine::sdl::SdlRuntime runtime{{}};
    engine::sdl::OffscreenCanvas canvas{1080, 1920};
    std::unique_ptr<engine::sdl::TextRasterizer> text;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<engine::sdl::SceneRenderer> renderer;

    BusyGame() {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        if (auto face = engine::sdl::locateUiFont()) {
            text = std::make_unique<engine::sdl::TextRasterizer>(*face);
            engine::TextMeasurer::install(std::make_shared<engine::sdl::SdlTextMeasurer>(*text));
        }
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        options.lateGame = true;
        session = std::make_unique<GameSession>(options);
        std::string error;
        if (!session->start(error)) throw std::runtime_error(error);
        for (int i = 0; i < 30 * 60; ++i) session->step(kDt);
        renderer =
            std::make_unique<engine::sdl::SceneRenderer>(canvas.renderer(), session->resources(), text.get());
        scrollToBusiestView();
    }

    /// Leaves the world at the scroll position, of evenly spaced ones, that draws the most.
    void scrollToBusiestView() {
        auto* scroll = session->scene().root().getComponentInChildren<engine::ScrollRect>();
        if (!scroll) throw std::runtime_error("the main scene has no scroll view");
        constexpr int kStops = 20;
        int most = -1;
        for (int stop = 0; stop <= kStops; ++stop) {
            float position = static_cast<float>(stop) / kStops;
            scroll->setNormalizedPosition(position);
            session->step(kDt);
            renderer->render(session->scene(), screen);
            int drawn = renderer->drawnImages() + renderer->drawnTexts();
            if (drawn > most) {
                most = drawn;
                busiestScroll = position;
            }
        }
        scroll->setNormalizedPosition(busiestScroll);
        session->step(kDt);
    }

    const engine::ScreenSpace screen{{1080, 1920}};
    float busiestScroll = 0;
    ~BusyGame() {
        renderer.reset();
        session.reset();
        engine::TextMeasurer::install(nullptr);
        std::filesystem::remove_all(dir);
    }
};

void BM_RenderBusiestFrame(benchmark::State& state) {
    BusyGame game;
    game.renderer->render(game.session->scene(), game.screen);  // warm the picture and text caches
    for (auto _ : state) {
        game.session->step(kDt);
        game.renderer->render(game.session->scene(), game.screen);
    }
    state.counters["images"] = game.renderer->drawnImages();
    state.counters["texts"] = game.renderer->drawnTexts();
    state.counters["scroll"] = game.busiestScroll;
}
BENCHMARK(BM_RenderBusiestFrame)->Unit(benchmark::kMillisecond);

/// A game started up to its first frame drawn, kept so that tearing it down can go untimed.
struct FirstFrame {
    // Members are destroyed bottom-up: the renderer and the session before SDL.
    std::unique_ptr<engine::sdl::SdlRuntime> runtime;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas;
    std::unique_ptr<engine::sdl::TextRasterizer> text;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<engine::sdl::SceneRenderer> renderer;
    std::string error;

    FirstFrame(const std::filesystem::path& dataDir, std::shared_ptr<const engine::RasterDiskCache> disk) {
        // As the window starts: the font and the configuration are looked for meanwhile.
        auto font = std::async(std::launch::async, engine::sdl::locateUiFont);
        GameSession::Options options;
        options.dataDir = dataDir;
        options.configuration = GameSession::configurationInBackground(options.assetDir);
        runtime = std::make_unique<engine::sdl::SdlRuntime>(engine::sdl::SdlRuntime::Options{});
        canvas = std::make_unique<engine::sdl::OffscreenCanvas>(1080, 1920);
        if (auto face = font.get()) text = std::make_unique<engine::sdl::TextRasterizer>(*face);
        session = std::make_unique<GameSession>(options);
        if (!session->start(error)) return;
        session->step(kDt);
        renderer = std::make_unique<engine::sdl::SceneRenderer>(canvas->renderer(), session->resources(),
                                                                text.get());
        renderer->setPictureDiskCache(std::move(disk));
        renderer->render(session->scene(), engine::ScreenSpace({1080, 1920}));
    }
};

/// From nothing to the first frame drawn: SDL, the font, configuration, save, scene, boot and one
/// render. Without a picture cache on disk (diskCache:0) the render rasterises every picture in
/// view; with one that an untimed earlier start filled (diskCache:1) it reads them back. Tearing
/// down is not timed.
void BM_StartToFirstFrame(benchmark::State& state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    const auto dir =
        std::filesystem::temp_directory_path() / ("orchard-bench-start-" + std::to_string(::getpid()));
    const bool diskCache = state.range(0) != 0;
    auto disk = diskCache ? std::make_shared<const engine::RasterDiskCache>(dir / "cache") : nullptr;
    if (diskCache) FirstFrame fill(dir, disk);
    engine::sdl::PictureCache::Counts counts;
    for (auto _ : state) {
        auto game = std::make_unique<FirstFrame>(dir, disk);
        state.PauseTiming();
        const bool ok = game->error.empty();
        if (ok)
            counts = game->renderer->pictures().counts();
        else
            state.SkipWithError(game->error.c_str());
        game.reset();
        state.ResumeTiming();
        if (!ok) break;
    }
    state.counters["fromDisk"] = counts.fromDisk;  // of the last start
    state.counters["rasterised"] = counts.rasterised;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgName("diskCache")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
