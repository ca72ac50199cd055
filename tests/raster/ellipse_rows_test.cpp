// The outline against a reference that finds each row's run straight from the step conditions,
// for random boxes from 40 pixels to the whole int range and random windows on their outline.
#include "raster/ellipse.h"

#include "ellipse_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <string>

namespace vuro::raster {
namespace {

using testing::as_set;
using testing::pixel_set;

__extension__ typedef unsigned __int128 wide;

// The quarter of a W x H box (see ellipse_arc.h), row by row. In doubled coordinates
// x = 2u - A, y = 2v - B the walk steps left from (u, v) when A²(y+2)² >= B²(A²-1-(x-1)²) and up
// when B²(x-2)² <= A²(B²-1-(y+1)²); every factor is below 2^65, every product below 2^128.
class row_reference {
  public:
    row_reference(std::int64_t width, std::int64_t height)
        : a_(width - 1), b_(height - 1), centre_(width / 2), first_row_(height / 2) {}

    // The points of arc row v are u = low(v) .. high(v).
    [[nodiscard]] std::int64_t low(std::int64_t v) const {
        const std::int64_t up_from = last_true([&](std::int64_t u) { return moves_up(u, v); });
        if (v == first_row_) return std::min(a_, up_from);
        const std::int64_t arrived =
            last_true([&](std::int64_t u) { return !moves_left(u, v - 1); });
        return std::min(arrived, up_from);
    }
    [[nodiscard]] std::int64_t high(std::int64_t v) const {
        if (v == first_row_) return a_;
        const std::int64_t below = low(v - 1);
        return moves_left(below, v - 1) ? below - 1 : below;
    }

  private:
    static wide square(std::int64_t n) {
        const auto m = static_cast<wide>(n < 0 ? -n : n);
        return m * m;
    }
    [[nodiscard]] bool moves_left(std::int64_t u, std::int64_t v) const {
        if (u == centre_) return false;
        const wide aa = square(a_), r = square(2 * u - a_ - 1);
        return aa * square(2 * v - b_ + 2) >= square(b_) * (aa - 1 - r);
    }
    [[nodiscard]] bool moves_up(std::int64_t u, std::int64_t v) const {
        if (u == centre_) return true;
        const wide bb = square(b_), w = square(2 * v - b_ + 1);
        return bb - 1 >= w && square(b_) * square(2 * u - a_ - 2) <= square(a_) * (bb - 1 - w);
    }
    // The last column of centre..A where holds is true, by plain bisection.
    template <class Pred> [[nodiscard]] std::int64_t last_true(Pred holds) const {
        std::int64_t yes = centre_ - 1, no = a_ + 1;
        while (no - yes > 1) {
            const std::int64_t mid = yes + (no - yes) / 2;
            (holds(mid) ? yes : no) = mid;
        }
        return yes;
    }

    std::int64_t a_, b_, centre_, first_row_;
};

// The outline of `bounds` inside `clip`, each visible row's run mirrored into the four quarters.
pixel_set row_outline(box bounds, box clip) {
    const row_reference arc(bounds.width(), bounds.height());
    const box visible = intersect(bounds, clip);
    pixel_set lit;
    for (std::int64_t y = visible.top; y < visible.bottom; ++y) {
        // Row y is arc row v of the upper quarters and, mirrored, of the lower ones.
        const std::int64_t v = std::max(std::int64_t{bounds.bottom} - 1 - y, y - bounds.top);
        const std::int64_t low = arc.low(v), high = arc.high(v);
        // Column u lands on left + u and on right - 1 - u.
        for (std::int64_t x = visible.left; x < visible.right; ++x) {
            const std::int64_t u = std::max(x - bounds.left, std::int64_t{bounds.right} - 1 - x);
            if (u >= low && u <= high) lit.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return lit;
}

std::string describe(box b, box clip) {
    return "box " + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
           std::to_string(b.right) + "," + std::to_string(b.bottom) + " clip " +
           std::to_string(clip.left) + "," + std::to_string(clip.top) + "," +
           std::to_string(clip.right) + "," + std::to_string(clip.bottom);
}

TEST(ellipse_rows, small_boxes_agree_with_the_whole_walk) {
    std::mt19937 rng(3);
    for (int i = 0; i < 400; ++i) {
        const int w = std::uniform_int_distribution<int>(3, 60)(rng);
        const int h = std::uniform_int_distribution<int>(3, 60)(rng);
        const box b{-7, 11, -7 + w, 11 + h};
        EXPECT_EQ(row_outline(b, b), testing::reference_outline(b, b)) << describe(b, b);
    }
}

// A random box at the given scale inside the int range, and a window of at most 48 x 48 pixels
// around a random point of its outline or, now and then, anywhere in the box.
TEST(ellipse_rows, random_windows_on_boxes_up_to_the_int_range_match_the_reference) {
    std::mt19937_64 rng(29);
    const auto in = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    for (const std::int64_t scale :
         {std::int64_t{40}, std::int64_t{1000}, std::int64_t{1} << 16, std::int64_t{1} << 18,
          std::int64_t{1} << 20, std::int64_t{1} << 26, std::int64_t{1} << 31,
          std::int64_t{1} << 32}) {
        for (int i = 0; i < 200; ++i) {
            const std::int64_t w = in(3, std::min(scale, std::int64_t{UINT_MAX}));
            const std::int64_t h =
                i % 3 == 0 ? in(3, 60) : in(3, std::min(scale, std::int64_t{UINT_MAX}));
            const std::int64_t left = in(INT_MIN, INT_MAX - w);
            const std::int64_t top = in(INT_MIN, INT_MAX - h);
            const box b{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + w),
                        static_cast<int>(top + h)};
            const box bounds = i % 2 == 1 ? box{b.top, b.left, b.bottom, b.right} : b;
            const long double t = in(0, 359'999) * M_PIl / 180'000;
            const long double cx = bounds.left + (bounds.width() - 1) / 2.0L;
            const long double cy = bounds.top + (bounds.height() - 1) / 2.0L;
            const long double on_x = cx + (bounds.width() - 1) / 2.0L * std::cos(t);
            const long double on_y = cy - (bounds.height() - 1) / 2.0L * std::sin(t);
            const std::int64_t x =
                i % 7 == 0 ? in(bounds.left, bounds.right - 1) : std::llround(on_x);
            const std::int64_t y =
                i % 7 == 0 ? in(bounds.top, bounds.bottom - 1) : std::llround(on_y);
            const std::int64_t cl = std::clamp<std::int64_t>(x - in(0, 47), INT_MIN, INT_MAX - 48);
            const std::int64_t ct = std::clamp<std::int64_t>(y - in(0, 47), INT_MIN, INT_MAX - 48);
            const box clip{static_cast<int>(cl), static_cast<int>(ct),
                           static_cast<int>(cl + in(1, 48)), static_cast<int>(ct + in(1, 48))};
            const std::vector<point> got = ellipse_pixels(bounds, clip);
            ASSERT_EQ(as_set(got), row_outline(bounds, clip)) << describe(bounds, clip);
            EXPECT_EQ(as_set(got).size(), got.size()) << describe(bounds, clip);
        }
    }
}

} // namespace
} // namespace vuro::raster
