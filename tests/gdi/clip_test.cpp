/*
 * Checks how clip regions are built, combined, moved and reported, and which pixels they let
 * drawing reach. Regions go into a DC through SelectClipRgn, SelectObject or the calls that change
 * the clip in place, and the result is read back as the kind and box from GetClipBox or as pixels
 * after drawing. The DC works with its own copy, so a test may delete its region while the clip
 * stays in force. Clip regions are held in device units but clip boxes come back in logical ones,
 * so the mapping matters when reading and filling.
 */
#include "canvas.h"
#include "testing/gdi_testing.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using vuro::gdi::test::canvas;

// The box starts at -1 so that a call which leaves it unwritten does not pass for an empty clip,
// whose box is all zero.
RECT clip_box(HDC dc, int* kind) {
    RECT r{-1, -1, -1, -1};
    *kind = GetClipBox(dc, &r);
    return r;
}

void expect_rect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(clipping, rect_regions_are_ordered_and_empty_without_area) {
    RECT box{};
    HRGN reversed = CreateRectRgn(10, 20, 0, 5);
    EXPECT_EQ(GetRgnBox(reversed, &box), SIMPLEREGION);
    expect_rect(box, 0, 5, 10, 20);
    // No width means no area, and the box is then all zero rather than (5,5,5,10).
    HRGN flat = CreateRectRgn(5, 5, 5, 10);
    EXPECT_EQ(GetRgnBox(flat, &box), NULLREGION);
    expect_rect(box, 0, 0, 0, 0);
    DeleteObject(reversed);
    DeleteObject(flat);
}

TEST(clipping, combined_regions_report_their_kind) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(20, 0, 30, 10);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    // There is a gap from 10 to 20 between the two, so the region needs two boxes, while its
    // bounding box spans the gap.
    EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
    GetRgnBox(out, &box);
    expect_rect(box, 0, 0, 30, 10);
    EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), NULLREGION);
    // Two boxes that touch make one.
    HRGN c = CreateRectRgn(10, 0, 20, 10);
    // The third box fills the gap from 10 to 20, so adding it to these two gives (0,0,30,10), a
    // single rectangle.
    HRGN ab = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(ab, a, b, RGN_OR);
    EXPECT_EQ(CombineRgn(out, ab, c, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(out, out, c, RGN_DIFF), COMPLEXREGION);
    EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(out, a, b, 99), ERROR);
    EXPECT_EQ(CombineRgn(out, a, reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN)), RGN_OR), ERROR);
    for (HRGN r : {a, b, c, ab, out}) DeleteObject(r);
}

TEST(clipping, a_fresh_memory_dc_clips_to_its_one_pixel_bitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    int kind = 0;
    const RECT r = clip_box(dc, &kind);
    EXPECT_EQ(kind, SIMPLEREGION);
    expect_rect(r, 0, 0, 1, 1);
    HRGN big = CreateRectRgn(-5, -5, 100, 100);
    EXPECT_EQ(SelectClipRgn(dc, big), SIMPLEREGION);
    expect_rect(clip_box(dc, &kind), 0, 0, 1, 1);
    DeleteObject(big);
    DeleteDC(dc);
}

TEST(clipping, select_clip_rgn_keeps_a_copy_and_null_removes_it) {
    canvas c(40, 30);
    HRGN region = CreateRectRgn(5, 6, 15, 16);
    EXPECT_EQ(SelectClipRgn(c.dc(), region), SIMPLEREGION);
    // Changing or deleting the program's region leaves the DC's copy as it was.
    HRGN other = CreateRectRgn(0, 0, 1, 1);
    // Had the DC kept the handle itself, the clip box would now be (0,0,1,1).
    CombineRgn(region, other, nullptr, RGN_COPY);
    DeleteObject(region);
    int kind = 0;
    expect_rect(clip_box(c.dc(), &kind), 5, 6, 15, 16);
    EXPECT_EQ(kind, SIMPLEREGION);
    c.fill(RGB(255, 0, 0));
    EXPECT_EQ(c.count(RGB(255, 0, 0)), 100);
    EXPECT_EQ(c.at(5, 6), RGB(255, 0, 0));
    EXPECT_EQ(c.at(15, 6), 0u);

    EXPECT_EQ(SelectClipRgn(c.dc(), nullptr), SIMPLEREGION);
    expect_rect(clip_box(c.dc(), &kind), 0, 0, 40, 30);
    DeleteObject(other);
}

TEST(clipping, clip_box_kinds_follow_the_effective_clip) {
    canvas c(40, 30);
    int kind = 0;
    HRGN outside = CreateRectRgn(50, 50, 60, 60);
    // The answer is about what can be drawn on, so a region wholly off the bitmap counts as empty
    // though it has area.
    EXPECT_EQ(SelectClipRgn(c.dc(), outside), NULLREGION);
    expect_rect(clip_box(c.dc(), &kind), 0, 0, 0, 0);
    EXPECT_EQ(kind, NULLREGION);

    HRGN left = CreateRectRgn(0, 0, 5, 5);
    // Runs past the bitmap's corner at (40,30), so only 10 x 10 of it can be filled, besides the 5
    // x 5 of the other box.
    HRGN right = CreateRectRgn(30, 20, 45, 35);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, left, right, RGN_OR);
    EXPECT_EQ(SelectClipRgn(c.dc(), both), COMPLEXREGION);
    expect_rect(clip_box(c.dc(), &kind), 0, 0, 40, 30);
    EXPECT_EQ(kind, COMPLEXREGION);
    c.fill(RGB(0, 255, 0));
    EXPECT_EQ(c.count(RGB(0, 255, 0)), 25 + 10 * 10);
    // A region selected with SelectObject is a clip region as well.
    EXPECT_EQ(SelectObject(c.dc(), left), reinterpret_cast<HGDIOBJ>(SIMPLEREGION));
    expect_rect(clip_box(c.dc(), &kind), 0, 0, 5, 5);
    EXPECT_EQ(GetClipBox(nullptr, nullptr), ERROR);
    EXPECT_EQ(SelectClipRgn(c.dc(), reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN))), ERROR);
    for (HRGN r : {outside, left, right, both}) DeleteObject(r);
}

TEST(clipping, the_clip_box_is_in_logical_units_in_the_given_order) {
    canvas c(200, 200);
    HRGN region = CreateRectRgn(0, 0, 100, 100);
    SelectClipRgn(c.dc(), region);
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(c.dc(), -1, 2, nullptr);
    SetViewportExtEx(c.dc(), 1, 1, nullptr);
    SetWindowOrgEx(c.dc(), 3, 3, nullptr);
    int kind = 0;
    // Logical x is 3 - device x and logical y is 3 + 2 * device y, so the corner (100,100) becomes
    // (-97,203). Left stays greater than right, as the edges are not sorted on the way back.
    expect_rect(clip_box(c.dc(), &kind), 3, 3, -97, 203);
    EXPECT_EQ(kind, SIMPLEREGION);
    DeleteObject(region);
}

TEST(clipping, regions_are_counted_and_the_dc_copy_is_not) {
    const auto before = vuro::gdi::live_object_counts();
    canvas c(4, 4);
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    SelectClipRgn(c.dc(), region);
    EXPECT_EQ(vuro::gdi::live_object_counts().regions, before.regions + 1);
    EXPECT_TRUE(DeleteObject(region));
    // The DC still clips with its copy at this point, and that copy does not show in the count.
    EXPECT_EQ(vuro::gdi::live_object_counts().regions, before.regions);
}

TEST(clipping, a_figure_through_a_complex_clip_lights_exactly_the_clipped_pixels) {
    // A checkerboard of 3-pixel boxes with one hole: the same figures drawn unclipped must
    // agree with the clipped ones on every pixel the clip lets through, and nothing else changes.
    constexpr int side = 60, cell = 3;
    HRGN board = CreateRectRgn(0, 0, 0, 0);
    // Boxes whose row and column add up to an even number are joined: odd rows start at column 1,
    // which gives 10 boxes in each of the 20 rows.
    for (int row = 0; row < side / cell; ++row)
        for (int column = row % 2; column < side / cell; column += 2) {
            HRGN box =
                CreateRectRgn(column * cell, row * cell, (column + 1) * cell, (row + 1) * cell);
            CombineRgn(board, board, box, RGN_OR);
            DeleteObject(box);
        }
    // Its edges are not multiples of 3, so it cuts through boxes: the one from (18,18) to (21,21)
    // loses just its last pixel, (20,20).
    HRGN hole = CreateRectRgn(20, 20, 40, 40);
    CombineRgn(board, board, hole, RGN_DIFF);
    canvas clipped(side, side), plain(side, side);
    for (const canvas* c : {&clipped, &plain}) {
        // The DC is the only holder of this pen until the end of the test, where selecting a stock
        // pen hands it back for deletion.
        SelectObject(c->dc(), CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        SelectObject(c->dc(), CreateSolidBrush(RGB(0, 0, 255)));
    }
    SelectClipRgn(clipped.dc(), board);
    for (HDC dc : {clipped.dc(), plain.dc()}) {
        Ellipse(dc, 2, 5, 57, 50);
        Ellipse(dc, -30, 10, 30, 70);
        Rectangle(dc, 45, 1, 59, 15);
    }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool in_hole = x >= 20 && x < 40 && y >= 20 && y < 40;
            // Works out the clip by arithmetic, apart from the region code: pixel (4,3) is in cell
            // (1,1), whose sum 2 is even, so it shows; (3,0) is in cell (1,0) and does not.
            const bool through = (x / cell + y / cell) % 2 == 0 && !in_hole;
            const COLORREF expected = through ? plain.at(x, y) : 0;
            // ASSERT stops at the first wrong pixel, as up to 3600 could otherwise be reported.
            ASSERT_EQ(clipped.at(x, y), expected) << x << "," << y;
        }
    for (const canvas* c : {&clipped, &plain}) {
        DeleteObject(SelectObject(c->dc(), GetStockObject(BLACK_PEN)));
        DeleteObject(SelectObject(c->dc(), GetStockObject(WHITE_BRUSH)));
    }
    DeleteObject(hole);
    DeleteObject(board);
}

// The clip calls that change the DC's clip region step by step, each case on a fresh 12 x 6
// canvas: the pixels a fill reaches afterwards ('#'), and the kind the last call answers.
struct clip_steps {
    const char* name;
    void (*steps)(HDC dc);
    int (*last)(HDC dc);
    int kind;
    const char* mask[6];
};

// The first case shows how to read an entry: (8,4,2,1) is put in order as (2,1,8,4) and moved by
// the origin (1,1) to (3,2,9,5), which is columns 3 to 8 of rows 2 to 4.
const clip_steps clip_step_cases[] = {
    {"a rectangle with its corners swapped, moved by the viewport origin",
     [](HDC dc) { SetViewportOrgEx(dc, 1, 1, nullptr); },
     [](HDC dc) { return IntersectClipRect(dc, 8, 4, 2, 1); },
     SIMPLEREGION,
     {"............", "............", "...######...", "...######...", "...######...",
      "............"}},
    {"a rectangle scaled and turned upside down by the mapping",
     [](HDC dc) {
         // Device x is 2 * x and device y is 5 - y, so (1,1,3,4) becomes (2,1,6,4) once top and
         // bottom are swapped.
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExtEx(dc, 1, 1, nullptr);
         SetViewportExtEx(dc, 2, -1, nullptr);
         SetViewportOrgEx(dc, 0, 5, nullptr);
     },
     [](HDC dc) { return IntersectClipRect(dc, 1, 1, 3, 4); },
     SIMPLEREGION,
     {"............", "..####......", "..####......", "..####......", "............",
      "............"}},
    {"a hole cut out of the whole surface when there is no clip region",
     [](HDC) {},
     [](HDC dc) { return ExcludeClipRect(dc, 2, 1, 5, 3); },
     COMPLEXREGION,
     {"############", "##...#######", "##...#######", "############", "############",
      "############"}},
    {"a hole cut out of a kept rectangle",
     [](HDC dc) { IntersectClipRect(dc, 1, 1, 11, 5); },
     [](HDC dc) { return ExcludeClipRect(dc, 3, 0, 6, 3); },
     COMPLEXREGION,
     {"............", ".##...#####.", ".##...#####.", ".##########.", ".##########.",
      "............"}},
    {"a hole that covers the whole kept rectangle",
     [](HDC dc) { IntersectClipRect(dc, 1, 1, 4, 4); },
     [](HDC dc) { return ExcludeClipRect(dc, 0, 0, 6, 6); },
     NULLREGION,
     {"............", "............", "............", "............", "............",
      "............"}},
    {"a region or'ed in with no clip region keeps the whole surface",
     [](HDC) {},
     [](HDC dc) {
         HRGN r = CreateRectRgn(0, 0, 2, 2);
         const int kind = ExtSelectClipRgn(dc, r, RGN_OR);
         DeleteObject(r);
         return kind;
     },
     SIMPLEREGION,
     {"############", "############", "############", "############", "############",
      "############"}},
    {"a region xor'ed with the clip region, in device units whatever the mapping",
     [](HDC dc) {
         IntersectClipRect(dc, 0, 0, 6, 4);
         // Set after the rectangle, so that only the region below could be affected. Its overlap
         // with the clip, (4,2,6,4), drops out; had the origin counted, the region would lie at
         // (7,5,12,9).
         SetViewportOrgEx(dc, 3, 3, nullptr);
     },
     [](HDC dc) {
         HRGN r = CreateRectRgn(4, 2, 9, 6);
         const int kind = ExtSelectClipRgn(dc, r, RGN_XOR);
         DeleteObject(r);
         return kind;
     },
     COMPLEXREGION,
     {"######......", "######......", "####..###...", "####..###...", "....#####...",
      "....#####..."}},
    {"a region taken away from the clip region",
     [](HDC dc) { IntersectClipRect(dc, 0, 0, 6, 4); },
     [](HDC dc) {
         HRGN r = CreateRectRgn(2, 0, 4, 6);
         const int kind = ExtSelectClipRgn(dc, r, RGN_DIFF);
         DeleteObject(r);
         return kind;
     },
     COMPLEXREGION,
     {"##..##......", "##..##......", "##..##......", "##..##......", "............",
      "............"}},
    {"no region with RGN_COPY: the clip region is gone",
     [](HDC dc) { IntersectClipRect(dc, 0, 0, 2, 2); },
     [](HDC dc) { return ExtSelectClipRgn(dc, nullptr, RGN_COPY); },
     SIMPLEREGION,
     {"############", "############", "############", "############", "############",
      "############"}},
    {"no region with another mode is refused and changes nothing",
     [](HDC dc) { IntersectClipRect(dc, 0, 0, 2, 2); },
     [](HDC dc) { return ExtSelectClipRgn(dc, nullptr, RGN_AND); },
     ERROR,
     {"##..........", "##..........", "............", "............", "............",
      "............"}},
    {"the clip region moved by logical sizes: scaled, not moved by the origins",
     [](HDC dc) {
         // Placed before the mapping is set, so these are device units. The move by 3 is then 3 *
         // 2 = 6 across and 3 down, giving (6,3,9,5). Mapped as a point, (3,3) would come out as
         // (-3,-1).
         IntersectClipRect(dc, 0, 0, 3, 2);
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExtEx(dc, 1, 1, nullptr);
         SetViewportExtEx(dc, 2, 1, nullptr);
         SetWindowOrgEx(dc, 5, 5, nullptr);
         SetViewportOrgEx(dc, 1, 1, nullptr);
     },
     [](HDC dc) { return OffsetClipRgn(dc, 3, 3); },
     SIMPLEREGION,
     {"............", "............", "............", "......###...", "......###...",
      "............"}},
    {"the whole surface less a hole, moved: the rows it leaves are clipped",
     [](HDC dc) { ExcludeClipRect(dc, 0, 0, 2, 2); },
     [](HDC dc) { return OffsetClipRgn(dc, 4, 2); },
     COMPLEXREGION,
     {"............", "............", "......######", "......######", "....########",
      "....########"}},
    // Wine answers NULLREGION here, the kind of the clip region it does not have.
    {"no clip region: nothing to move",
     [](HDC) {},
     [](HDC dc) { return OffsetClipRgn(dc, 4, 2); },
     NULLREGION,
     {"############", "############", "############", "############", "############",
      "############"}},
};

TEST(clipping, clip_calls_combine_the_clip_region_step_by_step) {
    for (const clip_steps& c : clip_step_cases) {
        SCOPED_TRACE(c.name);
        canvas target(12, 6);
        c.steps(target.dc());
        EXPECT_EQ(c.last(target.dc()), c.kind);
        // fill() goes through the DC's mapping, so the mapping is undone before it. The clip stays
        // where it is, since it is held in device units. MM_TEXT ignores the extents but not the
        // origins, hence the two resets.
        SetMapMode(target.dc(), MM_TEXT);
        SetWindowOrgEx(target.dc(), 0, 0, nullptr);
        SetViewportOrgEx(target.dc(), 0, 0, nullptr);
        target.fill(RGB(255, 0, 0));
        for (int y = 0; y < 6; ++y) {
            std::string row;
            for (int x = 0; x < 12; ++x) row += target.at(x, y) == RGB(255, 0, 0) ? '#' : '.';
            EXPECT_EQ(row, c.mask[y]) << "row " << y;
        }
    }
}

TEST(clipping, clip_calls_refuse_bad_handles) {
    canvas c(4, 4);
    EXPECT_EQ(IntersectClipRect(nullptr, 0, 0, 1, 1), ERROR);
    EXPECT_EQ(ExcludeClipRect(nullptr, 0, 0, 1, 1), ERROR);
    EXPECT_EQ(OffsetClipRgn(nullptr, 1, 1), ERROR);
    EXPECT_EQ(ExtSelectClipRgn(nullptr, nullptr, RGN_COPY), ERROR);
    HRGN r = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(ExtSelectClipRgn(c.dc(), r, 99), ERROR);
    EXPECT_EQ(ExtSelectClipRgn(c.dc(), reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN)), RGN_AND),
              ERROR);
    int kind = 0;
    // Had the refused region been applied, the box would be (0,0,1,1).
    expect_rect(clip_box(c.dc(), &kind), 0, 0, 4, 4);
    DeleteObject(r);
}

} // namespace
