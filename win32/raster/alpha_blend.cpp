#include "raster/alpha_blend.h"

#include <vector>

namespace vuro::raster {

namespace {

// v * a / 255 rounded to the nearest integer (255 is odd: there are no halves).
constexpr std::uint32_t scaled(std::uint32_t v, std::uint32_t a) {
    return (v * a + 127) / 255;
}

// With a constant alpha only: each channel, alpha too, the mean of source and destination
// weighted by it.
constexpr std::uint32_t mixed(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a) + 127) / 255 << shift;
    return out;
}

// With the source's own alpha: the source scaled by the constant, plus the destination scaled by
// what the source's scaled alpha leaves. A channel that passes 255 is not cut back: its bits are
// or-ed into the next one up.
constexpr std::uint32_t over(std::uint32_t s, std::uint32_t d, std::uint32_t constant) {
    const std::uint32_t alpha = scaled(s >> 24, constant);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (scaled((s >> shift) & 0xFF, constant) + scaled((d >> shift) & 0xFF, 255 - alpha))
               << shift;
    return out;
}

// The source index of destination index i of n, for a source of m: enlarged, the source pixel
// under the destination pixel's centre, a centre on an edge taking the pixel before it; shrunk,
// the one that ends nearest the destination pixel's end.
int source_index(std::int64_t i, std::int64_t n, std::int64_t m) {
    if (n > m) return static_cast<int>(((2 * i + 1) * m - 1) / (2 * n));
    return static_cast<int>((2 * (i + 1) * m + n) / (2 * n) - 1);
}

} // namespace

void alpha_blend(surface_view destination, box part, surface_view source, const blend_geometry& g) {
    const box shown = intersect(intersect(part, g.to), destination.bounds());
    if (shown.empty()) return;
    const std::int64_t n_x = std::int64_t{g.to.right} - g.to.left;
    const std::int64_t n_y = std::int64_t{g.to.bottom} - g.to.top;
    const std::int64_t m_x = std::int64_t{g.from.right} - g.from.left;
    const std::int64_t m_y = std::int64_t{g.from.bottom} - g.from.top;
    std::vector<int> columns(static_cast<std::size_t>(shown.right - shown.left));
    for (int x = shown.left; x < shown.right; ++x)
        columns[static_cast<std::size_t>(x - shown.left)] =
            g.from.left + source_index(x - std::int64_t{g.to.left}, n_x, m_x);
    for (int y = shown.top; y < shown.bottom; ++y) {
        pixel* out = destination.row(y);
        const pixel* in =
            source.row(g.from.top + source_index(y - std::int64_t{g.to.top}, n_y, m_y));
        for (int x = shown.left; x < shown.right; ++x) {
            const std::uint32_t s = in[columns[static_cast<std::size_t>(x - shown.left)]];
            out[x] = g.source_alpha ? over(s, out[x], g.constant_alpha)
                                    : mixed(s, out[x], g.constant_alpha);
        }
    }
}

} // namespace vuro::raster
