#include "raster/glyph_blend.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VURO_BLEND_AVX2 1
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

// The first covered pixel of a row from x on; width when there is none. Glyph rows are mostly
// empty: eight pixels are looked at at once.
int next_covered(const std::uint8_t* alpha, int x, int width) {
    for (std::uint64_t eight = 0; x + 8 <= width; x += 8) {
        std::memcpy(&eight, alpha + x, sizeof eight);
        if (eight == 0) continue;
        if constexpr (std::endian::native == std::endian::little) {
            return x + std::countr_zero(eight) / 8;
        }
        break;
    }
    while (x < width && alpha[x] == 0) ++x;
    return x;
}

// Calls take(row, start, x) for each four of the mask in order: pixels start..start+3 of the row,
// with its weights from x on.
template <class Take>
void for_each_four(const coverage_mask& mask, int width, int height, Take take) {
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* alpha = mask.alpha + row * mask.stride;
        for (int x = next_covered(alpha, 0, width); x < width;) {
            const int start = width >= 4 ? std::min(x, width - 4) : x;
            take(row, start, x);
            x = next_covered(alpha, start + 4, width);
        }
    }
}

} // namespace

glyph_coverage::glyph_coverage(const coverage_mask& mask)
    : width_(std::max(mask.width, 0)), height_(std::max(mask.height, 0)) {
    // Counted first: memory that a growing vector would leave behind is memory to fault in.
    std::size_t count = 0;
    for_each_four(mask, width_, height_, [&](int, int, int) { ++count; });
    fours_.reserve(count);
    for_each_four(mask, width_, height_, [&](int row, int start, int x) {
        four& f = fours_.emplace_back(four{row, start, {}});
        // Pixels before x belong to the four before; those past the edge to no one.
        for (int i = x - start; i < std::min(4, width_ - start); ++i) {
            f.weights[i] = mask.alpha[row * mask.stride + start + i];
        }
    });
}

namespace {

using four = glyph_coverage::four;

// The fours of whole rows in view, (x, y) where the coverage's corner lies.
struct rows_in_view {
    pixel* pixels;
    std::ptrdiff_t stride;
    long long x;
    long long y;

    pixel* at(const four& f) const { return pixels + (y + f.row) * stride + x + f.x; }
};

#ifdef __SSE2__
using colour_lanes = __m128i; // the text colour's channels in 16-bit lanes, twice

colour_lanes lanes_of(pixel colour) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128());
}

// Each of four weights spread over its pixel's colour bytes, 0 over the top byte.
__m128i spread(std::uint32_t four_weights) {
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(four_weights));
    const __m128i doubled = _mm_unpacklo_epi8(bytes, bytes);
    return _mm_and_si128(_mm_unpacklo_epi16(doubled, doubled), _mm_set1_epi32(0x00FFFFFF));
}

// mix() on four pixels at once, each channel in a 16-bit lane.
void blend_four(pixel* out, const std::uint8_t* weights, colour_lanes colour) {
    const __m128i zero = _mm_setzero_si128();
    std::uint32_t four_weights;
    std::memcpy(&four_weights, weights, sizeof four_weights);
    const __m128i packed_weights = spread(four_weights);
    const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i weight[] = {_mm_unpacklo_epi8(packed_weights, zero),
                              _mm_unpackhi_epi8(packed_weights, zero)};
    const __m128i below_lanes[] = {_mm_unpacklo_epi8(below, zero), _mm_unpackhi_epi8(below, zero)};
    __m128i mixed[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), weight[half]);
        // At most 255 * 255 + 127 per lane, so 16 bits hold every sum. Rounded to nearest,
        // v / 255 is (v + 127) / 255 rounded down, which for every 16-bit value is the high half
        // of its product with 0x8081 shifted right by 7: the same results as div255.
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, weight[half]),
                                                        _mm_mullo_epi16(below_lanes[half], rest)),
                                          _mm_set1_epi16(127));
        mixed[half] = _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(-0x7F7F)), 7);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(mixed[0], mixed[1]));
}
#else
using colour_lanes = pixel;

colour_lanes lanes_of(pixel colour) {
    return colour;
}

void blend_four(pixel* out, const std::uint8_t* weights, colour_lanes colour) {
    for (int i = 0; i < 4; ++i) out[i] = mix(out[i], colour, weights[i]);
}
#endif

#ifdef VURO_BLEND_AVX2
// blend_four on two fours at once, each in one half of a 256-bit register.
[[gnu::target("avx2")]] const four* blend_pairs_avx2(rows_in_view rows, const four* f,
                                                     const four* end, pixel colour) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colour_lanes =
        _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
    for (; end - f >= 2; f += 2) {
        pixel* first = rows.at(f[0]);
        pixel* second = rows.at(f[1]);
        std::uint32_t two[2];
        std::memcpy(&two[0], f[0].weights, sizeof two[0]);
        std::memcpy(&two[1], f[1].weights, sizeof two[1]);
        // Each weight to a 32-bit lane, then over its lane's three low bytes.
        const __m256i weights = _mm256_shuffle_epi8(
            _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(
                static_cast<long long>(two[0] | static_cast<std::uint64_t>(two[1]) << 32))),
            _mm256_setr_epi8(0, 0, 0, -128, 4, 4, 4, -128, 8, 8, 8, -128, 12, 12, 12, -128, 0, 0, 0,
                             -128, 4, 4, 4, -128, 8, 8, 8, -128, 12, 12, 12, -128));
        const __m256i below = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(second),
                                                  reinterpret_cast<const __m128i*>(first));
        const __m256i weight[] = {_mm256_unpacklo_epi8(weights, zero),
                                  _mm256_unpackhi_epi8(weights, zero)};
        const __m256i below_lanes[] = {_mm256_unpacklo_epi8(below, zero),
                                       _mm256_unpackhi_epi8(below, zero)};
        __m256i mixed[2];
        for (int half = 0; half < 2; ++half) {
            const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), weight[half]);
            const __m256i sum =
                _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(colour_lanes, weight[half]),
                                                  _mm256_mullo_epi16(below_lanes[half], rest)),
                                 _mm256_set1_epi16(127));
            mixed[half] = _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(-0x7F7F)), 7);
        }
        const __m256i out = _mm256_packus_epi16(mixed[0], mixed[1]);
        // A four moved left shares pixels with the one before it, where its weights are 0 and it
        // holds what was there before: the first four's pixels are stored last.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(second), _mm256_extracti128_si256(out, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm256_castsi256_si128(out));
    }
    return f;
}

const bool has_avx2 = __builtin_cpu_supports("avx2");
#endif

void blend_rows(rows_in_view rows, const four* f, const four* end, pixel colour) {
#ifdef VURO_BLEND_AVX2
    if (has_avx2) f = blend_pairs_avx2(rows, f, end, colour);
#endif
    const colour_lanes lanes = lanes_of(colour);
    for (; f != end; ++f) blend_four(rows.at(*f), f->weights, lanes);
}

// Fours of which the clip may cut a part: pixels in [left, right) only.
void blend_cut(rows_in_view rows, const four* f, const four* end, long long left, long long right,
               pixel colour) {
    const colour_lanes lanes = lanes_of(colour);
    for (; f != end; ++f) {
        const long long start = rows.x + f->x;
        pixel* row = rows.pixels + (rows.y + f->row) * rows.stride;
        if (start >= left && start + 4 <= right) {
            blend_four(row + start, f->weights, lanes);
            continue;
        }
        for (long long at = std::max(start, left); at < std::min(start + 4, right); ++at) {
            row[at] = mix(row[at], colour, f->weights[at - start]);
        }
    }
}

} // namespace

void blend_coverage(const surface_view& target, const box& clip, int x, int y,
                    const glyph_coverage& coverage, pixel colour) {
    // 64-bit edges: a mask near the int limits must not wrap around into view.
    const long long left = std::max({0LL, (long long)clip.left, (long long)x});
    const long long top = std::max({0LL, (long long)clip.top, (long long)y});
    const long long right =
        std::min({(long long)target.width, (long long)clip.right, (long long)x + coverage.width()});
    const long long bottom = std::min(
        {(long long)target.height, (long long)clip.bottom, (long long)y + coverage.height()});
    if (left >= right || top >= bottom) return;

    const std::vector<four>& fours = coverage.fours();
    const four* first = std::partition_point(fours.data(), fours.data() + fours.size(),
                                             [&](const four& f) { return y + f.row < top; });
    const four* last = std::partition_point(first, fours.data() + fours.size(),
                                            [&](const four& f) { return y + f.row < bottom; });
    const rows_in_view rows{target.pixels, target.stride, x, y};
    if (x == left && x + coverage.width() == right && coverage.width() >= 4) {
        blend_rows(rows, first, last, colour);
    } else {
        blend_cut(rows, first, last, left, right, colour);
    }
}

} // namespace vuro::raster
