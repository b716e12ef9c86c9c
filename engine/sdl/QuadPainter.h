#pragma once

#include <vector>

#include <SDL2/SDL_render.h>

struct SDL_Surface;

#include "engine/core/Math.h"

namespace engine::sdl {

/// How much of a picture is shown, as UI images fill: from one edge, or swept round the centre.
struct QuadFill {
    enum class Method { None, Horizontal, Vertical, Radial360 };
    Method method = Method::None;
    float amount = 1;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    bool clockwise = true;
};

/// Draws textured or plain rectangles given in a node's local space (y up) through a transform
/// to screen pixels (y down). Everything goes through geometry so rotation, scale and fills
/// share one path.
class QuadPainter {
  public:
    explicit QuadPainter(SDL_Renderer& renderer) : renderer_(renderer) {}

    /// The surface a software renderer draws into, when known: plain coloured rectangles are
    /// then blended straight into its pixels (engine/sdl/SolidFill.h), far cheaper than the
    /// renderer's own blended fill. Null draws everything through the renderer.
    void setTarget(SDL_Surface* surface) { target_ = surface; }
    SDL_Surface* target() const { return target_; }

    /// `texture` may be null for a plain coloured rectangle. `opaque` is the texture's fully opaque
    /// part in its own pixels (PictureCache::Picture::opaque), or empty: when the texture lands one
    /// to one on the screen at full alpha, that part is copied without blending and only the strips
    /// round it blend, which gives the same pixels at a fraction of the cost. `hidden` (screen
    /// pixels) is a part that later draws cover with opaque pixels: plain rectangles and one-to-one
    /// copies leave it out.
    void draw(SDL_Texture* texture, const Affine2& localToScreen, const Rect& local, Color color,
              const QuadFill& fill = {}, const SDL_Rect& opaque = {}, const SDL_Rect& hidden = {});

    /// The screen pixels (before clipping) that draw() with the same arguments leaves fully
    /// opaque, whatever lay under them; empty when it cannot tell.
    static SDL_Rect cover(SDL_Texture* texture, const Affine2& localToScreen, const Rect& local, Color color,
                          const QuadFill& fill, const SDL_Rect& opaque);
    /// The screen pixels (before clipping) that draw() may touch.
    static SDL_Rect bounds(const Affine2& localToScreen, const Rect& local);

    /// The local-space polygon (with texture coordinates) that a fill leaves visible; a fan
    /// around the first point for radial fills, a quad otherwise. Empty when nothing shows.
    struct Corner {
        Vec2 pos;
        Vec2 uv;
    };
    static std::vector<Corner> visiblePolygon(const Rect& local, const QuadFill& fill);

  private:
    /// The screen rect a whole, unrotated picture is copied to.
    static SDL_FRect snapped(const Affine2& toScreen, const Rect& local);
    /// Draws the whole rect through the renderer's copy; false when the renderer refused.
    bool blit(SDL_Texture* texture, const Affine2& toScreen, const Rect& local, SDL_Color tint,
              const SDL_Rect& opaque, const SDL_Rect& hidden);
    /// Copies a texture one to one at `at` (false when it is not its size), less `hidden`; at full
    /// alpha its opaque part unblended and the rest blended.
    bool copyOneToOne(SDL_Texture* texture, const SDL_FRect& at, SDL_Color tint, const SDL_Rect& opaque,
                      const SDL_Rect& hidden);
    /// A plain rectangle in screen pixels blended into the target surface, inside the
    /// renderer's viewport and clip; false when there is no target to draw into.
    bool fillTarget(const SDL_FRect& pixels, SDL_Color tint);

    SDL_Renderer& renderer_;
    SDL_Surface* target_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::sdl
