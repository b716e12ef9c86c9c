#pragma once

#include <SDL2/SDL_rect.h>

struct SDL_Surface;

namespace engine::sdl {

/// The largest rectangle of a 32-bit picture whose pixels are all fully opaque, in the picture's
/// pixels; empty (all zero) when there is none or the surface has no alpha. A copy of that part
/// may overwrite what lies under it instead of blending, which the software renderer does several
/// times faster, with the same result.
SDL_Rect largestOpaqueRect(SDL_Surface& surface);

/// The pieces a picture of `width`×`height` is drawn in when `opaque` is its opaque inner part: the
/// inner part first, then the strips round it (top and bottom across the whole width, left and
/// right beside the inner part), leaving out empty ones. Together they cover the picture exactly
/// once.
struct OpaqueSplit {
    SDL_Rect inner{};
    SDL_Rect strips[4]{};
    int stripCount = 0;
};
OpaqueSplit splitAroundOpaque(int width, int height, const SDL_Rect& opaque);

/// `from` less `hole`, as at most four rectangles written to `out` (the bands above and below the
/// hole across the whole width, then the pieces left and right of it); returns how many. All of
/// `from` when they do not meet, nothing when the hole covers it.
int subtractRect(const SDL_Rect& from, const SDL_Rect& hole, SDL_Rect out[4]);

}  // namespace engine::sdl
