/*
 * Paints plain or textured rectangles by the cheapest route that gives the right pixels. Whole,
 * unrotated ones go to blit, which fills them or copies the texture, one to one where it can;
 * partly filled or rotated ones, and those blit refuses, become a triangle fan built from
 * visiblePolygon. The static cover and bounds tell, without drawing, which pixels a draw leaves
 * opaque or may touch, so cover has to repeat the conditions and rounding of the drawing itself.
 */
#include "engine/sdl/QuadPainter.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/sdl/OpaqueArea.h"
#include "engine/sdl/SolidFill.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Takes u and v as fractions of the rect from its bottom left. Texture v runs downwards while
// local y runs up, hence 1 - v: the corner (0, 0) gets texture coordinate (0, 1).
QuadPainter::Corner cornerAt(const Rect& r, float u, float v) {
    return {{r.x + r.width * u, r.y + r.height * v}, {u, 1 - v}};
}

// Position and texture coordinate come from the same fractions, so a partial quad crops the
// picture instead of squeezing it.
std::vector<QuadPainter::Corner> quad(const Rect& r, float u0, float v0, float u1, float v1) {
    return {cornerAt(r, u0, v0), cornerAt(r, u1, v0), cornerAt(r, u1, v1), cornerAt(r, u0, v1)};
}

/// Where the ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the
/// unit square [0,1]², in normalised coordinates.
Vec2 exitPoint(float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // A ray almost parallel to a side gets a huge distance to it instead of a division by zero.
    const float tx = std::abs(dx) < 1e-6f ? 1e9f : 0.5f / std::abs(dx);
    const float ty = std::abs(dy) < 1e-6f ? 1e9f : 0.5f / std::abs(dy);
    // The nearer side is where the ray leaves. At 45° both distances are about 0.707, which gives
    // the corner (1, 1).
    const float t = std::min(tx, ty);
    return {0.5f + dx * t, 0.5f + dy * t};
}

// Returns the centre, then the points where the swept sector meets the outline. The amount must
// lie strictly between 0 and 1, as the sweep is divided by below. A quarter clockwise from the top
// runs from 90° to 0° past the corner at 45°, so the fan is the centre, (0.5, 1), (1, 1) and (1,
// 0.5).
std::vector<QuadPainter::Corner> radial(const Rect& r, const QuadFill& fill) {
    // Origins as the usual UI fill: bottom, right, top, left.
    static constexpr float kOriginAngle[] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = kOriginAngle[std::clamp(fill.origin, 0, 3)];
    const float sweep = 2 * kPi * fill.amount * (fill.clockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // Square corners sit at 45° + k·90°; include the ones crossed so the edges stay straight.
    for (int k = -8; k <= 8; ++k) {
        // The candidates run from -675° to 765°, enough for a sweep, which stays between -450° and
        // 540°.
        const float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
        const float rel = (corner - start) / sweep;
        if (rel > 0 && rel < 1) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    // The two ends stay put and the corners between them are sorted by their fraction of the
    // sweep, not by angle, since a clockwise sweep runs through falling angles.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });

    std::vector<QuadPainter::Corner> fan{cornerAt(r, 0.5f, 0.5f)};
    for (float a : angles) {
        Vec2 p = exitPoint(a);
        fan.push_back(cornerAt(r, p.x, p.y));
    }
    return fan;
}

}  // namespace

std::vector<QuadPainter::Corner> QuadPainter::visiblePolygon(const Rect& local, const QuadFill& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    // Without a fill method the amount is ignored, so amount 0 with Method::None still shows the
    // whole picture.
    if (fill.method != QuadFill::Method::None && amount <= 0) return {};
    switch (fill.method) {
        case QuadFill::Method::None:
            return quad(local, 0, 0, 1, 1);
        case QuadFill::Method::Horizontal:
            // Filling from the right at 0.25 keeps u from 0.75 to 1: the picture's right quarter,
            // in its usual place.
            return fill.origin == 1 ? quad(local, 1 - amount, 0, 1, 1) : quad(local, 0, 0, amount, 1);
        case QuadFill::Method::Vertical:
            return fill.origin == 1 ? quad(local, 0, 1 - amount, 1, 1) : quad(local, 0, 0, 1, amount);
        case QuadFill::Method::Radial360: {
            QuadFill clamped = fill;
            clamped.amount = amount;
            return amount >= 1 ? quad(local, 0, 0, 1, 1) : radial(local, clamped);
        }
    }
    return {};
}

namespace {

Uint8 channel(float c) {
    // Clamped before the cast, because converting an out-of-range float is undefined; adding 0.5
    // rounds, so 0.5 becomes 128.
    return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Half turns and mirrored scales pass too, since they just change the signs of a and d.
bool axisAligned(const Affine2& m) {
    return std::abs(m.b) < 1e-4f && std::abs(m.c) < 1e-4f;
}

}  // namespace

// Two opposite corners are enough because callers have checked that the transform is axis-aligned.
// Edges at 10.4 and 20.6 become 10 and 21, and a neighbour starting at 20.6 also starts at 21.
SDL_FRect QuadPainter::snapped(const Affine2& toScreen, const Rect& local) {
    const Vec2 p0 = toScreen.apply({local.x, local.y});
    const Vec2 p1 = toScreen.apply({local.x + local.width, local.y + local.height});
    // Edges rounded one by one, so pictures laid edge to edge (the sea tiles) share their pixel
    // edge at any scale instead of leaving a hairline gap.
    const float left = std::round(std::min(p0.x, p1.x)), right = std::round(std::max(p0.x, p1.x));
    const float top = std::round(std::min(p0.y, p1.y)), bottom = std::round(std::max(p0.y, p1.y));
    return {left, top, right - left, bottom - top};
}

SDL_Rect QuadPainter::bounds(const Affine2& toScreen, const Rect& local) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 corner :
         {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
          Vec2{local.x + local.width, local.y + local.height}}) {
        const Vec2 p = toScreen.apply(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Rounded outwards: a triangle's edge pixel or a copy's rounded edge stays inside.
    const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect QuadPainter::cover(SDL_Texture* texture, const Affine2& toScreen, const Rect& local, Color color,
                            const QuadFill& fill, const SDL_Rect& opaque) {
    const bool whole = fill.method == QuadFill::Method::None || fill.amount >= 1;
    // Alpha is compared as the byte that will be drawn, so 0.999 counts as full while 0.99 (252)
    // does not.
    if (channel(color.a) != 255 || !whole || !axisAligned(toScreen)) return {};
    const SDL_FRect at = snapped(toScreen, local);
    const SDL_Rect dst{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w),
                       static_cast<int>(at.h)};
    if (!texture) return dst;
    int width = 0, height = 0;
    if (opaque.w <= 0 || opaque.h <= 0 || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
        return {};
    if (toScreen.a < 0 || toScreen.d > 0) return {};  // flipped copies take another path
    // Opaque all over: covers where it lands at any scale.
    if (opaque.x == 0 && opaque.y == 0 && opaque.w == width && opaque.h == height) return dst;
    // Once scaled, the edges of the opaque part need not fall on whole pixels, so no cover is
    // promised.
    if (dst.w != width || dst.h != height) return {};
    return {dst.x + opaque.x, dst.y + opaque.y, opaque.w, opaque.h};
}

bool QuadPainter::copyOneToOne(SDL_Texture* texture, const SDL_FRect& at, SDL_Color tint,
                               const SDL_Rect& opaque, const SDL_Rect& hidden) {
    int width = 0, height = 0;
    SDL_BlendMode own = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
        SDL_GetTextureBlendMode(texture, &own) != 0)
        return false;
    if (static_cast<float>(width) != at.w || static_cast<float>(height) != at.h) return false;
    // Copying without blending ignores what lies below, so it suits just a full-alpha tint, and
    // the texture must use plain blending because that mode is put back afterwards. An opaque part
    // reaching outside the texture turns the split off.
    const bool split = tint.a == 255 && own == SDL_BLENDMODE_BLEND && opaque.w > 0 && opaque.h > 0 &&
                       opaque.x >= 0 && opaque.y >= 0 && opaque.x + opaque.w <= width &&
                       opaque.y + opaque.h <= height;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // `part` in the texture's pixels, less what later draws hide.
    auto copy = [&](const SDL_Rect& part) {
        const SDL_Rect onScreen{x + part.x, y + part.y, part.w, part.h};
        SDL_Rect pieces[4];
        // Cut in screen pixels, as `hidden` is given in them, then shifted back for the source:
        // with the texture at x 100, a piece starting at 130 reads from column 30.
        const int count = subtractRect(onScreen, hidden, pieces);
        for (int i = 0; i < count; ++i) {
            const SDL_Rect from{pieces[i].x - x, pieces[i].y - y, pieces[i].w, pieces[i].h};
            const SDL_FRect to{static_cast<float>(pieces[i].x), static_cast<float>(pieces[i].y),
                               static_cast<float>(pieces[i].w), static_cast<float>(pieces[i].h)};
            SDL_RenderCopyF(&renderer_, texture, &from, &to);
        }
    };
    if (!split) {
        copy({0, 0, width, height});
        return true;
    }
    const OpaqueSplit parts = splitAroundOpaque(width, height, opaque);
    // The blend mode is taken with each copy, so switching it between copies is safe.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    copy(parts.inner);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < parts.stripCount; ++i) copy(parts.strips[i]);
    return true;
}

// True means the rectangle is dealt with, even if `hidden` covers it entirely; false sends draw on
// to triangles.
bool QuadPainter::blit(SDL_Texture* texture, const Affine2& toScreen, const Rect& local, SDL_Color tint,
                       const SDL_Rect& opaque, const SDL_Rect& hidden) {
    const SDL_FRect dst = snapped(toScreen, local);
    if (!texture) {
        const SDL_Rect area{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                            static_cast<int>(dst.h)};
        SDL_Rect pieces[4];
        const int count = subtractRect(area, hidden, pieces);
        for (int i = 0; i < count; ++i) {
            const SDL_FRect piece{static_cast<float>(pieces[i].x), static_cast<float>(pieces[i].y),
                                  static_cast<float>(pieces[i].w), static_cast<float>(pieces[i].h)};
            if (fillTarget(piece, tint)) continue;
            SDL_SetRenderDrawColor(&renderer_, tint.r, tint.g, tint.b, tint.a);
            if (SDL_RenderFillRectF(&renderer_, &piece) != 0) return false;
        }
        return true;
    }
    // Modulation stays on the texture, which later draws may share, so it is put back to 255
    // before returning.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // Local y points up and the screen's down: a mirrored axis shows as a flip.
    int flip = SDL_FLIP_NONE;
    if (toScreen.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (toScreen.d > 0) flip |= SDL_FLIP_VERTICAL;
    // The one-to-one copy knows no flips. The copies it falls back to ignore `hidden`, which costs
    // time but not correctness, as later draws cover that part.
    bool ok = flip == SDL_FLIP_NONE && copyOneToOne(texture, dst, tint, opaque, hidden);
    if (!ok)
        ok = flip == SDL_FLIP_NONE ? SDL_RenderCopyF(&renderer_, texture, nullptr, &dst) == 0
                                   : SDL_RenderCopyExF(&renderer_, texture, nullptr, &dst, 0, nullptr,
                                                       static_cast<SDL_RendererFlip>(flip)) == 0;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return ok;
}

bool QuadPainter::fillTarget(const SDL_FRect& pixels, SDL_Color tint) {
    if (!target_) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // The direct fill stands in for ordinary blending alone; under another mode the renderer has
    // to do it.
    if (SDL_GetRenderDrawBlendMode(&renderer_, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(&renderer_, &viewport);
    // Renderer coordinates start at the viewport's corner and surface pixels at the surface's, so
    // the viewport offset is added here and to the clip below.
    SDL_Rect area{viewport.x + static_cast<int>(pixels.x), viewport.y + static_cast<int>(pixels.y),
                  static_cast<int>(pixels.w), static_cast<int>(pixels.h)};
    SDL_Rect bounds = viewport;
    // Asked first because SDL reports an empty clip rect while clipping is off, which would cut
    // everything away.
    if (SDL_RenderIsClipEnabled(&renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(&renderer_, &clip);
        clip.x += viewport.x;
        clip.y += viewport.y;
        // Nothing left to paint counts as done; false would make blit fill the piece through the
        // renderer.
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
    }
    if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
    // What the renderer queued so far lands first, so the fill goes over it in draw order.
    SDL_RenderFlush(&renderer_);
    return blendFill(*target_, area, tint);
}

void QuadPainter::draw(SDL_Texture* texture, const Affine2& localToScreen, const Rect& local, Color color,
                       const QuadFill& fill, const SDL_Rect& opaque, const SDL_Rect& hidden) {
    if (color.a <= 0) return;
    const SDL_Color tint{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // Whole, unrotated pictures take the renderer's copy path, which is far cheaper than
    // triangles on the software renderer; fills and rotations need geometry.
    const bool whole = fill.method == QuadFill::Method::None || fill.amount >= 1;
    // blit stands last in the test because it draws; when it returns false, the same rectangle is
    // drawn below as triangles.
    if (whole && axisAligned(localToScreen) && blit(texture, localToScreen, local, tint, opaque, hidden))
        return;
    const auto polygon = visiblePolygon(local, fill);
    if (polygon.size() < 3) return;

    vertices_.clear();
    indices_.clear();
    for (const Corner& c : polygon) {
        const Vec2 p = localToScreen.apply(c.pos);
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, tint, {c.uv.x, c.uv.y}});
    }
    // Quads and fans alike are fans around the first corner.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    // A quad's four corners give the triangles 0 1 2 and 0 2 3. `hidden` is not cut out on this
    // path.
    SDL_RenderGeometry(&renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace engine::sdl
