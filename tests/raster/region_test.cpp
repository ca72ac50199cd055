// Region operations against a pixel-by-pixel reference: every result must hold exactly the
// pixels the operation gives, in the one canonical form (y-x bands, touching boxes and equal
// touching bands merged).
#include "raster/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace vuro::raster {
namespace {

constexpr int side = 24;
using pixels = std::array<std::array<bool, side>, side>;

pixels pixels_of(const region& r) {
    pixels p{};
    for (const auto& b : r.boxes())
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) p[y][x] = true;
    return p;
}

// The canonical region of a pixel set, built row by row.
region canonical(const pixels& p) {
    region out;
    for (int y = 0; y < side; ++y) {
        region row;
        for (int x = 0; x < side;) {
            if (!p[y][x]) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < side && p[y][x]) ++x;
            row = combine(row, region({left, y, x, y + 1}), region_op::or_op);
        }
        out = combine(out, row, region_op::or_op);
    }
    return out;
}

bool apply(region_op op, bool a, bool b) {
    switch (op) {
    case region_op::and_op:
        return a && b;
    case region_op::or_op:
        return a || b;
    case region_op::xor_op:
        return a != b;
    case region_op::diff_op:
        return a && !b;
    }
    return false;
}

// The left and right edges of each band, with the band's top and bottom.
struct band_edges {
    int top, bottom;
    std::vector<std::pair<int, int>> spans;
};

std::vector<band_edges> bands_of(const region& r) {
    std::vector<band_edges> bands;
    for (const auto& b : r.boxes()) {
        if (bands.empty() || bands.back().top != b.top) bands.push_back({b.top, b.bottom, {}});
        bands.back().spans.emplace_back(b.left, b.right);
    }
    return bands;
}

// Checks the canonical form without help from combine.
void expect_canonical(const region& r) {
    const auto bands = bands_of(r);
    for (std::size_t i = 1; i < bands.size(); ++i) {
        if (bands[i].top == bands[i - 1].bottom) {
            ASSERT_NE(bands[i].spans, bands[i - 1].spans);
        }
    }
    const auto& boxes = r.boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ASSERT_FALSE(boxes[i].empty());
        if (i == 0) continue;
        const auto& p = boxes[i - 1];
        const auto& b = boxes[i];
        if (b.top == p.top) {
            ASSERT_EQ(b.bottom, p.bottom);
            ASSERT_GT(b.left, p.right); // sorted, apart
        } else {
            ASSERT_GE(b.top, p.bottom);
        }
    }
}

region random_region(std::mt19937& random) {
    std::uniform_int_distribution<int> coordinate(0, side), count(0, 6), op(0, 3);
    region r;
    for (int i = count(random); i > 0; --i) {
        const region box(
            {coordinate(random), coordinate(random), coordinate(random), coordinate(random)});
        r = combine(r, box, static_cast<region_op>(op(random)));
    }
    return r;
}

TEST(region, every_operation_gives_exactly_its_pixels_in_canonical_form) {
    std::mt19937 random(15);
    for (int round = 0; round < 2000; ++round) {
        const region a = random_region(random), b = random_region(random);
        const pixels pa = pixels_of(a), pb = pixels_of(b);
        for (region_op op :
             {region_op::and_op, region_op::or_op, region_op::xor_op, region_op::diff_op}) {
            const region got = combine(a, b, op);
            pixels want{};
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) want[y][x] = apply(op, pa[y][x], pb[y][x]);
            ASSERT_EQ(pixels_of(got), want) << round << " op " << static_cast<int>(op);
            expect_canonical(got);
            ASSERT_EQ(got, canonical(want)) << round << " op " << static_cast<int>(op);
        }
    }
}

TEST(region, equal_touching_bands_merge_and_unequal_ones_stay_apart) {
    const region top({0, 0, 4, 2}), below({0, 2, 4, 5}), shifted({1, 5, 4, 6});
    const region stacked =
        combine(combine(top, below, region_op::or_op), shifted, region_op::or_op);
    const std::vector<box> expected{{0, 0, 4, 5}, {1, 5, 4, 6}};
    EXPECT_EQ(stacked.boxes(), expected);
    // Cutting the middle out splits the one band into two.
    const region cut = combine(stacked, region({0, 2, 4, 3}), region_op::diff_op);
    const std::vector<box> split{{0, 0, 4, 2}, {0, 3, 4, 5}, {1, 5, 4, 6}};
    EXPECT_EQ(cut.boxes(), split);
}

TEST(region, box_edits_ignore_empty_boxes_and_offsets_stay_canonical_at_the_int_edge) {
    region r;
    r.add({0, 0, 4, 2});
    r.add({4, 0, 0, 9}); // reversed: no pixels
    r.add({0, 2, 4, 4});
    EXPECT_EQ(r.boxes(), (std::vector<box>{{0, 0, 4, 4}}));
    r.remove({9, 1, 1, 3});
    EXPECT_EQ(r.boxes(), (std::vector<box>{{0, 0, 4, 4}}));
    r.remove({1, 1, 3, 3});
    EXPECT_EQ(r.boxes().size(), 4u);
    r.offset(-1, 10);
    EXPECT_EQ(r.bounds(), (box{-1, 10, 3, 14}));
    r.limit({0, 0, 9, 9});
    EXPECT_TRUE(r.empty());

    // Moved against the end of the range, the hole's column is held away and the two bands
    // that differed only by it become one.
    region holed;
    holed.add({0, 0, 10, 2});
    holed.add({0, 2, 4, 4});
    holed.add({6, 2, 10, 4});
    holed.offset(INT_MAX - 4, 0);
    EXPECT_EQ(holed.boxes(), (std::vector<box>{{INT_MAX - 4, 0, INT_MAX, 4}}));
}

// Spans as scan sources give them and worse: rows out of order, spans of a row overlapping,
// touching, empty or repeated. The region must hold exactly their pixels, canonically.
TEST(region, of_spans_holds_exactly_their_pixels_in_canonical_form) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> row(0, side - 1), column(0, side), count(0, 40);
    for (int round = 0; round < 2000; ++round) {
        std::vector<span> spans(static_cast<std::size_t>(count(random)));
        pixels want{};
        for (span& s : spans) {
            s = {row(random), column(random), column(random)};
            for (int x = s.x0; x < s.x1; ++x) want[s.y][x] = true;
        }
        if (round % 2)
            std::sort(spans.begin(), spans.end(),
                      [](const span& a, const span& b) { return a.y < b.y; });
        const region got = region::of_spans(spans);
        ASSERT_EQ(pixels_of(got), want) << round;
        expect_canonical(got);
        ASSERT_EQ(got, canonical(want)) << round;
    }
    // Rows of equal spans, one below the other, become one band.
    const std::vector<span> column_of_rows{{3, 1, 5}, {4, 1, 3}, {4, 3, 5}, {5, 1, 5}};
    EXPECT_EQ(region::of_spans(column_of_rows).boxes(), (std::vector<box>{{1, 3, 5, 6}}));
}

} // namespace
} // namespace vuro::raster
