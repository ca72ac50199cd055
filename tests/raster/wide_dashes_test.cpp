// Dashed wide lines at the raster level: the parts of a line outside the clip are passed over
// by whole periods, keeping the phase of the dashes that are seen, in both directions.
#include "raster/wide_dashes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vuro::raster {
namespace {

std::string runs_of_row(const std::vector<span>& spans, int y) {
    std::string text;
    for (const span& s : spans)
        if (s.y == y) text += std::to_string(s.x0) + ".." + std::to_string(s.x1 - 1) + " ";
    return text;
}

TEST(wide_dashes, a_line_far_beyond_the_clip_keeps_the_phase_of_its_seen_dashes) {
    const std::array<std::uint64_t, 2> runs{12, 4}; // a dash of a pen 4 wide
    const dash_pattern pattern(runs);
    const wide_pen pen{4, line_cap::flat, line_join::round};
    struct far_case {
        point from, to;
        const char* row; // row 20 inside x 0..39
    };
    // 10^9 is a whole number of periods from the clip's left edge; 10^9 + 40 from its right.
    const far_case cases[] = {
        {{-1000000000, 20}, {1000000000, 20}, "0..11 16..27 32..39 "},
        {{1000000040, 20}, {-1000000000, 20}, "0..7 12..23 28..39 "},
        {{0, 20}, {39, 20}, "0..11 16..27 32..38 "},
    };
    for (const auto& c : cases) {
        wide_dash_cursor cursor(pattern, pen.cap, pen.width);
        std::vector<span> out;
        const point line[] = {c.from, c.to};
        stroke_wide_dashed(line, false, pen, cursor, {0, 0, 40, 40}, out);
        EXPECT_EQ(runs_of_row(out, 20), c.row) << c.from.x << " to " << c.to.x;
    }
}

} // namespace
} // namespace vuro::raster
