/*
 * Runs the game in a window: it starts SDL, the window, the font and the session, then loops over
 * events, a game step, drawing and presenting until the player quits. EventPump turns SDL events
 * into input for the session, and the loop feeds measured frame times to the game, the overlay and
 * the exit report. The order of the local objects matters, since later ones hold references to
 * earlier ones. Process-wide hooks set on the way in are cleared before the objects behind them
 * go.
 */
#include "app/display/WindowedRun.h"

#include <algorithm>
#include <cstdio>
#include <future>

#include <SDL2/SDL.h>

#include "app/StartFailure.h"
#include "app/display/FrameReport.h"
#include "app/display/PictureDiskCache.h"
#include "app/sound/GameClips.h"
#include "engine/core/FrameStats.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextInput.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/FrameStatsOverlay.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/sdl/Window.h"
#include "framework/SceneGameIndex.h"

namespace {

constexpr float kLongestFrame = 0.1f;       // a stall (a dragged window) must not fast-forward the game
constexpr double kFrameSeconds = 1.0 / 60;  // the frame rate the game asks for
constexpr double kOverlayRefresh = 0.25;    // seconds between new overlay figures, so they can be read

/// Clip names may come as resource paths ("sound/coinGet"); the synthesiser knows the last part.
engine::PcmClip clipByName(std::string_view name) {
    const auto slash = name.rfind('/');
    return GameClips::make(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Translates SDL events into pointer input, text input and pause calls. It holds references only,
// so the window, the session and the flag must outlive it; the flag is the caller's own variable,
// so F3 already counts for the frame about to be drawn.
class EventPump {
  public:
    EventPump(engine::sdl::Window& window, GameSession& session, bool& showFps)
        : window_(window), session_(session), showFps_(showFps) {}

    /// Handles every pending event; false once the player asked to quit.
    bool pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Leaves at once, so events queued behind the quit are not handled.
            if (e.type == SDL_QUIT) return false;
            handle(e);
        }
        return true;
    }

  private:
    using Vec2Pixels = engine::Vec2;

    // Built afresh for each event, because the window may have been resized since the last one.
    engine::ScreenSpace screen() const { return engine::ScreenSpace(window_.pixelSize()); }

    void pointer(engine::PointerInput::Kind kind, Vec2Pixels at, int id = 0) {
        // Kept for the wheel, whose handler takes its position from here.
        last_ = at;
        engine::PointerInput::Event event{kind, {at.x, at.y}, 0, id};
        session_.input().queueScreen(event, screen());
    }

    void handle(const SDL_Event& e) {
        using Kind = engine::PointerInput::Kind;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a made-up mouse event. Skipping those keeps one
                // touch from arriving twice, as a finger and as a mouse; the same test guards the
                // release and the motion below.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(Kind::Down, window_.toPixels({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(Kind::Up, window_.toPixels({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    pointer(Kind::Move, window_.toPixels({float(e.motion.x), float(e.motion.y)}));
                break;
            case SDL_MOUSEWHEEL: {
                engine::PointerInput::Event wheel{Kind::Wheel, {last_.x, last_.y}, e.wheel.preciseY, 0};
                session_.input().queueScreen(wheel, screen());
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const engine::Vec2 size = window_.pixelSize();
                // SDL gives finger positions as fractions of the window, so 0.5 on a window 1080
                // pixels wide becomes 540.
                const Vec2Pixels at{e.tfinger.x * size.x, e.tfinger.y * size.y};
                // Id 0 is the mouse's, so fingers are numbered from 1: finger 0 becomes 1, and
                // finger 9 becomes 1 + 9 % 8 = 2.
                const int id = 1 + static_cast<int>(e.tfinger.fingerId % 8);
                pointer(e.type == SDL_FINGERDOWN ? Kind::Down
                        : e.type == SDL_FINGERUP ? Kind::Up
                                                 : Kind::Move,
                        at, id);
                break;
            }
            case SDL_TEXTINPUT:
                // Characters come from this event as UTF-8, with keyboard layout and shift already
                // applied; key presses serve only for editing keys.
                engine::TextInput::deliver({engine::TextInput::Event::Kind::Text, e.text.text});
                break;
            case SDL_KEYDOWN:
                // Repeats are ignored, or holding F3 down would make the overlay flicker. The key
                // works while a text field is listening too.
                if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat)
                    showFps_ = !showFps_;
                else if (engine::TextInput::active())
                    editingKey(e.key.keysym.sym);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // There may be no game index at this moment, in which case there is nothing to
                // tell about the pause.
                if (auto* index = session_.gameIndex()) index->onApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (auto* index = session_.gameIndex()) index->onApplicationPause(false);
                break;
            case SDL_WINDOWEVENT:
                // Losing the focus on a desktop is treated like going to the background on a
                // phone.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    if (auto* index = session_.gameIndex()) index->onApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (auto* index = session_.gameIndex()) index->onApplicationPause(false);
                }
                break;
            default:
                break;
        }
    }

    /// The keys a text field reacts to besides the typed text.
    static void editingKey(SDL_Keycode key) {
        using Kind = engine::TextInput::Event::Kind;
        switch (key) {
            case SDLK_BACKSPACE:
                return engine::TextInput::deliver({Kind::Backspace, {}});
            case SDLK_TAB:
                return engine::TextInput::deliver({Kind::Tab, {}});
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                return engine::TextInput::deliver({Kind::Enter, {}});
            case SDLK_ESCAPE:
                return engine::TextInput::deliver({Kind::Escape, {}});
            // Other keys are dropped here; if they produce characters, those arrive as text input.
            default:
                return;
        }
    }

    engine::sdl::Window& window_;
    GameSession& session_;
    bool& showFps_;
    Vec2Pixels last_;
};

double secondsBetween(Uint64 from, Uint64 to) {
    // The counters are unsigned, so `from` must not be later than `to`, or the difference wraps to
    // a huge number.
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

/// Sleeps out the rest of a 60th of a second from `frameStart`.
void waitForNextFrame(Uint64 frameStart) {
    const double spent = secondsBetween(frameStart, SDL_GetPerformanceCounter());
    // A frame that used up its time does not sleep. The cast drops the fraction: after 10 ms of
    // work 6.67 ms remain, and the delay is 6 ms.
    if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
}

}  // namespace

int runWindowed(const GameSession::Options& baseOptions, const WindowedRunOptions& run) {
    // Taken before any other work, so that the first-frame time logged below covers the whole
    // start-up.
    const Uint64 launched = SDL_GetPerformanceCounter();
    // What needs no display runs on threads of its own while SDL reaches the display and opens the
    // window: finding the font and reading the configuration. Neither touches anything shared.
    auto font = std::async(std::launch::async, engine::sdl::locateUiFont);
    GameSession::Options options = baseOptions;
    // A configuration the caller already supplied is kept and not read again.
    if (!options.configuration)
        options.configuration = GameSession::configurationInBackground(options.assetDir);
    // Audio starts with the mixer, after the first frame, so a machine without a display stays quiet.
    engine::sdl::SdlRuntime runtime({.video = true});
    // SDL can also start on a driver that shows nothing, so a working runtime alone does not prove
    // there is a screen.
    if (!runtime.ok() || !engine::sdl::SdlRuntime::hasRealDisplay()) {
        const std::string why = runtime.ok() ? "no display to open a window on" : runtime.error();
        std::fprintf(stderr, "orchard: no display available (%s); run it with --headless\n", why.c_str());
        return 1;
    }
    engine::sdl::Window window;
    std::string error;
    if (!window.open("Orchard Isles", error)) {
        std::fprintf(stderr, "orchard: no display available (%s); run it with --headless\n", error.c_str());
        return 1;
    }
    std::unique_ptr<engine::sdl::TextRasterizer> text;
    // Waits here if the search is still running.
    if (auto face = font.get()) {
        text = std::make_unique<engine::sdl::TextRasterizer>(*face);
        // Installed before the session starts, so its first text layout already measures with the
        // real font. The measurer refers to `text`, so each exit from here on must uninstall it
        // first.
        engine::TextMeasurer::install(std::make_shared<engine::sdl::SdlTextMeasurer>(*text));
    } else {
        engine::Log::warning("no font covering Chinese was found; texts are not drawn");
    }
    // Sound is not heard before the first frame anyway: the device opens after it.
    engine::sdl::SdlAudio audio(clipByName, engine::sdl::SdlAudio::Open::Later);

    options.steppedClock = false;
    // The mixer is declared before the session and so is destroyed after it, which keeps this
    // pointer valid for the session's whole life.
    options.audio = &audio;
    GameSession session(options);
    if (!session.start(error)) {
        engine::TextMeasurer::install(nullptr);
        return reportStartFailure(session, error, options.assetDir.string());
    }
    // Without a font the text pointer is null, and the game runs without drawn texts.
    engine::sdl::SceneRenderer renderer(window.renderer(), session.resources(), text.get());
    renderer.setLetterbox(GameSession::kBackdrop);
    renderer.setPictureDiskCache(pictureDiskCache(true));
    // A copy, as the options are const and F3 changes the value during the run.
    bool showFps = run.showFps;
    EventPump events(window, session, showFps);
    engine::sdl::FrameStatsOverlay overlay(window.renderer(), text.get());
    engine::FrameStats frameStats;
    std::string overlayLine = frameStats.line();
    double sinceOverlayRefresh = 0;
    // SDL starts with text input on; the game turns it on only while a text field listens.
    engine::TextInput::setPlatformSwitch([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });

    // The software renderer does not wait for the display: frames are then paced here.
    const bool paced = window.vsync();
    Uint64 last = SDL_GetPerformanceCounter();
    long framesShown = 0;
    while (events.pump()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double frameTime = secondsBetween(last, now);
        // Only the game's step is capped: after a stall of half a second the game moves on by 0.1
        // s, while the statistics and the overlay timer get the full 0.5 s.
        const float dt = std::min(kLongestFrame, static_cast<float>(frameTime));
        last = now;
        // Each interval is the previous frame's; the very first frame carries the start-up.
        if (framesShown >= 2) frameStats.add(frameTime);
        session.step(dt);
        audio.update(dt);
        renderer.render(session.scene(), engine::ScreenSpace(window.pixelSize()));
        if (showFps) {
            sinceOverlayRefresh += frameTime;
            if (sinceOverlayRefresh >= kOverlayRefresh) {
                sinceOverlayRefresh = 0;
                overlayLine = frameStats.line();
            }
            // Drawn after the scene so that it lies on top, and before present so that it belongs
            // to the same frame.
            overlay.draw(overlayLine, static_cast<int>(window.pixelSize().y));
        }
        window.present();
        // Measured from the start of this frame, so the time spent on stepping and drawing is
        // taken off the sleep.
        if (!paced) waitForNextFrame(now);
        ++framesShown;
        if (framesShown == 1) {
            const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - launched) /
                              static_cast<double>(SDL_GetPerformanceFrequency());
            const auto& pictures = renderer.pictures().counts();
            engine::Log::info("first frame shown " + std::to_string(static_cast<int>(ms)) +
                              " ms after start (" + std::to_string(pictures.fromDisk) +
                              " pictures from the cache, " + std::to_string(pictures.rasterised) +
                              " rasterised)");
            // Opened after the first present, so starting the device does not delay the first
            // picture.
            audio.open();
        }
    }
    // Closing counts as a pause: the game gets the same call as when it loses the focus, and only
    // afterwards is unsaved progress reported.
    if (auto* index = session.gameIndex()) index->onApplicationPause(true);
    // Both hooks outlive this function, while the SDL runtime and the rasterizer they rely on end
    // with it.
    engine::TextInput::setPlatformSwitch(nullptr);
    engine::TextMeasurer::install(nullptr);
    if (run.reportJson && !writeFrameReport(frameStats, "window", *run.reportJson, error)) {
        std::fprintf(stderr, "orchard: %s\n", error.c_str());
        return 1;
    }
    return reportUnsavedProgress(session);
}
