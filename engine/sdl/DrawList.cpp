#include "engine/sdl/DrawList.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine::sdl {

namespace {

constexpr int kCovers = 4;  // the largest covers seen so far are kept

long area(const SDL_Rect& r) {
    return r.w > 0 && r.h > 0 ? static_cast<long>(r.w) * r.h : 0;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect within(const SDL_Rect& r, const DrawList::Clip& clip) {
    const SDL_Rect c{clip.x, clip.y, clip.w, clip.h};
    SDL_Rect out{};
    if (!SDL_IntersectRect(&r, &c, &out)) return {};
    return out;
}

}  // namespace

void DrawList::add(Command& c, const SDL_Rect& touched, const SDL_Rect& cover) {
    c.box = within(touched, c.clip);
    if (area(c.box) == 0) return;
    c.cover = within(cover, c.clip);
    commands_.push_back(c);
}

void DrawList::quad(const Clip& clip, SDL_Texture* texture, const Affine2& toScreen, const Rect& local,
                    Color color, const QuadFill& fill, const SDL_Rect& opaque) {
    Command c;
    c.clip = clip;
    c.texture = texture;
    c.toScreen = toScreen;
    c.local = local;
    c.color = color;
    c.fill = fill;
    c.opaque = opaque;
    add(c, QuadPainter::bounds(toScreen, local),
        QuadPainter::cover(texture, toScreen, local, color, fill, opaque));
}

void DrawList::copies(const Clip& clip, SDL_Texture* texture, const Piece* pieces, int count,
                      const SDL_Rect& cover) {
    Command c;
    c.clip = clip;
    c.texture = texture;
    c.isQuad = false;
    c.pieceCount = std::min(count, kMaxPieces);
    SDL_Rect touched{};
    for (int i = 0; i < c.pieceCount; ++i) {
        c.pieces[i] = pieces[i];
        const SDL_FRect& t = pieces[i].to;
        const SDL_Rect r{static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.w),
                         static_cast<int>(t.h)};
        if (area(r) == 0) continue;
        if (area(touched) == 0)
            touched = r;
        else
            SDL_UnionRect(&touched, &r, &touched);
    }
    add(c, touched, cover);
}

void DrawList::hideCovered() {
    SDL_Rect covers[kCovers]{};
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        Command& c = *it;
        const SDL_Rect* best = nullptr;
        long bestArea = 0;
        for (const SDL_Rect& cover : covers) {
            if (area(cover) == 0) continue;
            if (contains(cover, c.box)) {
                c.skip = true;
                break;
            }
            SDL_Rect meet;
            if (SDL_IntersectRect(&cover, &c.box, &meet) && area(meet) > bestArea) {
                bestArea = area(meet);
                best = &cover;
            }
        }
        if (c.skip) continue;
        if (best) SDL_IntersectRect(best, &c.box, &c.hidden);
        if (area(c.cover) < kMinCoverPixels) continue;
        // Kept in place of the smallest cover, when larger.
        SDL_Rect* smallest = std::min_element(std::begin(covers), std::end(covers),
                                              [](auto& a, auto& b) { return area(a) < area(b); });
        if (area(c.cover) > area(*smallest)) *smallest = c.cover;
    }
}

void DrawList::setClip(const Clip& clip) {
    if (clip == current_) return;
    current_ = clip;
    const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(&renderer_, &r);
}

void DrawList::flush() {
    leftOut_ = 0;
    if (hiding_) hideCovered();
    current_ = {-1, -1, -1, -1};
    for (const Command& c : commands_) {
        if (c.skip) {
            ++leftOut_;
            continue;
        }
        setClip(c.clip);
        if (c.isQuad) {
            painter_.draw(c.texture, c.toScreen, c.local, c.color, c.fill, c.opaque, c.hidden);
            continue;
        }
        for (int i = 0; i < c.pieceCount; ++i) {
            const Piece& p = c.pieces[i];
            if (p.from.w <= 0 || p.from.h <= 0 || p.to.w <= 0 || p.to.h <= 0) continue;
            SDL_SetTextureBlendMode(c.texture, p.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(&renderer_, c.texture, &p.from, &p.to);
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    commands_.clear();
}

}  // namespace engine::sdl
