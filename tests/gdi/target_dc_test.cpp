/*
 * Tests DCs that draw into a surface lent by someone else, as window DCs do. A drawing call asks
 * the fake window for its current target, shifts device coordinates by the origin, clips to the
 * visible area, the parts and the application's clip region, and then reports the area it touched.
 * The tests change the window's fields between calls and look at the surface directly. Other tests
 * compare with a memory DC and cover reset, release and blits.
 */
#include "canvas.h"
#include "gdi/dc.h"
#include "gdi/dc_target.h"
#include "testing/gdi_testing.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using vuro::raster::box;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);

// A window as the window manager lends it: a surface larger than the client area, the client's
// corner inside it, and the visible part of the client.
class fake_window : public vuro::gdi::dc_target_source {
  public:
    // Larger than origin plus visible area, so there are pixels on all sides of the client that
    // must stay untouched: the client takes columns 4 to 63 and rows 20 to 59.
    vuro::raster::surface pixels{100, 80};
    int origin_x = 4;
    int origin_y = 20;
    box visible{0, 0, 60, 40};
    // In client coordinates, like the visible box. An empty list sets no further limit; otherwise
    // drawing is kept to these boxes.
    std::vector<box> parts;
    bool gone = false;
    // Keeps the reported areas in order, so a test can check both their number and the latest one.
    std::vector<box> drawn_areas;

    // Builds the answer from the fields at the time of the call, so a change to them affects the
    // next drawing. A window that is gone gives an empty target.
    vuro::gdi::dc_target target() override {
        if (gone) return {};
        return {pixels.view(), origin_x, origin_y, visible};
    }
    std::vector<box> visible_parts() override { return parts; }
    void drawn(const box& area) override { drawn_areas.push_back(area); }

    [[nodiscard]] COLORREF at(int x, int y) const {
        // Takes surface coordinates, not client ones, and does not check them. The 100 is the
        // surface width from above and has to change with it; the stored pixel is converted
        // because its byte order differs from COLORREF.
        return vuro::gdi::pixel_to_colour(pixels.pixels()[static_cast<std::size_t>(y) * 100 + x]);
    }
};

// The window is declared before the DC because members are initialised in that order and the DC is
// created from it. Both share ownership of the window, so tests can inspect its surface after
// drawing.
struct target_dc : ::testing::Test {
    std::shared_ptr<fake_window> window = std::make_shared<fake_window>();
    HDC dc = vuro::gdi::create_target_dc(window);
    void TearDown() override { vuro::gdi::release_target_dc(dc); }
};

TEST_F(target_dc, is_a_dc_with_the_defaults_counted_until_released) {
    EXPECT_EQ(GetObjectType(dc), DWORD{OBJ_DC});
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetBkColor(dc), white);
    // Taken while the DC is alive, so the release has to lower it by exactly one.
    const int dcs = vuro::gdi::live_object_counts().dcs;
    vuro::gdi::release_target_dc(dc);
    EXPECT_EQ(vuro::gdi::live_object_counts().dcs, dcs - 1);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_FALSE(Rectangle(dc, 0, 0, 5, 5));
    // Keeps TearDown from releasing the same handle again.
    dc = nullptr;
}

TEST_F(target_dc, draws_through_the_origin_inside_the_visible_area_and_reports_it) {
    HBRUSH brush = CreateSolidBrush(red);
    // Reaches past the client on all four sides, so the clipping is tested at each edge.
    const RECT all{-10, -10, 200, 200};
    EXPECT_TRUE(FillRect(dc, &all, brush));
    // Device (0, 0) is surface (4, 20); only the visible 60 x 40 changed.
    EXPECT_EQ(window->at(4, 20), red);
    // The last visible pixel: 4 + 59 and 20 + 39.
    EXPECT_EQ(window->at(63, 59), red);
    EXPECT_EQ(window->at(3, 20), 0u);
    EXPECT_EQ(window->at(64, 20), 0u);
    EXPECT_EQ(window->at(4, 60), 0u);
    // One call gives one report, and the area is what was left after clipping, not the rectangle
    // asked for. It is in client coordinates with right and bottom exclusive, so the single pixel
    // below is 7,8,8,9.
    ASSERT_EQ(window->drawn_areas.size(), 1u);
    EXPECT_EQ(window->drawn_areas.back(), (box{0, 0, 60, 40}));

    SetPixel(dc, 7, 8, white);
    EXPECT_EQ(window->at(11, 28), white);
    EXPECT_EQ(window->drawn_areas.back(), (box{7, 8, 8, 9}));
    DeleteObject(brush);
}

// The fields change after the DC was created, and (5, 5) must land at surface (35, 15) by the new
// origin. A DC that kept its first target would draw at (9, 25).
TEST_F(target_dc, asks_for_the_target_at_every_call) {
    window->origin_x = 30;
    window->origin_y = 10;
    window->visible = {5, 5, 10, 10};
    SetPixel(dc, 5, 5, white);
    EXPECT_EQ(window->at(35, 15), white);
    // One column left of the visible box, so it is refused even though the surface has a pixel
    // there.
    EXPECT_EQ(SetPixel(dc, 4, 5, white), CLR_INVALID);
    // The handle stays valid when its window goes: calls find nothing to draw on and report
    // failure or an empty clip.
    window->gone = true;
    EXPECT_EQ(SetPixel(dc, 5, 5, red), CLR_INVALID);
    RECT r{};
    EXPECT_EQ(GetClipBox(dc, &r), NULLREGION);
}

TEST_F(target_dc, clip_box_is_the_visible_area_cut_by_the_clip_region_in_logical_units) {
    RECT r{};
    EXPECT_EQ(GetClipBox(dc, &r), SIMPLEREGION);
    EXPECT_EQ(r.right, 60);
    EXPECT_EQ(r.bottom, 40);
    HRGN region = CreateRectRgn(50, 30, 90, 90);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    // The clip region is in device units and does not move with the origin. Cut by the visible
    // area it is 50,30 to 60,40, and the origin of 10 turns that into logical 40 to 50.
    SetViewportOrgEx(dc, 10, 0, nullptr);
    EXPECT_EQ(GetClipBox(dc, &r), SIMPLEREGION);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 40);
    // Lies wholly right of the visible 60 columns, so the result of the selection is already
    // empty.
    HRGN away = CreateRectRgn(70, 0, 80, 10);
    EXPECT_EQ(SelectClipRgn(dc, away), NULLREGION);
    DeleteObject(region);
    DeleteObject(away);
}

TEST_F(target_dc, an_update_region_of_several_boxes_limits_drawing_and_makes_a_complex_clip) {
    window->parts = {{0, 0, 10, 10}, {30, 20, 40, 30}};
    RECT r{};
    // The box spans both parts including the space between them; COMPLEXREGION tells the caller
    // that not all of it can be drawn on.
    EXPECT_EQ(GetClipBox(dc, &r), COMPLEXREGION);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.bottom, 30);
    HBRUSH brush = CreateSolidBrush(red);
    const RECT all{0, 0, 60, 40};
    FillRect(dc, &all, brush);
    // Counts over the whole surface, so red outside the client would show too. Two parts of 10 x
    // 10 make 200.
    int filled = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) filled += window->at(x, y) == red;
    EXPECT_EQ(filled, 200);
    EXPECT_EQ(window->at(4 + 35, 20 + 25), red);
    // Client (20, 5) is inside the clip box but between the parts, so it must stay dark.
    EXPECT_EQ(window->at(4 + 20, 20 + 5), 0u);
    // An application clip that misses both parts leaves nothing.
    HRGN between = CreateRectRgn(12, 0, 28, 40);
    EXPECT_EQ(SelectClipRgn(dc, between), NULLREGION);
    DeleteObject(between);
    DeleteObject(brush);
}

// The ellipse runs over the left and bottom edges, so clipping is compared along with the shapes.
// Both DCs get the same calls, and the surface is then read with the client offset of (4, 20).
TEST_F(target_dc, draws_the_same_pixels_as_a_memory_dc) {
    vuro::gdi::test::canvas memory(60, 40);
    window->visible = {0, 0, 60, 40};
    for (HDC target : {dc, memory.dc()}) {
        HPEN pen = CreatePen(PS_SOLID, 0, white);
        HBRUSH brush = CreateSolidBrush(red);
        SelectObject(target, pen);
        SelectObject(target, brush);
        Ellipse(target, -10, 3, 50, 45);
        Rectangle(target, 30, 2, 58, 20);
        MoveToEx(target, 0, 39, nullptr);
        LineTo(target, 59, 0);
        // The objects must leave this DC before they can be deleted; the next pass creates its
        // own.
        SelectObject(target, GetStockObject(NULL_BRUSH));
        SelectObject(target, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
        DeleteObject(brush);
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(window->at(x + 4, y + 20), memory.at(x, y));
}

TEST_F(target_dc, reset_returns_to_the_defaults_and_lets_go_of_objects) {
    HPEN pen = CreatePen(PS_SOLID, 0, red);
    SelectObject(dc, pen);
    SetMapMode(dc, MM_LOMETRIC);
    SetBkMode(dc, TRANSPARENT);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    SelectClipRgn(dc, region);
    // Works on the DC behind the handle, so the handle must still be valid. Mode, background, clip
    // and selected objects all go back, while the link to the window stays: the clip box is the
    // visible 60 columns again.
    vuro::gdi::reset_attributes(*vuro::gdi::find_dc(dc));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    RECT r{};
    GetClipBox(dc, &r);
    EXPECT_EQ(r.right, 60);
    EXPECT_TRUE(DeleteObject(pen)) << "no longer selected";
    DeleteObject(region);
}

TEST_F(target_dc, gives_colour_bitmaps_and_monochrome_memory_dcs_and_is_not_deleted) {
    // The bitmap follows the target's 32 bits per pixel, but a memory DC made from the same target
    // still starts with the monochrome default bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr) << "bitmaps go into memory DCs only";
    HDC memory = CreateCompatibleDC(dc);
    EXPECT_EQ(GetObjectType(memory), DWORD{OBJ_MEMDC});
    GetObjectA(GetCurrentObject(memory, OBJ_BITMAP), sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // DeleteDC refuses a borrowed DC; it ends through release_target_dc, here in TearDown.
    EXPECT_FALSE(DeleteDC(dc));
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(target_dc, bit_blt_reads_its_visible_pixels_only) {
    HBRUSH brush = CreateSolidBrush(red);
    const RECT all{0, 0, 60, 40};
    FillRect(dc, &all, brush);
    // Ten pixels wider and higher than the visible area. The blit still succeeds, but just 60 x 40
    // pixels arrive and the rest of the canvas keeps its 0.
    vuro::gdi::test::canvas capture(70, 50);
    EXPECT_TRUE(BitBlt(capture.dc(), 0, 0, 70, 50, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(capture.count(red), 60 * 40);
    EXPECT_EQ(capture.at(60, 0), 0u);
    DeleteObject(brush);
}

// The result is in the surface's pixel order, with red in the high byte: RGB(1, 2, 3) gives
// 0x010203, while the COLORREF itself is 0x030201. A null brush or a deleted one has no colour to
// give and the result tests as false.
TEST(solid_brush_pixel, gives_the_colour_of_solid_brushes_only) {
    EXPECT_EQ(vuro::gdi::solid_brush_pixel(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
              0xFFFFFFu);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(vuro::gdi::solid_brush_pixel(brush), 0x010203u);
    EXPECT_FALSE(vuro::gdi::solid_brush_pixel(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    DeleteObject(brush);
    EXPECT_FALSE(vuro::gdi::solid_brush_pixel(brush));
}

} // namespace
