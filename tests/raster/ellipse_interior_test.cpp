// The inside of an ellipse as a brush paints it: in every row, from the outline's leftmost pixel
// to its rightmost, clipped without moving.
#include "raster/ellipse.h"
#include "raster/ellipse_interior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vuro::raster {
namespace {

using row_runs = std::map<int, std::pair<int, int>>; // y -> [left, right), never empty

row_runs interior_runs(box bounds, box clip) {
    row_runs runs;
    visit_ellipse_interior(bounds, clip, [&](int y, int left, int right) {
        if (left >= right) return;
        EXPECT_TRUE(runs.emplace(y, std::pair{left, right}).second) << "row " << y << " twice";
    });
    return runs;
}

// Each row from the leftmost to past the rightmost pixel of the outline in that row.
row_runs outline_extent(box bounds) {
    row_runs runs;
    for (const point p : ellipse_pixels(bounds, bounds)) {
        auto [at, fresh] = runs.emplace(p.y, std::pair{p.x, p.x + 1});
        if (fresh) continue;
        at->second.first = std::min(at->second.first, p.x);
        at->second.second = std::max(at->second.second, p.x + 1);
    }
    return runs;
}

std::vector<std::string> mask_of(const row_runs& runs, int width, int height) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (const auto& [y, run] : runs)
        for (int x = run.first; x < run.second; ++x) rows[y][x] = '#';
    return rows;
}

TEST(ellipse_interior, small_boxes_fill_their_outlines) {
    struct mask_case {
        int w, h;
        std::vector<std::string> mask;
    };
    const mask_case cases[] = {
        {3, 3, {".#.", "###", ".#."}},
        {4, 3, {".##.", "####", ".##."}},
        {5, 5, {".###.", "#####", "#####", "#####", ".###."}},
        {6, 6, {"..##..", ".####.", "######", "######", ".####.", "..##.."}},
    };
    for (const auto& c : cases) {
        const box bounds{0, 0, c.w, c.h};
        EXPECT_EQ(mask_of(interior_runs(bounds, bounds), c.w, c.h), c.mask) << c.w << " x " << c.h;
    }
}

// Every row of the box, from the outline's leftmost pixel to its rightmost, whatever the shape,
// and a clip cuts those runs without moving them.
TEST(ellipse_interior, rows_span_the_outline_and_a_clip_only_cuts_them) {
    const box shapes[] = {{0, 0, 7, 12},      {-3, 5, 37, 14},  {10, -20, 13, 180},
                          {-50, -40, 51, 17}, {2, 2, 200, 101}, {0, 0, 4, 4}};
    for (const box bounds : shapes) {
        SCOPED_TRACE(testing::Message() << "box " << bounds.left << "," << bounds.top << ","
                                        << bounds.right << "," << bounds.bottom);
        const row_runs whole = outline_extent(bounds);
        EXPECT_EQ(interior_runs(bounds, bounds), whole);

        const box clips[] = {{bounds.left + 2, bounds.top + 1, bounds.left + 5, bounds.bottom},
                             {bounds.left - 9, bounds.top + 3, bounds.right + 9, bounds.top + 4},
                             {0, 0, 30, 30},
                             {bounds.right, bounds.top, bounds.right + 5, bounds.bottom},
                             {bounds.left, bounds.bottom - 3, bounds.right, bounds.bottom + 2},
                             {bounds.left, bounds.top + 2, bounds.right, bounds.bottom - 1}};
        for (const box clip : clips) {
            row_runs expected;
            for (const auto& [y, run] : whole) {
                const std::pair cut{std::max(run.first, clip.left),
                                    std::min(run.second, clip.right)};
                if (y >= clip.top && y < clip.bottom && cut.first < cut.second) expected[y] = cut;
            }
            const row_runs clipped = interior_runs(bounds, clip);
            EXPECT_EQ(clipped, expected) << "clip " << clip.left << "," << clip.top << ","
                                         << clip.right << "," << clip.bottom;
        }
    }
}

} // namespace
} // namespace vuro::raster
