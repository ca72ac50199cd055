// Boxes, pixel access, fills and copies, each against a per-pixel statement of the rule.
#include "raster/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace vuro::raster {
namespace {

std::vector<pixel> pixels_of(const surface& s) {
    // The tests compare this with lists of width * height values in row order, so it suits
    // surfaces whose stride equals their width; contents() below handles wider strides.
    return {s.pixels().begin(), s.pixels().end()};
}

// Every pixel different, so a pixel copied from the wrong place shows.
surface numbered(int width, int height, pixel base) {
    // Values count up along the rows from base: in numbered(4, 3, 100) the last pixel, (3, 2),
    // holds 100 + 2 * 4 + 3 = 111. A width or height of 0 leaves nothing to write.
    surface s(width, height);
    surface_view v = s.view();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) v.row(y)[x] = base + static_cast<pixel>(y * width + x);
    return s;
}

TEST(box, sizes_are_64_bit_and_intersection_can_be_empty) {
    // The full range is 2^32 - 1 wide, which an int cannot hold. A reversed box reports a negative
    // width, not 0.
    EXPECT_EQ((box{INT_MIN, INT_MIN, INT_MAX, INT_MAX}.width()), 4294967295LL);
    EXPECT_EQ((box{INT_MAX, 0, INT_MIN, 0}.width()), -4294967295LL);
    EXPECT_TRUE((box{3, 1, 3, 9}.empty()));
    EXPECT_TRUE((box{4, 1, 3, 9}.empty()));
    EXPECT_TRUE((box{0, 9, 3, 9}.empty()));
    EXPECT_FALSE((box{0, 0, 1, 1}.empty()));
    EXPECT_EQ(intersect({0, 0, 10, 10}, {5, -5, 20, 7}), (box{5, 0, 10, 7}));
    // Right and bottom edges are exclusive, so boxes that only touch share no pixel.
    EXPECT_TRUE(intersect({0, 0, 10, 10}, {10, 0, 20, 10}).empty());
    EXPECT_TRUE(intersect({0, 0, 10, 10}, {-5, 11, 20, 12}).empty());
    const box b{2, 3, 5, 7};
    EXPECT_TRUE(b.contains(2, 3) && b.contains(4, 6));
    EXPECT_FALSE(b.contains(5, 3) || b.contains(2, 7) || b.contains(1, 3) || b.contains(2, 2));
}

TEST(box, translation_holds_edges_in_the_int_range_and_union_skips_empty_boxes) {
    // Each edge is held in range by itself, so a box can shrink or become empty: moving {-10, 0,
    // 10, 5} by INT_MIN stops the left edge at INT_MIN while the right one reaches INT_MIN + 10,
    // leaving 10 of 20 columns.
    const struct {
        box from;
        std::int64_t dx, dy;
        box want;
    } moves[] = {
        {{1, 2, 5, 6}, 10, -20, {11, -18, 15, -14}},
        {{0, 0, 10, 10}, INT_MAX, 0, {INT_MAX, 0, INT_MAX, 10}},
        {{-10, 0, 10, 5}, INT_MIN, 0, {INT_MIN, 0, INT_MIN + 10, 5}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         -(std::int64_t{1} << 40),
         std::int64_t{1} << 40,
         {INT_MIN, INT_MAX, INT_MIN, INT_MAX}},
    };
    for (const auto& m : moves)
        EXPECT_EQ(m.from.translated(m.dx, m.dy), m.want) << m.dx << ", " << m.dy;

    EXPECT_EQ((box{0, 0, 2, 2}.united({5, -1, 6, 1})), (box{0, -1, 6, 2}));
    // An empty box adds nothing, not even its position; otherwise the default box would pull the
    // union towards its own corner.
    EXPECT_EQ((box{}.united({5, -1, 6, 1})), (box{5, -1, 6, 1}));
    EXPECT_EQ((box{0, 0, 2, 2}.united({90, 90, 90, 99})), (box{0, 0, 2, 2}));
}

TEST(surface, construction_fills_and_negative_sizes_give_empty_surfaces) {
    surface s(3, 2, 0x00112233);
    EXPECT_EQ(pixels_of(s), std::vector<pixel>(6, 0x00112233));
    EXPECT_EQ(s.view().stride, 3);
    // A negative width counts as 0, so there is no pixel to read, not even at (0, 0).
    surface none(-4, 5);
    EXPECT_EQ(none.width(), 0);
    EXPECT_TRUE(none.pixels().empty());
    EXPECT_FALSE(get_pixel(none.view(), 0, 0).has_value());
}

// Small surfaces come from the heap, large ones are mapped alone in huge pages (640 x 400 and up,
// the largest here across two of them): every kind starts as its fill, and copies and moves keep
// every pixel, the last one included.
TEST(surface, every_size_starts_as_its_fill_and_copies_and_moves_keep_it) {
    const point sizes[] = {{1, 1}, {320, 200}, {640, 400}, {648, 427}, {1024, 768}};
    for (const point size : sizes) {
        // Newly mapped pages read as 0 by themselves, so only the second fill shows that large
        // surfaces are really written.
        for (const pixel fill : {pixel{0}, pixel{0x00123456}}) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
            surface s(size.x, size.y, fill);
            ASSERT_EQ(s.pixels().size(), std::size_t(size.x) * std::size_t(size.y));
            ASSERT_TRUE(std::all_of(s.pixels().begin(), s.pixels().end(),
                                    [&](pixel p) { return p == fill; }));
            // Marks the last pixel after the fill check, so that a copy stopping short is noticed.
            set_pixel(s.view(), size.x - 1, size.y - 1, 0x00ABCDEF);
            const surface copy = s;
            EXPECT_EQ(pixels_of(copy), pixels_of(s));
            // The targets start with another size and fill, so assignment has to replace both the
            // dimensions and the pixels.
            surface assigned(2, 2, 7);
            assigned = copy;
            EXPECT_EQ(pixels_of(assigned), pixels_of(s));
            surface moved(3, 3, 9);
            moved = std::move(assigned);
            EXPECT_EQ(moved.width(), size.x);
            EXPECT_EQ(pixels_of(moved), pixels_of(s));
        }
    }
}

// A window's surface: whatever the column and size, that column starts a cache line in every row,
// the rows stay apart (each written with its own value, none overwrites another), and a copy
// keeps the layout and every pixel.
TEST(surface, line_aligned_rows_start_the_column_on_a_cache_line_and_copies_keep_them) {
    // A 64-byte line holds 16 pixels, so column 16 needs the same layout as column 0, while 4 and
    // 11 need the row starts shifted off the line boundary.
    const struct {
        int width, height, column;
    } cases[] = {{1, 1, 0}, {5, 3, 4}, {17, 9, 16}, {648, 427, 4}, {648, 427, 11}, {1030, 700, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " column " +
                     std::to_string(c.column));
        surface s(c.width, c.height, line_aligned{c.column});
        surface_view v = s.view();
        // The stride may be wider than the row, so pixels are reached through row(y) and not
        // through y * width.
        ASSERT_GE(v.stride, c.width);
        for (int y = 0; y < c.height; ++y) {
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(v.row(y) + c.column) % 64, 0u);
            ASSERT_TRUE(std::all_of(v.row(y), v.row(y) + c.width, [](pixel p) { return p == 0; }));
            // Filling row y before row y + 1 is checked for zeros exposes a fill that runs on into
            // the next row. The value y + 1 is never 0, so a written row differs from an untouched
            // one.
            fill_span(v, y, 0, c.width, static_cast<pixel>(y + 1));
        }
        surface copy = s;
        const surface_view w = copy.view();
        EXPECT_EQ(w.stride, v.stride);
        for (int y = 0; y < c.height; ++y) {
            // The copy has its own storage, whose address need not sit on a line boundary in the
            // same way, so the alignment is checked again and not taken from the equal stride.
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(w.row(y) + c.column) % 64, 0u);
            ASSERT_TRUE(std::all_of(w.row(y), w.row(y) + c.width,
                                    [&](pixel p) { return p == static_cast<pixel>(y + 1); }));
        }
    }
}

TEST(surface, pixel_access_outside_the_surface_reads_and_writes_nothing) {
    surface s = numbered(4, 3, 100);
    const std::vector<pixel> before = pixels_of(s);
    // One point just past each side, then a pair of extremes that would overflow if turned into an
    // index before the range check.
    const point outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MAX}};
    for (const point p : outside) {
        EXPECT_FALSE(get_pixel(s.view(), p.x, p.y).has_value());
        EXPECT_FALSE(set_pixel(s.view(), p.x, p.y, 7));
    }
    EXPECT_EQ(pixels_of(s), before);
    // The same calls work on the last pixel inside, so the refusals above are not simply refusals
    // of everything.
    EXPECT_EQ(get_pixel(s.view(), 3, 2), 100u + 11);
    EXPECT_TRUE(set_pixel(s.view(), 3, 2, 7));
    EXPECT_EQ(get_pixel(s.view(), 3, 2), 7u);
}

TEST(surface, fills_stay_inside_clip_and_surface) {
    struct fill_case {
        box rect, clip;
    };
    // In order: a rectangle larger than the surface; a partial overlap that leaves {4, 1, 7, 4}; a
    // clip that only touches the rectangle at x = 9, so nothing is filled; and a full-range width
    // that fills just row 3.
    const fill_case cases[] = {{{-5, -5, 50, 50}, {0, 0, 100, 100}},
                               {{2, 1, 9, 6}, {4, -3, 7, 4}},
                               {{2, 1, 9, 6}, {9, 1, 12, 6}},
                               {{INT_MIN, 3, INT_MAX, 4}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}}};
    for (const fill_case& c : cases) {
        surface s(10, 8, 1);
        fill_rect(s.view(), c.rect, c.clip, 2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(*get_pixel(s.view(), x, y),
                          c.rect.contains(x, y) && c.clip.contains(x, y) ? 2u : 1u);
    }
    surface s(6, 2, 1);
    // The arguments after the row are a start and an exclusive end: -3 to 2 fills columns 0 and 1
    // of row 1. An end of INT_MAX stops at the surface's edge, and row 2 does not exist, so the 7
    // appears nowhere.
    fill_span(s.view(), 1, -3, 2, 5);
    fill_span(s.view(), 0, 4, INT_MAX, 6);
    fill_span(s.view(), 2, 0, 6, 7);
    EXPECT_EQ(pixels_of(s), (std::vector<pixel>{1, 1, 1, 1, 6, 6, 5, 5, 1, 1, 1, 1}));
}

// The copy rule pixel by pixel: a destination pixel inside clip and surface takes the source
// pixel it maps to if that lies inside src_rect and the source surface, as the source was
// before the copy.
std::vector<pixel> expected_copy(surface_view dst, int dst_x, int dst_y, surface_view src,
                                 box src_rect, box clip) {
    // Source and destination may share memory, so the source is saved first. The list is packed,
    // hence indexed by width below and not by stride.
    std::vector<pixel> before_src;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) before_src.push_back(src.row(y)[x]);
    std::vector<pixel> out;
    // The shift from source to destination, in 64 bits because the difference of two ints may not
    // fit an int. With a shift of 3, destination column 5 takes source column 2.
    const long long dx = static_cast<long long>(dst_x) - src_rect.left;
    const long long dy = static_cast<long long>(dst_y) - src_rect.top;
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            const long long sx = x - dx, sy = y - dy;
            const bool from_source = clip.contains(x, y) && sx >= src_rect.left &&
                                     sx < src_rect.right && sy >= src_rect.top &&
                                     sy < src_rect.bottom && sx >= 0 && sx < src.width && sy >= 0 &&
                                     sy < src.height;
            // Pixels the copy does not reach are read from the live destination, so this function
            // must be called before copy_rect.
            out.push_back(from_source ? before_src[sy * src.width + sx] : dst.row(y)[x]);
        }
    }
    return out;
}

// Short rows, and rows long enough to be moved without memmove while rows overlap rows.
TEST(surface, scrolling_within_one_surface_moves_every_pixel_once) {
    // The signs cover each direction in which a row or pixel could be overwritten before it is
    // read. {12, 0} moves the narrow surface wholly out of itself, so nothing changes there, and
    // {0, 0} copies it onto itself.
    const point shifts[] = {{1, 0},  {-1, 0},  {0, 1}, {0, -1}, {3, 2},  {-3, 2},
                            {3, -2}, {-3, -2}, {0, 0}, {12, 0}, {-11, 5}};
    for (const int width : {12, 600}) {
        for (const point d : shifts) {
            SCOPED_TRACE(std::to_string(width) + ": " + std::to_string(d.x) + "," +
                         std::to_string(d.y));
            surface s = numbered(width, 9, 1000);
            const box whole = s.view().bounds();
            const std::vector<pixel> want =
                expected_copy(s.view(), d.x, d.y, s.view(), whole, whole);
            copy_rect(s.view(), d.x, d.y, s.view(), whole, whole);
            EXPECT_EQ(pixels_of(s), want);
        }
    }
}

TEST(surface, copies_clip_source_to_its_surface_and_destination_to_clip) {
    std::mt19937 rng(5);
    const auto any = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    for (int i = 0; i < 400; ++i) {
        // The separate source may have no pixels at all; the destination has at least one.
        surface a = numbered(any(0, 14), any(0, 11), 1);
        // Starting at 5000 keeps the two surfaces' values apart, as the first holds at most 14 *
        // 11 = 154 pixels counted from 1.
        surface b = numbered(any(1, 14), any(1, 11), 5000);
        const bool same = i % 2 == 0;
        surface_view dst = b.view();
        surface_view src = same ? b.view() : a.view();
        const int left = any(-6, 16), top = any(-6, 14);
        // Width and height may come out as low as -2, so empty and reversed source rectangles are
        // tried too.
        const box src_rect{left, top, left + any(-2, 18), top + any(-2, 16)};
        const int cl = any(-4, 14), ct = any(-4, 12);
        const box clip{cl, ct, cl + any(0, 18), ct + any(0, 16)};
        const int dst_x = any(-10, 16), dst_y = any(-10, 14);
        const std::vector<pixel> want = expected_copy(dst, dst_x, dst_y, src, src_rect, clip);
        copy_rect(dst, dst_x, dst_y, src, src_rect, clip);
        ASSERT_EQ(pixels_of(b), want) << "case " << i;
    }
}

TEST(surface, copies_with_extreme_coordinates_do_not_overflow) {
    surface a = numbered(5, 4, 1);
    surface b(5, 4, 0);
    const box all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    // Offsets of 2^31 and more put the source far from the destination.
    copy_rect(b.view(), 0, 0, a.view(), all, all);
    copy_rect(b.view(), INT_MAX, INT_MAX, a.view(), {0, 0, 5, 4}, all);
    // The shift is INT_MIN - (INT_MAX - 1) = -(2^32 - 2), which cut to 32 bits would look like a
    // shift of 2.
    copy_rect(b.view(), INT_MIN, 0, a.view(), {INT_MAX - 1, 0, INT_MAX, 4}, all);
    // No pixel of the source is 0, so a single one copied by mistake would show.
    EXPECT_EQ(pixels_of(b), std::vector<pixel>(20, 0));
    // Equal negative corners cancel to a shift of 0, so this copies the whole source although the
    // rectangle is wider than an int can say.
    copy_rect(b.view(), -7, -7, a.view(), {-7, -7, INT_MAX, INT_MAX}, all);
    EXPECT_EQ(pixels_of(b), pixels_of(a));
}

// Reads row by row through the view, leaving out whatever lies between its width and its stride.
std::vector<pixel> contents(surface_view v) {
    std::vector<pixel> out;
    out.reserve(std::size_t(v.width) * std::size_t(v.height));
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) out.push_back(v.row(y)[x]);
    return out;
}

TEST(surface, views_with_a_wider_stride_touch_only_their_own_pixels) {
    surface big = numbered(10, 8, 1);
    const std::vector<pixel> before = pixels_of(big);
    const surface_view whole = big.view();
    // A window on columns 3 to 6 and rows 2 to 4 of the large surface, sharing its memory and its
    // stride of 10.
    const surface_view inner{whole.row(2) + 3, 4, 3, whole.stride};
    // Larger than the window on every side, so only the window's own width and height can keep the
    // copy and the fill within it.
    const box everywhere{-10, -10, 10, 10};
    const auto outside_unchanged = [&] {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                if (x >= 3 && x < 7 && y >= 2 && y < 5) continue;
                EXPECT_EQ(*get_pixel(whole, x, y), before[y * 10 + x]) << x << "," << y;
            }
        }
    };
    const std::vector<pixel> shifted =
        expected_copy(inner, 1, 1, inner, inner.bounds(), everywhere);
    copy_rect(inner, 1, 1, inner, inner.bounds(), everywhere);
    EXPECT_EQ(contents(inner), shifted);
    // Window pixel (1, 1) is (4, 3) of the large surface and takes window pixel (0, 0), which is
    // (3, 2) there.
    EXPECT_EQ(*get_pixel(whole, 4, 3), before[2 * 10 + 3]);
    outside_unchanged();
    fill_rect(inner, everywhere, everywhere, 0);
    EXPECT_EQ(contents(inner), std::vector<pixel>(12, 0));
    outside_unchanged();
}

} // namespace
} // namespace vuro::raster
