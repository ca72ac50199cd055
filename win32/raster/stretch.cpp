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

// n / d in 64 bits when n fits them, as it does for every size short of the int range's ends.
std::int64_t quotient(wide n, std::int64_t d) {
    constexpr wide limit = wide{1} << 62;
    if (n < limit && n > -limit) return static_cast<std::int64_t>(n) / d;
    return static_cast<std::int64_t>(n / d);
}

std::int64_t rounded_quotient(wide n, std::int64_t d) {
    return quotient(2 * n + d, 2 * d);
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

    bool operator==(const axis&) const = default;

    [[nodiscard]] std::int64_t absolute(std::int64_t i) const {
        return origin + (flip_source ? source_extent - 1 - i : i);
    }

    [[nodiscard]] source_run run_of(int d, stretch_mode mode) const {
        const std::int64_t n = source_extent;
        const std::int64_t m = extent;
        const std::int64_t u = flip_destination ? m - 1 - d : d;
        source_run r;
        if (mode == stretch_mode::halftone) {
            const std::int64_t position = quotient(wide{u} * n * 65536, m);
            const std::int64_t i = position >> 16;
            r.kept = absolute(i);
            r.next = absolute(std::min(i + 1, n - 1));
            r.weight = static_cast<int>(position & 0xFFFF);
            r.first = r.last = r.kept;
        } else if (mode == stretch_mode::first_of_run) {
            r.first = r.last = r.kept = absolute(quotient(wide{u} * n, m));
        } else if (m >= n) {
            // The source pixel under the destination pixel's centre.
            r.first = r.last = r.kept = absolute(quotient((2 * wide{u} + 1) * n - 1, 2 * m));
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

// a and b weighted (65536 - weight) : weight, each channel rounded to the nearest. Red and blue
// are worked out together, 32 bits apart in one 64-bit word.
pixel blend(pixel a, pixel b, int weight) {
    if (weight == 0) return a & 0xFFFFFF;
    const std::uint64_t wa = 65536 - static_cast<std::uint64_t>(weight);
    const auto wb = static_cast<std::uint64_t>(weight);
    const auto lanes = [](pixel p) {
        return std::uint64_t{p & 0xFF} | std::uint64_t{p & 0xFF0000} << 16;
    };
    constexpr std::uint64_t half = 0x8000 | std::uint64_t{0x8000} << 32;
    // Each lane's sum stays below 2^25: blue's quotient is bits 16..23, red's bits 48..55.
    const std::uint64_t red_blue = lanes(a) * wa + lanes(b) * wb + half;
    const std::uint64_t green = (((a >> 8) & 0xFF) * wa + ((b >> 8) & 0xFF) * wb + 0x8000) >> 16;
    return static_cast<pixel>(((red_blue >> 48) & 0xFF) << 16 | green << 8 |
                              ((red_blue >> 16) & 0xFF));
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

// The runs of the destination pixels from..to-1, into memory kept from call to call (the layer
// runs on one thread; a sprite drawn many times allocates nothing).
// They are kept with what they were worked out for: a sprite drawn again and again at one size
// works them out once.
struct axis_runs {
    std::vector<source_run> runs;
    std::vector<std::int32_t> kept; // each run's kept pixel, for the rows that only sample
    axis made_for{};
    int from = 0, to = 0;
    stretch_mode mode{};
    bool valid = false;
};

const axis_runs& runs_of(axis_runs& r, const axis& a, int from, int to, stretch_mode mode) {
    if (r.valid && r.made_for == a && r.from == from && r.to == to && r.mode == mode) return r;
    r.runs.clear();
    r.kept.clear();
    for (int d = from; d < to; ++d) {
        r.runs.push_back(a.run_of(d, mode));
        r.kept.push_back(
            static_cast<std::int32_t>(r.runs.back().readable ? r.runs.back().kept : 0));
    }
    r.made_for = a;
    r.from = from;
    r.to = to;
    r.mode = mode;
    r.valid = true;
    return r;
}

struct scratch {
    axis_runs columns, rows;
    std::vector<pixel> across_rows[2];
};

scratch& kept_scratch() {
    static scratch& s = *new scratch;
    return s;
}

// The first and one past the last readable run; readable runs are consecutive.
std::pair<int, int> readable_span(const std::vector<source_run>& runs) {
    int first = 0;
    while (first < static_cast<int>(runs.size()) && !runs[std::size_t(first)].readable) ++first;
    int last = first;
    while (last < static_cast<int>(runs.size()) && runs[std::size_t(last)].readable) ++last;
    return {first, last};
}

// Whether the columns take every source pixel twice, in order: such rows are written as pairs.
bool doubles(const std::vector<source_run>& columns, int c0, int c1) {
    if ((c1 - c0) % 2 != 0) return false;
    for (int c = c0; c + 1 < c1; c += 2)
        if (columns[std::size_t(c)].kept != columns[std::size_t(c + 1)].kept ||
            (c + 2 < c1 && columns[std::size_t(c + 2)].kept != columns[std::size_t(c)].kept + 1))
            return false;
    return true;
}

// One destination row that samples `from`.
void sample_row(const pixel* from, const std::vector<std::int32_t>& kept, int c0, int c1,
                bool doubled, pixel* line) {
    if (doubled) {
        const pixel* s = from + kept[std::size_t(c0)];
        auto* d = reinterpret_cast<unsigned char*>(line + c0);
        // Each source pixel and its copy as one 64-bit store.
        for (int i = 0; i < (c1 - c0) / 2; ++i) {
            const std::uint64_t p = s[i] & 0xFFFFFF;
            const std::uint64_t pair = p | p << 32;
            std::memcpy(d + 8 * i, &pair, 8);
        }
        return;
    }
    const std::int32_t* at = kept.data();
    int c = c0;
    // Four at a time: the loads are independent, and the loop's own steps are a quarter.
    for (; c + 4 <= c1; c += 4) {
        const pixel a = from[at[c]], b = from[at[c + 1]], d = from[at[c + 2]], e = from[at[c + 3]];
        line[c] = a & 0xFFFFFF;
        line[c + 1] = b & 0xFFFFFF;
        line[c + 2] = d & 0xFFFFFF;
        line[c + 3] = e & 0xFFFFFF;
    }
    for (; c < c1; ++c) line[c] = from[at[c]] & 0xFFFFFF;
}

} // namespace

box stretch_rect(surface_view source, box readable, const stretch_geometry& g, stretch_mode mode,
                 box part, pixel* out, std::ptrdiff_t out_stride) {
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
    scratch& kept = kept_scratch();
    const axis_runs& column_runs = runs_of(kept.columns, across, part.left, part.right, mode);
    const auto& columns = column_runs.runs;
    const auto& rows = runs_of(kept.rows, down, part.top, part.bottom, mode).runs;
    const std::pair<int, int> readable_columns = readable_span(columns);
    const std::pair<int, int> readable_rows = readable_span(rows);
    const int c0 = readable_columns.first, c1 = readable_columns.second;
    const int r0 = readable_rows.first, r1 = readable_rows.second;
    if (c0 >= c1 || r0 >= r1) return {};
    const auto stride = static_cast<std::size_t>(out_stride ? out_stride : part.width());
    // Enlarging on both axes merges nothing: each run is one pixel.
    const bool merging = (mode == stretch_mode::and_scans || mode == stretch_mode::or_scans) &&
                         (across.source_extent > across.extent || down.source_extent > down.extent);
    // Interpolation works on source rows interpolated across first; the two last made are kept,
    // as consecutive destination rows mostly share theirs.
    const bool doubled = !merging && mode != stretch_mode::halftone && doubles(columns, c0, c1);
    std::vector<pixel>* across_rows = kept.across_rows;
    std::int64_t made_from[2] = {-1, -1};
    const auto interpolated = [&](std::int64_t y, std::int64_t keep) -> const pixel* {
        for (int i = 0; i < 2; ++i)
            if (made_from[i] == y) return across_rows[i].data();
        const int slot = made_from[0] == keep ? 1 : 0;
        auto& line = across_rows[slot];
        line.resize(std::size_t(c1 - c0));
        const pixel* from = source.row(static_cast<int>(y));
        for (int c = c0; c < c1; ++c) {
            const source_run& column = columns[std::size_t(c)];
            line[std::size_t(c - c0)] = blend(from[column.kept], from[column.next], column.weight);
        }
        made_from[slot] = y;
        return line.data();
    };
    for (int r = r0; r < r1; ++r) {
        const source_run& row = rows[std::size_t(r)];
        pixel* line = out + std::size_t(r) * stride;
        // Rows that take the same source row as the one before are that row again.
        if (!merging && mode != stretch_mode::halftone && r > r0 &&
            rows[std::size_t(r - 1)].kept == row.kept) {
            std::memcpy(line + c0, line - stride + c0, std::size_t(c1 - c0) * sizeof(pixel));
            continue;
        }
        if (mode == stretch_mode::halftone) {
            const pixel* upper = interpolated(row.kept, row.next);
            const pixel* lower = row.weight ? interpolated(row.next, row.kept) : upper;
            for (int c = c0; c < c1; ++c) line[c] = blend(upper[c - c0], lower[c - c0], row.weight);
            continue;
        }
        if (!merging) {
            sample_row(source.row(static_cast<int>(row.kept)), column_runs.kept, c0, c1, doubled,
                       line);
            continue;
        }
        for (int c = c0; c < c1; ++c)
            line[c] = merged(source, columns[std::size_t(c)], row, mode == stretch_mode::and_scans);
    }
    return {part.left + c0, part.top + r0, part.left + c1, part.top + r1};
}

} // namespace vuro::raster
