#include "raster/stretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vuro::raster {

namespace {

// Products of an extent, a position and 2^16 need more than 64 bits.
__extension__ typedef __int128 wide;

// Where one destination pixel takes its source along one axis, in source view coordinates: the
// run first..last, the kept pixel, and for interpolation the two neighbours and the weight of
// the second (0..65536).
struct source_run {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t kept = 0;
    std::int64_t next = 0;
    int weight = 0;
    bool readable = false;
};

std::int64_t rounded_quotient(wide n, std::int64_t d) {
    return static_cast<std::int64_t>((2 * n + d) / (2 * d));
}

struct axis {
    std::int64_t origin;        // the source's first pixel in the view
    std::int64_t source_extent; // n
    std::int64_t extent;        // m
    bool flip_source;
    bool flip_destination;
    int readable_from;
    int readable_to; // exclusive
    bool keep_last;  // what a shrinking run keeps when one pixel is kept

    [[nodiscard]] std::int64_t absolute(std::int64_t i) const {
        return origin + (flip_source ? source_extent - 1 - i : i);
    }

    [[nodiscard]] source_run run_of(int d, stretch_mode mode) const {
        const std::int64_t n = source_extent;
        const std::int64_t m = extent;
        const std::int64_t u = flip_destination ? m - 1 - d : d;
        source_run r;
        if (mode == stretch_mode::halftone) {
            const auto position = static_cast<std::int64_t>((wide{u} * n << 16) / m);
            const std::int64_t i = position >> 16;
            r.kept = absolute(i);
            r.next = absolute(std::min(i + 1, n - 1));
            r.weight = static_cast<int>(position & 0xFFFF);
            r.first = r.last = r.kept;
        } else if (m >= n) {
            // The source pixel under the destination pixel's centre.
            r.first = r.last = r.kept =
                absolute(static_cast<std::int64_t>(((2 * wide{u} + 1) * n - 1) / (2 * m)));
        } else {
            std::int64_t begin = rounded_quotient(wide{u} * n, m);
            std::int64_t end = rounded_quotient(wide{u + 1} * n, m);
            // Shrinking to one pixel leaves the last source pixel out of the run, as measured.
            if (m == 1 && n > 1) end = n - 1;
            const std::int64_t kept = keep_last ? end - 1 : begin;
            r.kept = absolute(kept);
            r.first = std::min(absolute(begin), absolute(end - 1));
            r.last = std::max(absolute(begin), absolute(end - 1));
        }
        r.next = mode == stretch_mode::halftone ? r.next : r.kept;
        if (mode == stretch_mode::and_scans || mode == stretch_mode::or_scans) {
            r.first = std::max<std::int64_t>(r.first, readable_from);
            r.last = std::min<std::int64_t>(r.last, readable_to - 1);
            r.readable = r.first <= r.last;
            r.kept = r.first;
        } else {
            r.readable = r.kept >= readable_from && r.kept < readable_to;
            if (r.next < readable_from || r.next >= readable_to) r.next = r.kept;
        }
        return r;
    }
};

pixel blend(pixel a, pixel b, int weight) {
    pixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::int64_t ca = (a >> shift) & 0xFF;
        const std::int64_t cb = (b >> shift) & 0xFF;
        const auto c = static_cast<pixel>((ca * (65536 - weight) + cb * weight + 32768) >> 16);
        result |= c << shift;
    }
    return result;
}

pixel merged(surface_view s, const source_run& column, const source_run& row, bool and_them) {
    pixel result = and_them ? 0xFFFFFF : 0;
    for (auto y = static_cast<int>(row.first); y <= row.last; ++y) {
        const pixel* line = s.row(y);
        for (auto x = static_cast<int>(column.first); x <= column.last; ++x)
            result = and_them ? result & line[x] : result | line[x];
    }
    return result & 0xFFFFFF;
}

std::vector<source_run> runs_of(const axis& a, int from, int to, stretch_mode mode) {
    std::vector<source_run> runs;
    runs.reserve(static_cast<std::size_t>(std::max(to - from, 0)));
    for (int d = from; d < to; ++d) runs.push_back(a.run_of(d, mode));
    return runs;
}

// The first and one past the last readable run; readable runs are consecutive.
std::pair<int, int> readable_span(const std::vector<source_run>& runs) {
    int first = 0;
    while (first < static_cast<int>(runs.size()) && !runs[std::size_t(first)].readable) ++first;
    int last = first;
    while (last < static_cast<int>(runs.size()) && runs[std::size_t(last)].readable) ++last;
    return {first, last};
}

} // namespace

box stretch_rect(surface_view source, box readable, const stretch_geometry& g, stretch_mode mode,
                 box part, pixel* out) {
    readable = intersect(readable, source.bounds());
    part = intersect(part, {0, 0, g.width, g.height});
    if (part.empty() || readable.empty() || g.from.empty()) return {};
    const axis across{g.from.left,
                      static_cast<int>(g.from.width()),
                      g.width,
                      g.flip_source_x,
                      g.flip_destination_x,
                      readable.left,
                      readable.right,
                      true};
    const axis down{g.from.top,
                    static_cast<int>(g.from.height()),
                    g.height,
                    g.flip_source_y,
                    g.flip_destination_y,
                    readable.top,
                    readable.bottom,
                    false};
    const auto columns = runs_of(across, part.left, part.right, mode);
    const auto rows = runs_of(down, part.top, part.bottom, mode);
    const auto [c0, c1] = readable_span(columns);
    const auto [r0, r1] = readable_span(rows);
    if (c0 >= c1 || r0 >= r1) return {};
    const auto stride = static_cast<std::size_t>(part.width());
    const bool merging = mode == stretch_mode::and_scans || mode == stretch_mode::or_scans;
    for (int r = r0; r < r1; ++r) {
        const source_run& row = rows[std::size_t(r)];
        pixel* line = out + std::size_t(r) * stride;
        // Rows that take the same source row as the one before are that row again.
        if (!merging && mode != stretch_mode::halftone && r > r0 &&
            rows[std::size_t(r - 1)].kept == row.kept) {
            std::memcpy(line + c0, line - stride + c0, std::size_t(c1 - c0) * sizeof(pixel));
            continue;
        }
        const pixel* upper = source.row(static_cast<int>(row.kept));
        const pixel* lower = source.row(static_cast<int>(row.next));
        for (int c = c0; c < c1; ++c) {
            const source_run& column = columns[std::size_t(c)];
            pixel p;
            if (merging) {
                p = merged(source, column, row, mode == stretch_mode::and_scans);
            } else if (mode == stretch_mode::halftone) {
                p = blend(blend(upper[column.kept], upper[column.next], column.weight),
                          blend(lower[column.kept], lower[column.next], column.weight), row.weight);
            } else {
                p = upper[column.kept] & 0xFFFFFF;
            }
            line[c] = p;
        }
    }
    return {part.left + c0, part.top + r0, part.left + c1, part.top + r1};
}

} // namespace vuro::raster
