#include "raster/glyph_blend.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

namespace {

#ifdef __SSE2__
// mix() on four pixels at once, each channel in a 16-bit lane; the top byte's weight is 0, which
// keeps the byte below.
void mix_four(pixel* out, std::uint32_t four_alphas, __m128i colour_lanes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep_top = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphas =
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four_alphas)), zero);
    const __m128i paired = _mm_unpacklo_epi16(alphas, alphas);
    const __m128i weights[] = {_mm_and_si128(_mm_unpacklo_epi32(paired, paired), keep_top),
                               _mm_and_si128(_mm_unpackhi_epi32(paired, paired), keep_top)};
    const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i below_lanes[] = {_mm_unpacklo_epi8(below, zero), _mm_unpackhi_epi8(below, zero)};
    __m128i mixed[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), weights[half]);
        // At most 255 * 255 + 127 per lane, so 16 bits hold every sum. Rounded to nearest,
        // v / 255 is (v + 127) / 255 rounded down, which for every 16-bit value is the high half
        // of its product with 0x8081 shifted right by 7: the same results as div255.
        const __m128i sum =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colour_lanes, weights[half]),
                                        _mm_mullo_epi16(below_lanes[half], rest)),
                          _mm_set1_epi16(127));
        mixed[half] = _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(-0x7F7F)), 7);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(mixed[0], mixed[1]));
}
#endif

// One row of the mask over count pixels from out.
void blend_row(pixel* out, const std::uint8_t* alpha, long long count, pixel colour) {
    long long done = 0;
#ifdef __SSE2__
    const __m128i colour_lanes =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128());
    for (; done + 4 <= count; done += 4) {
        std::uint32_t four_alphas;
        std::memcpy(&four_alphas, alpha + done, sizeof four_alphas);
        // Glyph masks are mostly empty around the strokes.
        if (four_alphas != 0) mix_four(out + done, four_alphas, colour_lanes);
    }
#endif
    for (; done < count; ++done) out[done] = mix(out[done], colour, alpha[done]);
}

} // namespace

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
        blend_row(target.pixels + row * target.stride + left, alpha, right - left, colour);
    }
}

} // namespace vuro::raster
