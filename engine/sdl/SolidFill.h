#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

struct SDL_Surface;

namespace engine::sdl {

/// Blends one colour over a rectangle of a 32-bit surface in place, as SDL's blend mode "blend"
/// does (dst = src·a + dst·(1 − a) on every channel, alpha included), two channels per
/// multiplication. The software renderer's own blended fill works pixel by pixel through the
/// format's masks and costs several milliseconds for a full-screen shade; this is one pass over
/// whole words. `area` is clipped to the surface. Returns false (drawing nothing) for surfaces
/// that are not 32 bits with 8-bit channels.
bool blendFill(SDL_Surface& target, const SDL_Rect& area, SDL_Color colour);

}  // namespace engine::sdl
