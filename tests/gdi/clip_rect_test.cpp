// IntersectClipRect, ExcludeClipRect, ExtSelectClipRgn, OffsetClipRgn, GetClipRgn, PtVisible and
// RectVisible on a 40 x 30 bitmap; every figure here was measured with the same calls under Wine.
#include "canvas.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using vuro::gdi::test::canvas;

// What the DC's clip looks like after a call: its answer, GetClipBox's kind and box, and
// GetClipRgn's answer and the region's box.
struct clip_state {
    // As a kind, 0 is ERROR, 1 NULLREGION, 2 SIMPLEREGION and 3 COMPLEXREGION.
    int answer;
    int box_kind;
    RECT box;
    // GetClipRgn gives 1 with a clip region, even an empty one, 0 without one and -1 on failure.
    int has_region;
    // In device units and not cut to the bitmap, unlike the logical box above: a clip outside the
    // bitmap still reads (-20,-20,-10,-10).
    RECT region_box;
};

clip_state state_after(HDC dc, int answer) {
    // The -9 edges stand out in the text if a call leaves its rectangle unwritten.
    clip_state s{answer, 0, {-9, -9, -9, -9}, 0, {-9, -9, -9, -9}};
    s.box_kind = GetClipBox(dc, &s.box);
    // GetClipRgn copies into a region that must already exist. When it answers 0 the copy stays
    // empty, which is why the cases without a clip region expect region 0 (0,0,0,0).
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    s.has_region = GetClipRgn(dc, copy);
    GetRgnBox(copy, &s.region_box);
    DeleteObject(copy);
    return s;
}

std::string text_of(const clip_state& s) {
    // Eleven numbers of at most 11 characters and 25 characters of fixed text make 146, so 160
    // leaves room for the final null with 32-bit values.
    char text[160];
    std::snprintf(text, sizeof text, "%d box %d (%ld,%ld,%ld,%ld) region %d (%ld,%ld,%ld,%ld)",
                  s.answer, s.box_kind, static_cast<long>(s.box.left), static_cast<long>(s.box.top),
                  static_cast<long>(s.box.right), static_cast<long>(s.box.bottom), s.has_region,
                  static_cast<long>(s.region_box.left), static_cast<long>(s.region_box.top),
                  static_cast<long>(s.region_box.right), static_cast<long>(s.region_box.bottom));
    return text;
}

struct clip_case {
    const char* what;
    // When false, the case goes on from the clip that the case before it left.
    bool from_no_clip; // the DC's clip region removed first
    std::function<int(HDC)> call;
    const char* expected; // text_of() of the state after the call
};

// Runs the table top to bottom on one DC, so the order of the cases matters: "intersect again"
// starts from (5,6,15,16) and meets it with (10,0,30,10) to get (10,6,15,10). A case added in the
// middle of such a chain changes what the following ones start from, up to the next with
// from_no_clip set.
TEST(clip_rectangles, change_the_clip_region_as_wine_does) {
    // The two share only (6,6,8,8). In the select chain, low or high is complex within
    // (2,2,12,12), and-ing high leaves high, taking high away leaves nothing, and xor with high
    // brings it back, so the refused calls after that start from (6,6,12,12).
    HRGN low = CreateRectRgn(2, 2, 8, 8);
    HRGN high = CreateRectRgn(6, 6, 12, 12);
    const clip_case cases[] = {
        {"no clip region", true, [](HDC) { return 0; }, "0 box 2 (0,0,40,30) region 0 (0,0,0,0)"},
        {"intersect", true, [](HDC dc) { return IntersectClipRect(dc, 5, 6, 15, 16); },
         "2 box 2 (5,6,15,16) region 1 (5,6,15,16)"},
        {"intersect again", false, [](HDC dc) { return IntersectClipRect(dc, 10, 0, 30, 10); },
         "2 box 2 (10,6,15,10) region 1 (10,6,15,10)"},
        {"intersect reversed", true, [](HDC dc) { return IntersectClipRect(dc, 15, 16, 5, 6); },
         "2 box 2 (5,6,15,16) region 1 (5,6,15,16)"},
        // Without a clip region the rectangle is taken as it is and the answer is SIMPLEREGION,
        // even for one without area or outside the bitmap.
        {"intersect empty", true, [](HDC dc) { return IntersectClipRect(dc, 5, 5, 5, 9); },
         "2 box 1 (0,0,0,0) region 1 (0,0,0,0)"},
        {"intersect outside", true,
         [](HDC dc) { return IntersectClipRect(dc, -20, -20, -10, -10); },
         "2 box 1 (0,0,0,0) region 1 (-20,-20,-10,-10)"},
        {"intersect huge", true,
         [](HDC dc) {
             // The sides are 4000000000 long, more than a 32-bit int holds, yet the region keeps
             // the edges as given and only the clip box is cut to 40 x 30.
             return IntersectClipRect(dc, -2000000000, -2000000000, 2000000000, 2000000000);
         },
         "2 box 2 (0,0,40,30) region 1 (-2000000000,-2000000000,2000000000,2000000000)"},
        // With one, the answer is the kind of the region that results.
        {"intersect to nothing", true,
         [](HDC dc) {
             // This first rectangle gives the DC a clip region. The second shares no pixel with
             // it, so the answer is NULLREGION, and GetClipRgn still gives 1: an empty clip region
             // shuts out all drawing, unlike having none.
             IntersectClipRect(dc, 5, 6, 15, 16);
             return IntersectClipRect(dc, 20, 20, 30, 30);
         },
         "1 box 1 (0,0,0,0) region 1 (0,0,0,0)"},
        {"exclude", true, [](HDC dc) { return ExcludeClipRect(dc, 5, 6, 15, 16); },
         "3 box 3 (0,0,40,30) region 1 (0,0,40,30)"},
        {"exclude reversed", false, [](HDC dc) { return ExcludeClipRect(dc, 30, 30, 20, 20); },
         "3 box 3 (0,0,40,30) region 1 (0,0,40,30)"},
        {"exclude everything", false, [](HDC dc) { return ExcludeClipRect(dc, -5, -5, 100, 100); },
         "1 box 1 (0,0,0,0) region 1 (0,0,0,0)"},
        {"exclude empty", true, [](HDC dc) { return ExcludeClipRect(dc, 5, 5, 5, 9); },
         "2 box 2 (0,0,40,30) region 1 (0,0,40,30)"},
        {"exclude a band", true,
         [](HDC dc) { return ExcludeClipRect(dc, -2000000000, 10, 2000000000, 12); },
         "3 box 3 (0,0,40,30) region 1 (0,0,40,30)"},
        {"exclude beyond", true, [](HDC dc) { return ExcludeClipRect(dc, 100, 100, 200, 200); },
         "2 box 2 (0,0,40,30) region 1 (0,0,40,30)"},
        {"offset without clip", true, [](HDC dc) { return OffsetClipRgn(dc, 3, 4); },
         "1 box 2 (0,0,40,30) region 0 (0,0,0,0)"},
        {"offset", true,
         [](HDC dc) {
             // Moves (5,6,15,16) to (8,10,18,20). The next case pushes that on to (-92,10,-82,20),
             // where the answer stays SIMPLEREGION because it tells the kind of the region, while
             // the clip box is empty.
             IntersectClipRect(dc, 5, 6, 15, 16);
             return OffsetClipRgn(dc, 3, 4);
         },
         "2 box 2 (8,10,18,20) region 1 (8,10,18,20)"},
        {"offset out of sight", false, [](HDC dc) { return OffsetClipRgn(dc, -100, 0); },
         "2 box 1 (0,0,0,0) region 1 (-92,10,-82,20)"},
        {"select copy", true, [&](HDC dc) { return ExtSelectClipRgn(dc, low, RGN_COPY); },
         "2 box 2 (2,2,8,8) region 1 (2,2,8,8)"},
        {"select or", false, [&](HDC dc) { return ExtSelectClipRgn(dc, high, RGN_OR); },
         "3 box 3 (2,2,12,12) region 1 (2,2,12,12)"},
        {"select and", false, [&](HDC dc) { return ExtSelectClipRgn(dc, high, RGN_AND); },
         "2 box 2 (6,6,12,12) region 1 (6,6,12,12)"},
        {"select diff", false, [&](HDC dc) { return ExtSelectClipRgn(dc, high, RGN_DIFF); },
         "1 box 1 (0,0,0,0) region 1 (0,0,0,0)"},
        {"select xor", false, [&](HDC dc) { return ExtSelectClipRgn(dc, high, RGN_XOR); },
         "2 box 2 (6,6,12,12) region 1 (6,6,12,12)"},
        // Refused: the clip stays as it was.
        {"select null and", false, [](HDC dc) { return ExtSelectClipRgn(dc, nullptr, RGN_AND); },
         "0 box 2 (6,6,12,12) region 1 (6,6,12,12)"},
        {"select bad mode", false, [&](HDC dc) { return ExtSelectClipRgn(dc, high, 99); },
         "0 box 2 (6,6,12,12) region 1 (6,6,12,12)"},
        {"select not a region", false,
         [](HDC dc) {
             // A stock pen is a live GDI handle of the wrong type, so the call has to look at the
             // type and not just at whether the handle exists.
             return ExtSelectClipRgn(dc, reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN)),
                                     RGN_COPY);
         },
         "0 box 2 (6,6,12,12) region 1 (6,6,12,12)"},
        {"select null copy", false, [](HDC dc) { return ExtSelectClipRgn(dc, nullptr, RGN_COPY); },
         "2 box 2 (0,0,40,30) region 0 (0,0,0,0)"},
        // Without a clip region the others combine with the whole bitmap.
        {"select or, no clip", true, [&](HDC dc) { return ExtSelectClipRgn(dc, high, RGN_OR); },
         "2 box 2 (0,0,40,30) region 1 (0,0,40,30)"},
        {"select and, no clip", true, [&](HDC dc) { return ExtSelectClipRgn(dc, high, RGN_AND); },
         "2 box 2 (6,6,12,12) region 1 (6,6,12,12)"},
        {"select diff, no clip", true, [&](HDC dc) { return ExtSelectClipRgn(dc, high, RGN_DIFF); },
         "3 box 3 (0,0,40,30) region 1 (0,0,40,30)"},
        {"select xor, no clip", true, [&](HDC dc) { return ExtSelectClipRgn(dc, high, RGN_XOR); },
         "3 box 3 (0,0,40,30) region 1 (0,0,40,30)"},
    };
    canvas c(40, 30);
    for (const auto& test : cases) {
        if (test.from_no_clip) SelectClipRgn(c.dc(), nullptr);
        const int answer = test.call(c.dc());
        EXPECT_EQ(text_of(state_after(c.dc(), answer)), test.expected) << test.what;
    }
    DeleteObject(low);
    DeleteObject(high);
}

TEST(clip_rectangles, drawing_goes_only_where_they_let_it) {
    canvas c(12, 8);
    IntersectClipRect(c.dc(), 1, 1, 11, 7);
    ExcludeClipRect(c.dc(), 4, 3, 8, 5);
    // Reaches past the kept rectangle, so only columns 9 and 10 of row 1 are lost.
    ExcludeClipRect(c.dc(), 9, 0, 12, 2);
    c.fill(RGB(255, 255, 255));
    EXPECT_EQ(c.mask(0, 0, 12, 8, RGB(255, 255, 255)), "............\n"
                                                       ".########...\n"
                                                       ".##########.\n"
                                                       ".###....###.\n"
                                                       ".###....###.\n"
                                                       ".##########.\n"
                                                       ".##########.\n"
                                                       "............\n");
    // A saved state gives the clip back as it was.
    const int saved = SaveDC(c.dc());
    // This pixel lies outside the clip, so the clip becomes empty; the right edge of 11 below can
    // come only from the restored state.
    IntersectClipRect(c.dc(), 0, 0, 1, 1);
    RestoreDC(c.dc(), saved);
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 11);
}

TEST(clip_rectangles, visibility_of_points_and_rectangles) {
    canvas c(40, 30);
    IntersectClipRect(c.dc(), 5, 6, 15, 16);
    const struct {
        int x, y;
        BOOL visible;
    } points[] = {{5, 6, TRUE},  {14, 15, TRUE},  {15, 15, FALSE},
                  {4, 6, FALSE}, {-1, -1, FALSE}, {100, 100, FALSE}};
    for (const auto& p : points)
        EXPECT_EQ(PtVisible(c.dc(), p.x, p.y), p.visible) << p.x << "," << p.y;
    // Edges in either order; a rectangle without area shows nothing.
    const struct {
        // (0,0,5,6) ends just before the first visible pixel, while (0,0,6,7) takes in (5,6).
        // (20,20,10,10) is read as (10,10,20,20) and overlaps the clip.
        RECT rect;
        BOOL visible;
    } rects[] = {{{0, 0, 5, 6}, FALSE},     {{0, 0, 6, 7}, TRUE},      {{14, 15, 20, 20}, TRUE},
                 {{15, 16, 20, 20}, FALSE}, {{10, 10, 10, 12}, FALSE}, {{20, 20, 10, 10}, TRUE},
                 {{12, 12, 0, 0}, TRUE},    {{-5, -5, 100, 100}, TRUE}};
    for (const auto& r : rects)
        EXPECT_EQ(RectVisible(c.dc(), &r.rect), r.visible)
            << r.rect.left << "," << r.rect.top << "," << r.rect.right << "," << r.rect.bottom;
    EXPECT_FALSE(RectVisible(c.dc(), nullptr));
}

// Device x is 2 * x and device y is 30 - 2 * y. So (1,1,5,5) has its corners at (2,28) and
// (10,20), is kept as (2,20,10,28), and turning those corners back gives (1,5) and (5,1).
TEST(clip_rectangles, take_logical_units_under_a_mapping) {
    canvas c(40, 30);
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(c.dc(), 10, 10, nullptr);
    SetViewportExtEx(c.dc(), 20, -20, nullptr);
    SetViewportOrgEx(c.dc(), 0, 30, nullptr);
    // The device region is put in order; the clip box comes back corner by corner.
    EXPECT_EQ(text_of(state_after(c.dc(), IntersectClipRect(c.dc(), 1, 1, 5, 5))),
              "2 box 2 (1,5,5,1) region 1 (2,20,10,28)");
    // A distance is scaled by the extents, the y one turned over.
    EXPECT_EQ(text_of(state_after(c.dc(), OffsetClipRgn(c.dc(), 1, 1))),
              "2 box 2 (2,6,6,2) region 1 (4,18,12,26)");
    // Maps to (4,26), on the bottom edge of the moved clip and so outside it.
    EXPECT_FALSE(PtVisible(c.dc(), 2, 2));
    EXPECT_FALSE(PtVisible(c.dc(), 3, -1));
    EXPECT_TRUE(PtVisible(c.dc(), 2, 6));
    const RECT inside{2, 2, 3, 3};
    EXPECT_TRUE(RectVisible(c.dc(), &inside));
    // Without this the rectangle would be cut from the moved clip instead of the whole bitmap.
    SelectClipRgn(c.dc(), nullptr);
    EXPECT_EQ(text_of(state_after(c.dc(), ExcludeClipRect(c.dc(), 1, 1, 5, 5))),
              "3 box 3 (0,15,20,0) region 1 (0,0,40,30)");
}

TEST(clip_rectangles, refuse_bad_handles) {
    HDC bad = reinterpret_cast<HDC>(0x1234);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    const RECT r{0, 0, 1, 1};
    EXPECT_EQ(IntersectClipRect(bad, 0, 0, 1, 1), ERROR);
    EXPECT_EQ(ExcludeClipRect(bad, 0, 0, 1, 1), ERROR);
    EXPECT_EQ(OffsetClipRgn(bad, 0, 0), ERROR);
    EXPECT_EQ(ExtSelectClipRgn(bad, region, RGN_COPY), ERROR);
    EXPECT_EQ(GetClipRgn(bad, region), -1);
    EXPECT_FALSE(PtVisible(bad, 0, 0));
    EXPECT_FALSE(RectVisible(bad, &r));
    canvas c(4, 4);
    // With a clip region in place GetClipRgn has something to copy, so the -1 answers below are
    // about the destination handle and not a missing clip.
    IntersectClipRect(c.dc(), 0, 0, 2, 2);
    EXPECT_EQ(GetClipRgn(c.dc(), nullptr), -1);
    EXPECT_EQ(GetClipRgn(c.dc(), reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN))), -1);
    // The clip region of a memory DC without a bitmap of its own is its one pixel, and stays so
    // once a bitmap is selected.
    HDC bare = CreateCompatibleDC(nullptr);
    // The hole lies outside the one pixel, so it takes nothing away, but the DC has a clip region
    // from here on.
    EXPECT_EQ(ExcludeClipRect(bare, 5, 5, 6, 6), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(bare, region), 1);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.right, 1);
    EXPECT_EQ(box.bottom, 1);
    DeleteDC(bare);
    DeleteObject(region);
}

TEST(clip_rectangles, set_rect_rgn_orders_edges_and_refuses_what_is_not_a_region) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    // The edges come in as (10,20,0,5) and are stored as (0,5,10,20).
    EXPECT_TRUE(SetRectRgn(region, 10, 20, 0, 5));
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 20);
    // No width makes an empty region, which is a valid result: the call succeeds and GetRgnBox
    // tells NULLREGION.
    EXPECT_TRUE(SetRectRgn(region, 5, 5, 5, 10));
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
    EXPECT_FALSE(SetRectRgn(reinterpret_cast<HRGN>(0x1234), 0, 0, 1, 1));
    EXPECT_FALSE(SetRectRgn(reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN)), 0, 0, 1, 1));
    DeleteObject(region);
}

} // namespace
