// Bézier flattening: the exact points GDI makes of a curve (taken from Wine 8.0's FlattenPath of
// the same curves, whose polyline is what its PolyBezier draws pixel for pixel).
#include "raster/bezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vuro::raster {
namespace {

std::string text_of(const std::vector<point>& points) {
    std::string s;
    for (const point p : points) s += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    return s;
}

std::vector<point> flattened(point p0, point p1, point p2, point p3) {
    std::vector<point> out{p0};
    flatten_bezier(p0, p1, p2, p3, out);
    return out;
}

TEST(bezier, flattens_curves_to_the_points_gdi_makes) {
    struct curve_case {
        const char* what;
        point p0, p1, p2, p3;
        std::vector<point> expected; // from p0 on
    };
    const curve_case cases[] = {
        {"a round arch: sixteen even pieces",
         {10, 10},
         {100, 10},
         {100, 100},
         {10, 100},
         {{10, 10},
          {26, 11},
          {40, 14},
          {51, 18},
          {61, 24},
          {68, 31},
          {73, 39},
          {77, 47},
          {78, 55},
          {77, 63},
          {73, 72},
          {68, 79},
          {61, 86},
          {51, 92},
          {40, 96},
          {26, 99},
          {10, 100}}},
        // The slope across a piece is a whole number of sixteenths per pixel: here the long last
        // piece, bent by 3 pixels, counts as flat, while straight pieces near the loop are halved.
        {"a loop whose last piece stays long",
         {459, 314},
         {496, 2},
         {448, 246},
         {327, 464},
         {{459, 314},
          {461, 300},
          {462, 286},
          {465, 262},
          {467, 241},
          {469, 222},
          {471, 193},
          {471, 175},
          {469, 167},
          {468, 166},
          {465, 167},
          {460, 175},
          {452, 190},
          {443, 212},
          {432, 239},
          {419, 270},
          {412, 287},
          {404, 305},
          {327, 464}}},
        // Middles of negative sums are halved towards zero: (5,-9), not (5,-10).
        {"below and left of the origin",
         {6, -10},
         {1, -11},
         {11, 6},
         {-18, -16},
         {{6, -10}, {5, -9}, {4, -8}, {3, -5}, {-3, -6}, {-18, -16}}},
        {"crossing the origin",
         {-18, -16},
         {15, 16},
         {0, 1},
         {2, 18},
         {{-18, -16}, {-1, 1}, {4, 7}, {3, 10}, {2, 18}}},
        // A control level with the start of a chord that runs left counts as outside it, so the
        // first piece is halved to the last level; pieces under half a pixel repeat their point.
        {"a straight line drawn leftwards",
         {10, 5},
         {10, 5},
         {0, 5},
         {0, 5},
         {{10, 5}, {10, 5}, {10, 5}, {10, 5}, {10, 5}, {10, 5}, {10, 5}, {8, 5}, {5, 5}, {0, 5}}},
        {"the same line drawn rightwards", {0, 5}, {0, 5}, {10, 5}, {10, 5}, {{0, 5}, {10, 5}}},
        {"leftwards and up, below the origin",
         {-3, -2},
         {-3, -2},
         {-20, -9},
         {-20, -9},
         {{-3, -2}, {-3, -2}, {-3, -2}, {-5, -3}, {-11, -5}, {-20, -9}}},
        {"a hook that doubles a point",
         {60, 31},
         {35, 14},
         {22, 14},
         {43, 14},
         {{60, 31}, {44, 21}, {34, 16}, {33, 15}, {33, 15}, {33, 14}, {43, 14}}},
        {"a point", {7, 7}, {7, 7}, {7, 7}, {7, 7}, {{7, 7}, {7, 7}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(flattened(c.p0, c.p1, c.p2, c.p3)), text_of(c.expected)) << c.what;
}

TEST(bezier, a_large_curve_keeps_its_points_in_sixteenths) {
    const auto points = flattened({9123, 23147}, {13608, 11756}, {22371, 28973}, {12466, 7561});
    ASSERT_EQ(points.size(), 215u);
    const std::vector<point> head(points.begin(), points.begin() + 8);
    const std::vector<point> tail(points.end() - 4, points.end());
    EXPECT_EQ(text_of(head), text_of({{9123, 23147},
                                      {9176, 23015},
                                      {9229, 22885},
                                      {9283, 22758},
                                      {9336, 22634},
                                      {9391, 22512},
                                      {9445, 22393},
                                      {9500, 22276}}));
    EXPECT_EQ(text_of(tail), text_of({{12807, 8298}, {12695, 8056}, {12581, 7810}, {12466, 7561}}));
}

TEST(bezier, curves_at_the_ends_of_the_int_range_stay_on_their_ends) {
    constexpr int big = 2147483647, small = -2147483647 - 1;
    const auto points = flattened({small, small}, {big, small}, {small, big}, {big, big});
    EXPECT_LE(points.size(), 257u) << "eight halvings at most";
    EXPECT_EQ(points.back(), (point{big, big}));
    // Symmetric about the centre of the int range: the first halving ends a piece there.
    const auto centre = std::find_if(points.begin(), points.end(), [](point p) {
        return p.x >= -1 && p.x <= 0 && p.y >= -1 && p.y <= 0;
    });
    EXPECT_NE(centre, points.end()) << text_of(points);
}

} // namespace
} // namespace vuro::raster
