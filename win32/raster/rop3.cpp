/*
 * Combines rows of pattern, source and destination pixels under a raster operation chosen at run
 * time, and holds the simpler keyed, masked and monochrome copies. rop3_box clips to the surface,
 * then takes the cheapest way that fits: one fill when the result is a single colour, row moves
 * for 0xCC, otherwise a loop through a table of row functions, one per operation code. In that
 * loop the inputs are made ready first, the row is written in place, and pixels under undrawn
 * pattern cells are put back last. Strides count pixels, not bytes.
 */
#include "raster/rop3.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace vuro::raster {

namespace {

using row_function = void (*)(pixel* d, const pixel* s, const pixel* p, int count);

// One row under operation R, known when compiled: the compiler reduces the table to the few
// bitwise operations it stands for (S ^ D for 0x66), and the loop to vector instructions.
template <std::uint8_t R> void row_under(pixel* d, const pixel* s, const pixel* p, int count) {
    // What the operation ignores is a constant, so that its terms fold away and its row is not
    // read.
    constexpr bool uses_p = rop3_uses_pattern(R), uses_s = rop3_uses_source(R);
    for (int i = 0; i < count; ++i) d[i] = rop3(R, uses_p ? p[i] : 0, uses_s ? s[i] : 0, d[i]);
}

// The pack expands in order, so entry n holds the row function compiled for operation n.
template <std::size_t... R> constexpr auto row_functions(std::index_sequence<R...>) {
    return std::array<row_function, sizeof...(R)>{&row_under<static_cast<std::uint8_t>(R)>...};
}

// All 256 codes have an entry, so a std::uint8_t can index the table without a range check.
constexpr auto functions = row_functions(std::make_index_sequence<256>{});

// The remainder takes the sign of n, so a negative one is moved up by a period: wrap(-3, 8) gives
// 5. The period must be above zero. The 64-bit argument lets callers subtract an origin without
// overflow.
int wrap(std::int64_t n, int period) {
    const auto r = static_cast<int>(n % period);
    return r < 0 ? r + period : r;
}

// The pattern's colours along device row y, columns left .. left + count - 1.
void pattern_row(const pattern_tile& t, int y, int left, int count, pixel* out) {
    const pixel* cells =
        t.cells.data() + static_cast<std::size_t>(wrap(std::int64_t{y} - t.origin.y, t.height)) *
                             static_cast<std::size_t>(t.width);
    // Only the first column needs a division; later ones step and return to 0. With a width of 8,
    // origin 0 and left -3, the cells are 5, 6, 7, 0, 1.
    int x = wrap(std::int64_t{left} - t.origin.x, t.width);
    for (int i = 0; i < count; ++i) {
        out[i] = cells[x];
        if (++x == t.width) x = 0;
    }
}

// A single cell with a drawn mask does not count, since it may leave pixels alone and so needs the
// row loop.
bool solid(const pattern_tile* t) {
    return t && t->width == 1 && t->height == 1 && t->drawn.empty();
}

// Puts back the pixels of device row y under cells that are not drawn.
void restore_undrawn(const pattern_tile& t, int y, int left, int count, const pixel* before,
                     pixel* row) {
    // Row and first column are found as in pattern_row, so each flag belongs to the cell whose
    // colour was used. The mask must not be empty here; rop3_box makes sure of that through gaps.
    const std::uint8_t* drawn =
        t.drawn.data() + static_cast<std::size_t>(wrap(std::int64_t{y} - t.origin.y, t.height)) *
                             static_cast<std::size_t>(t.width);
    int x = wrap(std::int64_t{left} - t.origin.x, t.width);
    for (int i = 0; i < count; ++i) {
        if (!drawn[x]) row[i] = before[i];
        if (++x == t.width) x = 0;
    }
}

// The memory from the first to the last pixel of `height` rows of `width` pixels.
struct memory_span {
    std::uintptr_t from, to;
};
memory_span span_of(const pixel* first, std::ptrdiff_t stride, int width, int height) {
    // With a negative stride the last row lies lowest in memory, hence the min and max below. The
    // height must be at least 1.
    const pixel* last_row = first + std::ptrdiff_t(height - 1) * stride;
    const pixel* low = std::min(first, last_row);
    const pixel* high = std::max(first, last_row) + width;
    return {reinterpret_cast<std::uintptr_t>(low), reinterpret_cast<std::uintptr_t>(high)};
}

bool overlaps(surface_view destination, box area, const pixel* source, std::ptrdiff_t stride) {
    const int width = static_cast<int>(area.width()), height = static_cast<int>(area.height());
    const memory_span d =
        span_of(destination.row(area.top) + area.left, destination.stride, width, height);
    const memory_span s = span_of(source, stride, width, height);
    // The ranges are half-open, so blocks that merely touch do not overlap. Memory between the
    // rows counts too: two boxes side by side in one surface can be reported as overlapping, which
    // only costs a copy.
    return d.from < s.to && s.from < d.to;
}

} // namespace

void rop3_box(surface_view destination, box area, const pixel* source, std::ptrdiff_t source_stride,
              const pattern_tile* pattern, std::uint8_t rop) {
    area = intersect(area, destination.bounds());
    if (area.empty()) return;
    const int width = static_cast<int>(area.width());
    const int height = static_cast<int>(area.height());
    // An input that the operation needs but the caller did not give counts as zeros from here on,
    // instead of being dereferenced.
    const bool reads_source = rop3_uses_source(rop) && source;
    const bool reads_pattern = rop3_uses_pattern(rop) && pattern && !pattern->cells.empty();
    // Operations whose result is one colour for the whole box are fills.
    if (!reads_source && !rop3_uses_destination(rop) && (!reads_pattern || solid(pattern))) {
        // D does not affect the result, and S either does not or is absent and counts as 0, so
        // zeros stand in for both: 0xF0 gives the pattern colour, 0xFF gives 0xFFFFFF.
        const pixel p = reads_pattern ? pattern->cells[0] : 0;
        fill_rect(destination, area, area, rop3(rop, p, 0, 0));
        return;
    }
    if (rop == 0xCC && reads_source) {
        // Rows in the order that reads each source row before it is overwritten: backwards when
        // the destination lies further along the rows' direction than the source.
        const pixel* first = destination.row(area.top) + area.left;
        // With a positive stride, moving a box down one row puts source one stride before first,
        // so the last row is copied first. A negative stride turns the test round. Overlap within
        // a row is left to memmove.
        const bool upwards = (source < first) == (source_stride > 0);
        for (int i = 0; i < height; ++i) {
            const int r = upwards ? height - 1 - i : i;
            std::memmove(destination.row(area.top + r) + area.left, source + r * source_stride,
                         std::size_t(width) * sizeof(pixel));
        }
        return;
    }
    // A source that shares memory with the destination's rows is taken whole first.
    std::vector<pixel> source_copy;
    const pixel* source_rows = source;
    std::ptrdiff_t source_step = source_stride;
    if (reads_source && overlaps(destination, area, source, source_stride)) {
        source_copy.resize(std::size_t(width) * std::size_t(height));
        for (int r = 0; r < height; ++r)
            std::memcpy(source_copy.data() + std::size_t(r) * std::size_t(width),
                        source + r * source_stride, std::size_t(width) * sizeof(pixel));
        source_rows = source_copy.data();
        // The copy is packed, so its rows lie width pixels apart whatever the source's stride was.
        source_step = width;
    }
    std::vector<pixel> zeros;
    std::vector<pixel> pattern_pixels(std::size_t(width), 0);
    // The row function follows the operation code alone and may read s even when no source was
    // given, so it needs a full row of zeros.
    if (!reads_source) zeros.assign(std::size_t(width), 0);
    if (reads_pattern && solid(pattern))
        std::fill(pattern_pixels.begin(), pattern_pixels.end(), pattern->cells[0]);
    const row_function f = functions[rop];
    const bool gaps = reads_pattern && !pattern->drawn.empty();
    std::vector<pixel> before(gaps ? std::size_t(width) : 0);
    for (int r = 0; r < height; ++r) {
        const int y = area.top + r;
        if (reads_pattern && !solid(pattern))
            pattern_row(*pattern, y, area.left, width, pattern_pixels.data());
        const pixel* s = reads_source ? source_rows + r * source_step : zeros.data();
        pixel* row = destination.row(y) + area.left;
        // The row function overwrites the destination in place, so the old pixels must be saved
        // before it runs.
        if (gaps) std::memcpy(before.data(), row, std::size_t(width) * sizeof(pixel));
        f(row, s, pattern_pixels.data(), width);
        if (gaps) restore_undrawn(*pattern, y, area.left, width, before.data(), row);
    }
}

void copy_unless(surface_view destination, box area, const pixel* source,
                 std::ptrdiff_t source_stride, pixel key) {
    area = intersect(area, destination.bounds());
    const int width = static_cast<int>(area.width());
    for (int r = 0; r < area.height(); ++r) {
        const pixel* from = source + r * source_stride;
        pixel* to = destination.row(area.top + r) + area.left;
        // Only the low 24 bits are compared, so a key with a higher bit set matches nothing and
        // every pixel is copied.
        for (int x = 0; x < width; ++x)
            if ((from[x] & 0xFFFFFF) != key) to[x] = from[x] & 0xFFFFFF;
    }
}

void take_where_mask_is_black(surface_view destination, box area, const pixel* other,
                              std::ptrdiff_t other_stride, surface_view mask, point mask_at) {
    // An empty mask has no pixel to repeat and would make wrap divide by zero.
    if (mask.width <= 0 || mask.height <= 0) return;
    area = intersect(area, destination.bounds());
    for (int r = 0; r < area.height(); ++r) {
        const pixel* m = mask.row(wrap(std::int64_t{mask_at.y} + r, mask.height));
        const pixel* from = other + r * other_stride;
        pixel* to = destination.row(area.top + r) + area.left;
        int mx = wrap(mask_at.x, mask.width);
        for (int x = 0; x < area.width(); ++x) {
            if ((m[mx] & 0xFFFFFF) == 0) to[x] = from[x];
            if (++mx == mask.width) mx = 0;
        }
    }
}

// Any nonzero colour counts as one, not just white. The output is packed, so `to` needs room for
// width * height pixels.
void colour_from_monochrome(const pixel* from, std::ptrdiff_t from_stride, int width, int height,
                            pixel zero, pixel one, pixel* to) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *to++ = (from[y * from_stride + x] & 0xFFFFFF) ? one : zero;
}

// The background must have its bits above the low 24 clear, since the source's are masked off
// before the comparison.
void monochrome_from_colour(const pixel* from, std::ptrdiff_t from_stride, int width, int height,
                            pixel background, pixel* to) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *to++ = (from[y * from_stride + x] & 0xFFFFFF) == background ? 0xFFFFFF : 0;
}

} // namespace vuro::raster
