// Round rectangle outlines: a figure wholly inside the clip's rows is moved from the last one of
// its size, so it must give the pixels that working it out row by row gives, wherever it lies and
// whatever size was asked for before.
#include "raster/round_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace vuro::raster {
namespace {

std::vector<span> rows_in(const std::vector<span>& spans, int top, int bottom) {
    std::vector<span> kept;
    for (const span& s : spans)
        if (s.y >= top && s.y < bottom) kept.push_back(s);
    return kept;
}

// The outline through a clip holding every row, against the outline through two clips that
// each leave out one end row (which is worked out row by row), on the rows they share.
void expect_moved_outline_matches(const round_rect& r) {
    const box b = r.bounds;
    const std::string what = "box " + std::to_string(b.left) + "," + std::to_string(b.top) + " " +
                             std::to_string(b.width()) + "x" + std::to_string(b.height()) +
                             " corner " + std::to_string(r.corner_width) + "x" +
                             std::to_string(r.corner_height);
    const auto whole = round_rect_outline(r, {-1000, -1000, 1000, 1000});
    const auto below_top = round_rect_outline(r, {-1000, b.top + 1, 1000, 1000});
    const auto above_bottom = round_rect_outline(r, {-1000, -1000, 1000, b.bottom - 1});
    EXPECT_FALSE(whole.empty()) << what;
    EXPECT_EQ(rows_in(whole, b.top + 1, b.bottom), below_top) << what;
    EXPECT_EQ(rows_in(whole, b.top, b.bottom - 1), above_bottom) << what;
}

TEST(round_rect, an_outline_moved_from_the_last_of_its_size_is_the_one_worked_out) {
    struct figure {
        int width, height, corner_width, corner_height;
    };
    const figure figures[] = {{58, 34, 12, 12}, {9, 7, 9, 7}, {20, 5, 2, 2},
                              {31, 40, 13, 30}, {2, 2, 2, 2}, {17, 16, 16, 3}};
    const point places[] = {{0, 0}, {-7, 3}, {300, -150}, {5, 5}};
    // Each place for each figure, then each figure again at the first place after the others:
    // the kept outline changes size in between.
    for (const point at : places)
        for (const figure& f : figures)
            expect_moved_outline_matches(
                {{at.x, at.y, at.x + f.width, at.y + f.height}, f.corner_width, f.corner_height});
}

// A box as wide as int allows, only part of it in the clip: the right corners are moved by more
// than an int holds, and land on the box's last columns.
TEST(round_rect, a_box_spanning_the_int_range_puts_its_corners_at_its_edges) {
    const box b{INT_MIN + 1, 0, INT_MAX - 1, 10};
    const auto outline = round_rect_outline({b, 6, 6}, {INT_MIN, 0, INT_MAX, 10});
    ASSERT_FALSE(outline.empty());
    for (const span& s : outline) {
        EXPECT_GE(s.x0, b.left);
        EXPECT_LE(s.x1, b.right);
    }
    EXPECT_EQ(outline.front().y, 0);
    EXPECT_EQ(outline.back().y, 9);
    const auto widest = std::max_element(outline.begin(), outline.end(), [](span a, span c) {
        return std::int64_t{a.x1} - a.x0 < std::int64_t{c.x1} - c.x0;
    });
    EXPECT_EQ(widest->x0, b.left + 2);
    EXPECT_EQ(widest->x1, b.right - 2);
}

} // namespace
} // namespace vuro::raster
