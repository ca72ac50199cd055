// Polygon insides as GDI fills them: which pixels of edges and vertices belong, both fill rules
// on a self-intersecting star, several polygons filled together, and coordinates at the ends of
// the int range. The masks are what a 32-bpp DIB section shows under Wine.
#include "raster/polygon_scan.h"
#include "span_mask.h"

#include <gtest/gtest.h>

#include <climits>

namespace vuro::raster {
namespace {

using testing::mask_of;
using rows = std::vector<std::string>;

std::vector<span> fill_of(const std::vector<point>& points, fill_rule rule, box clip) {
    std::vector<span> out;
    scan_polygon(points, rule, clip, out);
    return out;
}

TEST(polygon_scan, a_star_fills_its_centre_with_winding_only) {
    const std::vector<point> star{{10, 1}, {16, 19}, {1, 8}, {19, 8}, {4, 19}};
    const box area{0, 0, 21, 21};
    const rows alternate{".....................", ".....................", "..........#..........",
                         "..........#..........", ".........##..........", ".........###.........",
                         ".........###.........", "........####.........", ".#######.....######..",
                         "...#####.....#####...", "....###......####....", "......#.......#......",
                         ".....................", "......##.....#.......", "......####.####......",
                         "......####.####......", ".....####...###......", ".....##.......##.....",
                         ".....#.........#.....", ".....................", "....................."};
    rows winding = alternate;
    winding[8] = ".##################..";
    winding[9] = "...###############...";
    winding[10] = "....#############....";
    winding[11] = "......#########......";
    winding[12] = ".......#######.......";
    winding[13] = "......########.......";
    winding[14] = "......#########......";
    EXPECT_EQ(mask_of(fill_of(star, fill_rule::alternate, area), area), alternate);
    EXPECT_EQ(mask_of(fill_of(star, fill_rule::winding, area), area), winding);
}

// Left and top edges belong to the figure, right and bottom ones do not; a vertex alone lights
// nothing.
TEST(polygon_scan, keeps_left_and_top_edges_and_drops_right_and_bottom_ones) {
    struct fill_case {
        const char* name;
        std::vector<point> points;
        std::vector<span> spans;
    };
    std::vector<span> right_triangle, diamond;
    for (int y = 0; y < 9; ++y) right_triangle.push_back({y, 0, 9 - y});
    for (int y = 1; y < 12; ++y) {
        const int half = y <= 6 ? y : 12 - y;
        diamond.push_back({y, 6 - half, 6 + half});
    }
    const fill_case cases[] = {
        {"thin triangle", {{1, 1}, {30, 4}, {2, 3}}, {{2, 2, 11}, {3, 2, 21}}},
        {"right triangle", {{0, 0}, {9, 0}, {0, 9}}, right_triangle},
        {"diamond", {{6, 0}, {12, 6}, {6, 12}, {0, 6}}, diamond},
        {"square", {{2, 2}, {8, 2}, {8, 6}, {2, 6}}, {{2, 2, 8}, {3, 2, 8}, {4, 2, 8}, {5, 2, 8}}},
        {"segment", {{3, 3}, {9, 9}}, {}},
        {"point", {{3, 3}}, {}},
    };
    for (const auto& c : cases)
        for (const auto rule : {fill_rule::alternate, fill_rule::winding})
            EXPECT_EQ(fill_of(c.points, rule, {0, 0, 32, 14}), c.spans) << c.name;
}

// Polygons filled together: a square inside a square of the same orientation is a hole for
// ALTERNATE only; turned the other way, for both.
TEST(polygon_scan, nested_polygons_leave_holes_by_the_fill_rule) {
    const std::vector<point> same{{1, 1}, {13, 1}, {13, 13}, {1, 13},
                                  {4, 4}, {10, 4}, {10, 10}, {4, 10}};
    const std::vector<point> reversed{{1, 1}, {13, 1}, {13, 13}, {1, 13},
                                      {4, 4}, {4, 10}, {10, 10}, {10, 4}};
    const int counts[] = {4, 4};
    const box area{0, 0, 15, 15};
    rows solid(15, "...............");
    for (int y = 1; y < 13; ++y) solid[y] = ".############..";
    rows holed = solid;
    for (int y = 4; y < 10; ++y) holed[y] = ".###......###..";
    const auto fill = [&](const std::vector<point>& points, fill_rule rule) {
        std::vector<span> out;
        scan_polygons(points, counts, rule, area, out);
        return mask_of(out, area);
    };
    EXPECT_EQ(fill(same, fill_rule::alternate), holed);
    EXPECT_EQ(fill(same, fill_rule::winding), solid);
    EXPECT_EQ(fill(reversed, fill_rule::winding), holed);
}

// Corners at the ends of the int range: the crossings are exact, and only the clip's rows are
// visited. The diagonal from (INT_MIN, INT_MIN) to (INT_MAX, INT_MAX) is x = y, the right edge
// of the triangle below it.
TEST(polygon_scan, huge_coordinates_cross_exactly_inside_the_clip) {
    const std::vector<point> triangle{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    const box clip{0, 0, 6, 6};
    EXPECT_EQ(mask_of(fill_of(triangle, fill_rule::alternate, clip), clip),
              (rows{"......", "#.....", "##....", "###...", "####..", "#####."}));
    const std::vector<point> band{
        {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, 2}, {INT_MIN, 2}};
    EXPECT_EQ(fill_of(band, fill_rule::winding, {-3, -1, 4, 9}),
              (std::vector<span>{{-1, -3, 4}, {0, -3, 4}, {1, -3, 4}}));
}

} // namespace
} // namespace vuro::raster
