// What opening and closing a pop-up panel costs per frame, rendered at 1080×1920 offscreen over the
// late-game save: an idle frame, then the frames of one open-and-close round (made from its
// template, its 0.3 s open animation, the close animation, destroyed) of the heaviest panel that
// is shipped (the island overview first). "extra_ms" is the round's mean frame less the idle
// frame; "worst_extra_ms" the slowest frame of the round less it; "build_extra_ms",
// "animating_extra_ms" and "open_extra_ms" the mean extra of the frame that makes the panel, of the
// frames of its two animations and of the frames it stands open.
// Run with
//   bench_panel_open_close --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/core/ScreenSpace.h"
#include "engine/platform/Log.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/TextRasterizer.h"
#include "ui/BasePanel.h"
#include "ui/Panels.h"
#include "ui/island/Pre_IslandReview.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Heaviest first; the first one shipped is measured (the overview with every island's row expanded).
constexpr const char* kCandidates[] = {"Pre_IslandReview", "Pre_Task", "Pre_UserLevelUp",
                                       "Panel_Ad_SpeedUpAddPow"};

struct LateGame {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-bench-panel-" + std::to_string(::getpid()));
    engine::sdl::SdlRuntime runtime{{}};
    engine::sdl::OffscreenCanvas canvas{1080, 1920};
    std::unique_ptr<engine::sdl::TextRasterizer> text;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<engine::sdl::SceneRenderer> renderer;
    const engine::ScreenSpace screen{{1080, 1920}};
    std::string panel;

    LateGame() {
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
        for (int i = 0; i < 20 * 60; ++i) session->step(kDt);
        // Whatever the boot put up (the offline offer) goes first.
        while (engine::Node* layer = Panels::layer()) {
            engine::Node* open = nullptr;
            for (std::size_t i = 0; i < layer->childCount() && !open; ++i)
                if (layer->child(i)->activeSelf() && !layer->child(i)->isDestroying() &&
                    layer->child(i)->name() != Com_PanelLayer::kCatcherName)
                    open = layer->child(i);
            if (!open) break;
            open->destroy();
            session->step(kDt);
        }
        renderer = std::make_unique<engine::sdl::SceneRenderer>(canvas, session->resources(), text.get());
        for (const char* name : kCandidates) {
            panel = name;
            if (BasePanel* p = open()) {
                round(p);  // warms the picture and text caches for the panel
                break;
            }
            panel.clear();
        }
        if (panel.empty()) throw std::runtime_error("no panel template is shipped");
    }
    ~LateGame() {
        renderer.reset();
        session.reset();
        engine::TextMeasurer::install(nullptr);
        std::filesystem::remove_all(dir);
    }

    BasePanel* open() {
        BasePanel* p = Panels::open(panel);
        if (auto* review = dynamic_cast<Pre_IslandReview*>(p)) review->expandAll();
        return p;
    }

    void frame() {
        session->step(kDt);
        renderer->render(session->scene(), screen);
    }
    /// What a frame of the round was doing.
    enum class Phase { Build, Animating, Open };
    struct Frame {
        double seconds;
        Phase phase;
    };
    /// Frames until the panel is open, then until it is gone.
    std::vector<Frame> round(BasePanel* opened = nullptr) {
        using clock = std::chrono::steady_clock;
        std::vector<Frame> times;
        bool closing = false;
        auto timed = [&](auto&& body) {
            const auto t0 = clock::now();
            body();
            // Told after the frame: what it drew. Every frame after close() belongs to the close.
            const bool animating = closing || BasePanel::opening() || BasePanel::closing();
            const Phase phase = times.empty() ? Phase::Build : animating ? Phase::Animating : Phase::Open;
            times.push_back({std::chrono::duration<double>(clock::now() - t0).count(), phase});
        };
        BasePanel* p = opened;
        timed([&] {
            if (!p) p = open();
            frame();
        });
        engine::WeakRef<BasePanel> ref = p ? p->handleAs(p) : engine::WeakRef<BasePanel>{};
        for (int i = 0; i < 30; ++i) timed([&] { frame(); });
        if (auto* live = ref.get()) live->close();
        closing = true;
        for (int i = 0; i < 40 && ref; ++i) timed([&] { frame(); });
        return times;
    }
};

void BM_IdleFrame(benchmark::State& state) {
    LateGame game;
    game.frame();
    for (auto _ : state) game.frame();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

void BM_PanelOpenCloseRound(benchmark::State& state) {
    LateGame game;
    // The idle frame of the same game, measured alongside so both see the same machine load.
    double idle = 0;
    {
        using clock = std::chrono::steady_clock;
        constexpr int kIdleFrames = 60;
        const auto t0 = clock::now();
        for (int i = 0; i < kIdleFrames; ++i) game.frame();
        idle = std::chrono::duration<double>(clock::now() - t0).count() / kIdleFrames;
    }
    double sum = 0, worst = 0;
    std::size_t frames = 0;
    // By phase: the frame that makes the panel, the frames of its animations, the frames it stands open.
    double phaseSum[3] = {0, 0, 0};
    std::size_t phaseFrames[3] = {0, 0, 0};
    for (auto _ : state) {
        const auto times = game.round();
        for (const LateGame::Frame& f : times) {
            sum += f.seconds;
            worst = std::max(worst, f.seconds);
            phaseSum[static_cast<int>(f.phase)] += f.seconds;
            ++phaseFrames[static_cast<int>(f.phase)];
        }
        frames += times.size();
    }
    auto extraOf = [&](LateGame::Phase phase) {
        const auto i = static_cast<std::size_t>(phase);
        return phaseFrames[i] ? (phaseSum[i] / static_cast<double>(phaseFrames[i]) - idle) * 1000 : 0.0;
    };
    state.counters["idle_ms"] = idle * 1000;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["extra_ms"] = (sum / static_cast<double>(frames) - idle) * 1000;
    state.counters["worst_extra_ms"] = (worst - idle) * 1000;
    state.counters["build_extra_ms"] = extraOf(LateGame::Phase::Build);
    state.counters["animating_extra_ms"] = extraOf(LateGame::Phase::Animating);
    state.counters["open_extra_ms"] = extraOf(LateGame::Phase::Open);
    state.SetLabel(game.panel);
}
BENCHMARK(BM_PanelOpenCloseRound)->Unit(benchmark::kMillisecond);

}  // namespace
