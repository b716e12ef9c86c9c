/*
 * Opens a resizable portrait window with an SDL renderer and converts between window and drawable
 * coordinates. open() must succeed before the renderer is used, since the other methods work on
 * the handles it stores.
 */
#include "engine/sdl/Window.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine::sdl {

namespace {

/// The largest 9:16 size that fits in most of the usable display area.
void fittedSize(int& width, int& height) {
    // These values stay in force when SDL cannot report the display's bounds.
    width = 540;
    height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    const int maxHeight = static_cast<int>(usable.h * 0.92);
    const int maxWidth = static_cast<int>(usable.w * 0.92);
    // The tighter of the two limits decides the height. A usable area of 1920x1040 gives limits of
    // 1766 and 956, so the window becomes 537x956.
    height = std::min(maxHeight, maxWidth * 16 / 9);
    width = height * 9 / 16;
}

}  // namespace

Window::~Window() {
    // The renderer belongs to the window, so it goes first. Either may be null if open() failed or
    // was not called.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::open(const std::string& title, std::string& error) {
    // Defaults only: the same variables set in the environment win.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    int width = 0, height = 0;
    fittedSize(width, height);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 270, 480);
    // SDL tries the driver named by the hint before matching flags, so the software driver can be
    // picked here despite the accelerated flag. The next line is the fallback if this request
    // fails.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::toPixels(Vec2 windowPoint) const {
    // Starting from 1 keeps the divisions below defined if SDL writes no size. With a 540x960
    // window and a 1080x1920 drawable, point (100, 200) maps to (200, 400).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 pixels = pixelSize();
    return {windowPoint.x * pixels.x / static_cast<float>(ww),
            windowPoint.y * pixels.y / static_cast<float>(wh)};
}

void Window::present() {
    SDL_RenderPresent(renderer_);
}

bool Window::vsync() const {
    SDL_RendererInfo info;
    // Reads what the renderer actually got, which may differ from the flags requested in open().
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace engine::sdl
