#include "engine/sdl/SolidFill.h"

#include <algorithm>
#include <cstdint>

#include <SDL2/SDL_surface.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

constexpr std::uint32_t kEvenBytes = 0x00FF00FFu;

bool eightBitChannels(const SDL_PixelFormat& f) {
    if (f.BytesPerPixel != 4) return false;
    for (std::uint32_t mask : {f.Rmask, f.Gmask, f.Bmask})
        if (mask != 0xFFu << 0 && mask != 0xFFu << 8 && mask != 0xFFu << 16 && mask != 0xFFu << 24)
            return false;
    return true;
}

/// Two 16-bit lanes each holding a sum of at most 255·255, divided by 255 with rounding.
inline std::uint32_t divideLanesBy255(std::uint32_t sums) {
    const std::uint32_t t = sums + 0x00800080u;
    return ((t + ((t >> 8) & kEvenBytes)) >> 8) & kEvenBytes;
}

#if defined(__SSE2__)
/// Four pixels at a time, each byte in its own 16-bit lane: the same sums and rounding as the
/// two-lane words below, so both give the same pixels.
std::size_t blendFour(std::uint32_t* row, std::size_t count, std::uint32_t source, std::uint32_t weight,
                      std::uint32_t rest) {
    auto lane = [&](int byte) { return static_cast<short>(((source >> (8 * byte)) & 0xFFu) * weight); };
    const __m128i sourceLanes =
        _mm_set_epi16(lane(3), lane(2), lane(1), lane(0), lane(3), lane(2), lane(1), lane(0));
    const __m128i restLanes = _mm_set1_epi16(static_cast<short>(rest));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i zero = _mm_setzero_si128();
    auto mix = [&](__m128i d) {
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, restLanes), sourceLanes), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);  // sum / 255, rounded
    };
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + i);
        const __m128i d = _mm_loadu_si128(at);
        _mm_storeu_si128(at,
                         _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero)), mix(_mm_unpackhi_epi8(d, zero))));
    }
    return i;
}
#endif

}  // namespace

bool blendFill(SDL_Surface& target, const SDL_Rect& area, SDL_Color colour) {
    if (!target.format || !eightBitChannels(*target.format)) return false;
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, target.w), y1 = std::min(area.y + area.h, target.h);
    if (x0 >= x1 || y0 >= y1 || colour.a == 0) return true;

    // The source as a whole opaque pixel: with weight a, its alpha byte turns the destination's
    // alpha into a + dstA·(1 − a), as the renderer's blend mode does. A surface without alpha
    // keeps zero in the unused byte.
    const std::uint32_t source = SDL_MapRGBA(target.format, colour.r, colour.g, colour.b, 255);
    const std::uint32_t weight = colour.a, rest = 255u - colour.a;
    const std::uint32_t sourceEven = (source & kEvenBytes) * weight;
    const std::uint32_t sourceOdd = ((source >> 8) & kEvenBytes) * weight;

    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return false;
    auto* rows = static_cast<std::uint8_t*>(target.pixels);
    const auto count = static_cast<std::size_t>(x1 - x0);
    for (int y = y0; y < y1; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * target.pitch) + x0;
        if (colour.a == 255) {
            std::fill(row, row + count, source);
            continue;
        }
        std::size_t i = 0;
#if defined(__SSE2__)
        i = blendFour(row, count, source, weight, rest);
#endif
        for (; i < count; ++i) {
            const std::uint32_t d = row[i];
            const std::uint32_t even = divideLanesBy255(sourceEven + (d & kEvenBytes) * rest);
            const std::uint32_t odd = divideLanesBy255(sourceOdd + ((d >> 8) & kEvenBytes) * rest);
            row[i] = even | (odd << 8);
        }
    }
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    return true;
}

}  // namespace engine::sdl
