#include "engine/sdl/SdlRuntime.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/platform/Log.h"

namespace engine::sdl {

namespace {

/// On X11 and Wayland desktops a display is announced in the environment; without one SDL would
/// probe its drivers noisily and settle on an invisible offscreen one.
bool displayAnnounced() {
#if defined(__linux__) || defined(__FreeBSD__)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

}  // namespace

SdlRuntime::SdlRuntime(Options options) {
    if (options.video && !displayAnnounced()) {
        error_ = "no display to open a window on";
        return;
    }
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (options.video) flags |= SDL_INIT_VIDEO;
    if (SDL_Init(flags) != 0) {
        error_ = std::string("cannot start SDL: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if (options.audio) {
        // The game still runs silently when there is no audio device.
        audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!audio_) Log::warning(std::string("no audio: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!image_) error_ = std::string("cannot start SDL_image: ") + IMG_GetError();
}

bool SdlRuntime::hasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    return name != "offscreen" && name != "dummy";
}

SdlRuntime::~SdlRuntime() {
    if (image_) IMG_Quit();
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_Quit();
}

}  // namespace engine::sdl
