#include "engine/sdl/OpaqueArea.h"

#include <vector>

#include <SDL2/SDL_surface.h>

namespace engine::sdl {

namespace {

/// The largest rectangle under a skyline of column heights ending on row `bottom` (a stack of
/// rising heights), if larger than `best`.
void largestUnderSkyline(const std::vector<int>& heights, int width, int bottom, std::vector<int>& stack,
                         SDL_Rect& best, long& bestArea) {
    stack.clear();
    for (int x = 0; x <= width; ++x) {
        const int height = x < width ? heights[static_cast<std::size_t>(x)] : 0;
        while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= height) {
            const int top = heights[static_cast<std::size_t>(stack.back())];
            stack.pop_back();
            const int left = stack.empty() ? 0 : stack.back() + 1;
            const long area = static_cast<long>(top) * (x - left);
            if (area > bestArea) {
                bestArea = area;
                best = {left, bottom - top + 1, x - left, top};
            }
        }
        stack.push_back(x);
    }
}

}  // namespace

SDL_Rect largestOpaqueRect(SDL_Surface& surface) {
    const SDL_PixelFormat* format = surface.format;
    if (!format || format->BytesPerPixel != 4 || format->Amask == 0 || surface.w <= 0 || surface.h <= 0)
        return {};
    const Uint32 amask = format->Amask;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return {};
    const int w = surface.w, h = surface.h;
    const auto width = static_cast<std::size_t>(w);
    // Row by row, how many opaque pixels stand in an unbroken column ending on that row. The
    // largest rectangle is as low as it can go: its bottom row is the last one, or one under
    // which some column breaks off. Only those rows' skylines need searching, so a picture with
    // a solid body costs one pass over its pixels.
    std::vector<int> previous(width, 0), current(width, 0), stack;
    stack.reserve(width + 1);
    SDL_Rect best{};
    long bestArea = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
        int breaks = 0;
        for (std::size_t x = 0; x < width; ++x) {
            const bool opaque = (row[x] & amask) == amask;
            breaks |= static_cast<int>(!opaque && previous[x] > 0);
            current[x] = opaque ? previous[x] + 1 : 0;
        }
        if (breaks && y > 0) largestUnderSkyline(previous, w, y - 1, stack, best, bestArea);
        previous.swap(current);
    }
    largestUnderSkyline(previous, w, h - 1, stack, best, bestArea);
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return best;
}

OpaqueSplit splitAroundOpaque(int width, int height, const SDL_Rect& opaque) {
    OpaqueSplit split;
    split.inner = opaque;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) split.strips[split.stripCount++] = {x, y, w, h};
    };
    const int bottom = opaque.y + opaque.h, right = opaque.x + opaque.w;
    add(0, 0, width, opaque.y);
    add(0, bottom, width, height - bottom);
    add(0, opaque.y, opaque.x, opaque.h);
    add(right, opaque.y, width - right, opaque.h);
    return split;
}

int subtractRect(const SDL_Rect& from, const SDL_Rect& hole, SDL_Rect out[4]) {
    if (from.w <= 0 || from.h <= 0) return 0;
    SDL_Rect cut;
    if (hole.w <= 0 || hole.h <= 0 || !SDL_IntersectRect(&from, &hole, &cut)) {
        out[0] = from;
        return 1;
    }
    int count = 0;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) out[count++] = {x, y, w, h};
    };
    add(from.x, from.y, from.w, cut.y - from.y);
    add(from.x, cut.y + cut.h, from.w, from.y + from.h - (cut.y + cut.h));
    add(from.x, cut.y, cut.x - from.x, cut.h);
    add(cut.x + cut.w, cut.y, from.x + from.w - (cut.x + cut.w), cut.h);
    return count;
}

}  // namespace engine::sdl
