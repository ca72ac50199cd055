// Dashed one-pixel lines: the four patterns of the styled pens, the count carried from segment to
// segment or restarted, the direction of drawing, odd user patterns, and clipping that keeps the
// phase of the whole line. Dashes are '#', gaps '-'.
#include "raster/styled_line.h"
#include "span_mask.h"

#include <gtest/gtest.h>

#include <climits>

namespace vuro::raster {
namespace {

using rows = std::vector<std::string>;

std::vector<std::string> dashed_mask(const dashed_spans& lines, box area) {
    auto mask = testing::mask_of(lines.gaps, area, '-');
    testing::mark_spans(mask, area, lines.dashes, '#');
    return mask;
}

// Draws the polyline through `points` with one cursor, or restarting it per segment.
dashed_spans dash_polyline(const std::vector<point>& points, const dash_pattern& pattern, box clip,
                           bool restart_each = false) {
    dashed_spans out;
    dash_cursor cursor(pattern);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (restart_each) cursor.restart();
        dash_line(points[i], points[i + 1], clip, cursor, out);
    }
    return out;
}

const std::uint64_t dash[] = {18, 6};
const std::uint64_t dot[] = {3, 3};
const std::uint64_t dash_dot[] = {9, 6, 3, 6};
const std::uint64_t dash_dot_dot[] = {9, 3, 3, 3, 3, 3};

TEST(styled_line, each_pattern_repeats_along_the_major_axis) {
    struct pattern_case {
        std::span<const std::uint64_t> runs;
        const char* first_48;
    };
    const pattern_case cases[] = {
        {dash, "##################------##################------"},
        {dot, "###---###---###---###---###---###---###---###---"},
        {dash_dot, "#########------###------#########------###------"},
        {dash_dot_dot, "#########---###---###---#########---###---###---"},
    };
    for (const auto& c : cases) {
        const dash_pattern pattern(c.runs);
        // Horizontal, vertical and diagonal lines count the same pixels.
        EXPECT_EQ(
            dashed_mask(dash_polyline({{0, 0}, {48, 0}}, pattern, {0, 0, 48, 1}), {0, 0, 48, 1})[0],
            c.first_48);
        const auto diagonal = dash_polyline({{0, 0}, {48, 48}}, pattern, {0, 0, 48, 48});
        const auto mask = dashed_mask(diagonal, {0, 0, 48, 48});
        std::string along;
        for (int i = 0; i < 48; ++i) along += mask[i][i];
        EXPECT_EQ(along, c.first_48);
    }
}

// A polyline carries the count across its vertices (the shared pixel counted once); a run of
// separate lines starts the pattern again at each.
TEST(styled_line, polylines_carry_the_pattern_and_separate_lines_restart_it) {
    const dash_pattern pattern(dash);
    const box area{0, 0, 11, 20};
    rows carried(20, "..........#");
    carried[0] = "###########";
    for (int y = 8; y < 14; ++y) carried[y][10] = '-';
    for (int y = 14; y < 20; ++y) carried[y][10] = '#';
    EXPECT_EQ(dashed_mask(dash_polyline({{0, 0}, {10, 0}, {10, 20}}, pattern, area), area),
              carried);
    rows restarted(20, "..........#");
    restarted[0] = "###########";
    restarted[18][10] = restarted[19][10] = '-';
    EXPECT_EQ(dashed_mask(dash_polyline({{0, 0}, {10, 0}, {10, 20}}, pattern, area, true), area),
              restarted);
}

// The pattern runs from the start point in drawing direction: right to left it starts at the
// right and ends in a short dash at the left end.
TEST(styled_line, runs_from_the_start_point_in_drawing_direction) {
    const dash_pattern pattern(dash);
    const auto row =
        dashed_mask(dash_polyline({{100, 0}, {0, 0}}, pattern, {0, 0, 101, 1}), {0, 0, 101, 1})[0];
    EXPECT_EQ(row.substr(77, 24), "------##################");
    EXPECT_EQ(row.substr(0, 11), ".####------");
}

// An odd number of runs repeats with dashes and gaps swapped.
TEST(styled_line, an_odd_pattern_swaps_dashes_and_gaps_on_its_second_round) {
    const std::uint64_t runs[] = {2, 3, 5};
    const dash_pattern pattern(runs);
    EXPECT_EQ(pattern.period(), 20u);
    EXPECT_EQ(
        dashed_mask(dash_polyline({{0, 0}, {24, 0}}, pattern, {0, 0, 24, 1}), {0, 0, 24, 1})[0],
        "##---#####--###-----##--");
}

// A clip cuts the pixels without moving the pattern: the visible part of a line that starts far
// outside is what the whole line shows there.
TEST(styled_line, a_clip_keeps_the_phase_of_the_whole_line) {
    const dash_pattern pattern(dash_dot);
    const box window{3, 0, 40, 1};
    const auto whole =
        dashed_mask(dash_polyline({{0, 0}, {60, 0}}, pattern, {0, 0, 60, 1}), window);
    EXPECT_EQ(dashed_mask(dash_polyline({{0, 0}, {60, 0}}, pattern, window), window), whole);
    // From INT_MIN: 2^31 = 8 (mod 24) pixels before column 0.
    const auto far = dashed_mask(
        dash_polyline({{INT_MIN, 0}, {INT_MAX, 0}}, pattern, {0, 0, 24, 1}), {0, 0, 24, 1})[0];
    EXPECT_EQ(far, "#------###------########");
}

} // namespace
} // namespace vuro::raster
