// USER's rectangle helpers, as measured under Wine: half-open edges, empty rectangles, results
// set to zeros when there is nothing in common, and 32-bit wrapping sums.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <tuple>

namespace {

// Calls the rectangle functions on small literal rectangles and checks both the answer and the
// four edges they leave behind. RECT has no equality of its own, so edges() turns one into a tuple
// that the test macros can compare and print. The tests share no state and can run in any order.
std::tuple<LONG, LONG, LONG, LONG> edges(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

TEST(rect_calls, ask_about_points_and_emptiness_with_half_open_edges) {
    const RECT r{1, 1, 5, 5};
    EXPECT_TRUE(PtInRect(&r, {1, 1}));
    EXPECT_FALSE(PtInRect(&r, {5, 1}));
    EXPECT_FALSE(PtInRect(&r, {1, 5}));
    EXPECT_FALSE(PtInRect(nullptr, {1, 1}));
    // The first has its right edge left of its left edge, the second has no width; either is
    // enough to be empty, although both have height.
    const RECT reversed{5, 5, 4, 9}, flat{3, 3, 3, 9};
    EXPECT_TRUE(IsRectEmpty(&reversed));
    EXPECT_TRUE(IsRectEmpty(&flat));
    EXPECT_FALSE(IsRectEmpty(&r));
    // Equal means the same four numbers, empty or not.
    EXPECT_TRUE(EqualRect(&reversed, &reversed));
    const RECT zero{0, 0, 0, 0}, ones{1, 1, 1, 1};
    EXPECT_FALSE(EqualRect(&zero, &ones));
    EXPECT_FALSE(EqualRect(nullptr, &r));
}

TEST(rect_calls, intersect_and_unite_with_empty_rectangles_as_documented) {
    // r and touching share only x = 5: the overlap would run from max(1, 5) to min(5, 9), which
    // has no width.
    const RECT r{1, 1, 5, 5}, touching{5, 1, 9, 9}, flat{3, 3, 3, 9}, apart{7, 7, 9, 9};
    RECT out{9, 9, 9, 9};
    EXPECT_FALSE(IntersectRect(&out, &r, &touching));
    EXPECT_EQ(edges(out), edges({0, 0, 0, 0}));
    // Filled with nines again, so the zeros below must come from this call and not from the one
    // before.
    out = {9, 9, 9, 9};
    EXPECT_FALSE(IntersectRect(&out, &r, &apart));
    EXPECT_EQ(edges(out), edges({0, 0, 0, 0}));
    const RECT overlapping{3, 0, 9, 3};
    EXPECT_TRUE(IntersectRect(&out, &r, &overlapping));
    EXPECT_EQ(edges(out), edges({3, 1, 5, 3}));
    // An empty rectangle adds nothing to a union: flat reaches down to 9, yet the result stays r.
    EXPECT_TRUE(UnionRect(&out, &r, &flat));
    EXPECT_EQ(edges(out), edges(r));
    EXPECT_TRUE(UnionRect(&out, &r, &apart));
    EXPECT_EQ(edges(out), edges({1, 1, 9, 9}));
    const RECT zero{0, 0, 0, 0};
    EXPECT_FALSE(UnionRect(&out, &zero, &flat));
    EXPECT_EQ(edges(out), edges(zero));
    EXPECT_FALSE(IntersectRect(nullptr, &r, &r));
}

TEST(rect_calls, move_grow_copy_and_clear) {
    RECT r{1, 1, 5, 5};
    EXPECT_TRUE(OffsetRect(&r, 2, -3));
    EXPECT_EQ(edges(r), edges({3, -2, 7, 2}));
    r = {1, 1, 5, 5};
    EXPECT_TRUE(InflateRect(&r, -3, 1)); // not put back in order
    EXPECT_EQ(edges(r), edges({4, 0, 2, 6}));
    r = {1, 1, 5, 5};
    // The left edge, 1 - 2147483647, still fits; the right edge, 5 + 2147483647, passes the 32-bit
    // limit and wraps to -2147483644.
    EXPECT_TRUE(InflateRect(&r, INT_MAX, 0));
    EXPECT_EQ(edges(r), edges({-2147483646, 1, -2147483644, 5}));
    RECT copy{};
    EXPECT_TRUE(CopyRect(&copy, &r));
    EXPECT_EQ(edges(copy), edges(r));
    EXPECT_TRUE(SetRectEmpty(&copy));
    EXPECT_EQ(edges(copy), edges({0, 0, 0, 0}));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(CopyRect(nullptr, &r));
    EXPECT_FALSE(SetRectEmpty(nullptr));
}

} // namespace
