#include "raster/glyph_blend.h"

#include <algorithm>

namespace vuro::raster {

namespace {

constexpr pixel red_blue = 0x00FF00FF;
constexpr pixel green = 0x0000FF00;

// Per 16-bit lane: round(v / 255) for v + 128 in the lane, v in [0, 255 * 255], without a
// division; `lanes` selects where the results go.
pixel div255(pixel v_plus_half, pixel lanes) {
    return ((v_plus_half + ((v_plus_half >> 8) & lanes)) >> 8) & lanes;
}

} // namespace

pixel mix(pixel below, pixel colour, std::uint8_t alpha) {
    if (alpha == 0) return below;
    if (alpha == 255) return (below & 0xFF000000u) | (colour & 0x00FFFFFFu);
    const pixel a = alpha;
    const pixel rest = 255 - a;
    // Red and blue side by side in one word, green in another, each lane 16 bits wide.
    pixel rb = (colour & red_blue) * a + (below & red_blue) * rest + 0x00800080u;
    pixel g = (colour & green) * a + (below & green) * rest + 0x00008000u;
    return (below & 0xFF000000u) | div255(rb, red_blue) | div255(g, green);
}

void blend_coverage(const surface_view& target, const box& clip, int x, int y,
                    const coverage_mask& mask, pixel colour) {
    // 64-bit edges: a mask near the int limits must not wrap around into view.
    long long left = std::max({0LL, (long long)clip.left, (long long)x});
    long long top = std::max({0LL, (long long)clip.top, (long long)y});
    long long right =
        std::min({(long long)target.width, (long long)clip.right, (long long)x + mask.width});
    long long bottom =
        std::min({(long long)target.height, (long long)clip.bottom, (long long)y + mask.height});
    for (long long row = top; row < bottom; ++row) {
        const std::uint8_t* alpha = mask.alpha + (row - y) * mask.stride + (left - x);
        pixel* out = target.pixels + row * target.stride + left;
        for (long long col = left; col < right; ++col, ++alpha, ++out) {
            *out = mix(*out, colour, *alpha);
        }
    }
}

} // namespace vuro::raster
