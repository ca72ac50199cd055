/*
 * Tests how the library keeps a picture of its window and gives it up again. retain_picture(1)
 * copies the client area into a bitmap behind memory_dc and moves run_state to RUN_RETAINED;
 * retain_picture(0) frees the copy and returns to RUN_DRAWING. The results are read from the
 * shared library_state, from the window's own DC and from the counts of live GDI objects, which
 * expose a leak. A program's mapping and clip are put aside between the two calls. The last two
 * tests reach the picture through view_at_exit and enter_viewer instead.
 */
#include "library_fixture.h"

#include <cstring>
#include <vector>

namespace {

using vuro::testing::library_window;

class retained_picture : public library_window {};

// POINT and SIZE are plain C structs without operator==, hence these two helpers.
bool same_point(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}
bool same_size(SIZE a, SIZE b) {
    return a.cx == b.cx && a.cy == b.cy;
}

TEST_F(retained_picture, capture_copies_the_client_area_and_drops_topmost) {
    SetPixel(dc(), 0, 0, RGB(255, 0, 0));
    // The last pixel of a 640x400 client area: with (0, 0) it shows that the copy reaches both
    // corners.
    SetPixel(dc(), 639, 399, RGB(0, 0, 255));
    retain_picture(1);
    const LibraryState& s = library_state;
    EXPECT_EQ(s.run_state, RUN_RETAINED);
    ASSERT_NE(s.memory_dc, nullptr);
    ASSERT_NE(s.picture_bitmap, nullptr);
    EXPECT_EQ(GetPixel(s.memory_dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(s.memory_dc, 639, 399), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(s.memory_dc, 320, 200), RGB(0, 0, 0));
    EXPECT_FALSE(GetWindowLongA(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // rcPaint spans the whole window, not the client area: 640 + 8 and 400 + 27 for the frame.
    EXPECT_EQ(s.paint_info.rcPaint.right, 648);
    EXPECT_EQ(s.paint_info.rcPaint.bottom, 427);
}

// resize takes the outer size, so the canvas is what the frame leaves: 500 - 8 = 492 by 300 - 27 =
// 273. The _vbar and _hbar limits are each 17 more than the outer size.
TEST_F(retained_picture, takes_the_sizes_of_the_moment_of_capture) {
    resize(500, 300);
    retain_picture(1);
    const LibraryState& s = library_state;
    EXPECT_EQ(s.canvas_width, 492);
    EXPECT_EQ(s.canvas_height, 273);
    EXPECT_EQ(s.max_width, 500);
    EXPECT_EQ(s.max_height, 300);
    EXPECT_EQ(s.max_width_vbar, 517);
    EXPECT_EQ(s.max_height_hbar, 317);
    EXPECT_EQ(s.paint_info.rcPaint.right, 500);
    EXPECT_EQ(s.paint_info.rcPaint.bottom, 300);
}

TEST_F(retained_picture, a_second_capture_and_a_release_while_drawing_do_nothing) {
    auto drawing_objects = vuro::gdi::live_object_counts();
    retain_picture(0);
    EXPECT_EQ(vuro::gdi::live_object_counts(), drawing_objects);
    EXPECT_EQ(library_state.run_state, RUN_DRAWING);

    retain_picture(1);
    auto retained_objects = vuro::gdi::live_object_counts();
    unsigned char before[sizeof(LibraryState)];
    // Comparing the raw bytes catches a replaced handle or a changed size, which equal object
    // counts alone would miss.
    std::memcpy(before, &library_state, sizeof before);
    retain_picture(1);
    EXPECT_EQ(std::memcmp(before, &library_state, sizeof before), 0);
    EXPECT_EQ(vuro::gdi::live_object_counts(), retained_objects);
}

TEST_F(retained_picture, release_frees_the_picture_and_makes_the_window_topmost_again) {
    auto drawing_objects = vuro::gdi::live_object_counts();
    retain_picture(1);
    retain_picture(0);
    EXPECT_EQ(library_state.run_state, RUN_DRAWING);
    EXPECT_EQ(vuro::gdi::live_object_counts(), drawing_objects);
    EXPECT_TRUE(GetWindowLongA(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(retained_picture, a_program_mapping_is_plain_while_retained_and_back_at_release) {
    // The mode must be set first: GDI ignores new extents under MM_TEXT.
    SetMapMode(dc(), MM_ANISOTROPIC);
    SetWindowOrgEx(dc(), 10, 20, nullptr);
    SetWindowExtEx(dc(), 1280, 800, nullptr);
    SetViewportOrgEx(dc(), 5, 6, nullptr);
    SetViewportExtEx(dc(), 640, 400, nullptr);
    POINT window_org, viewport_org;
    SIZE window_ext, viewport_ext;
    // Read back before the capture, so that the release is compared with what the DC itself
    // reported.
    GetWindowOrgEx(dc(), &window_org);
    GetWindowExtEx(dc(), &window_ext);
    GetViewportOrgEx(dc(), &viewport_org);
    GetViewportExtEx(dc(), &viewport_ext);

    retain_picture(1);
    EXPECT_EQ(GetMapMode(dc()), MM_TEXT);
    retain_picture(0);

    EXPECT_EQ(GetMapMode(dc()), MM_ANISOTROPIC);
    POINT point;
    SIZE size;
    GetWindowOrgEx(dc(), &point);
    EXPECT_TRUE(same_point(point, window_org));
    GetWindowExtEx(dc(), &size);
    EXPECT_TRUE(same_size(size, window_ext));
    GetViewportOrgEx(dc(), &point);
    EXPECT_TRUE(same_point(point, viewport_org));
    GetViewportExtEx(dc(), &size);
    EXPECT_TRUE(same_size(size, viewport_ext));
}

// Under MM_TEXT there is nothing to flatten, so the origin stays at (7, 9) during the capture as
// well as after it.
TEST_F(retained_picture, a_plain_mapping_keeps_its_moved_origin_throughout) {
    SetViewportOrgEx(dc(), 7, 9, nullptr);
    retain_picture(1);
    POINT origin;
    GetViewportOrgEx(dc(), &origin);
    EXPECT_TRUE(same_point(origin, POINT{7, 9}));
    EXPECT_EQ(library_state.saved_map_mode, MM_TEXT);
    retain_picture(0);
    GetViewportOrgEx(dc(), &origin);
    EXPECT_TRUE(same_point(origin, POINT{7, 9}));
}

struct clip_case {
    const char* name;
    int kind_at_capture;
    // Only a rectangle is restored. The L shape would have the box 0,0,100,100, but its row
    // expects the full client area, as if no clip had been set.
    RECT box_after_release;
};

// The clip at capture: a rectangle the program chose, none (the whole client area), an L shape.
HRGN make_clip(int which) {
    switch (which) {
    case 0:
        return CreateRectRgn(10, 20, 110, 220);
    case 1:
        return nullptr;
    default: {
        HRGN shape = CreateRectRgn(0, 0, 100, 10);
        HRGN leg = CreateRectRgn(0, 0, 10, 100);
        // The union of a 100x10 bar and a 10x100 leg is no rectangle, which makes the region
        // complex. CombineRgn writes it into shape, so leg can go, while shape passes to the
        // caller to delete.
        CombineRgn(shape, shape, leg, RGN_OR);
        DeleteObject(leg);
        return shape;
    }
    }
}

TEST_F(retained_picture, clip_is_removed_while_retained_and_a_rectangle_comes_back) {
    const clip_case cases[] = {
        {"rectangle", SIMPLEREGION, {10, 20, 110, 220}},
        {"none", SIMPLEREGION, {0, 0, 640, 400}},
        {"L shape", COMPLEXREGION, {0, 0, 640, 400}},
    };
    for (int i = 0; i < 3; ++i) {
        HRGN clip = make_clip(i);
        SelectClipRgn(dc(), clip);
        // SelectClipRgn works on a copy, so the region can be deleted while its clip is in force.
        if (clip) DeleteObject(clip);

        retain_picture(1);
        EXPECT_EQ(library_state.saved_clip_kind, cases[i].kind_at_capture) << cases[i].name;
        RECT box;
        EXPECT_EQ(GetClipBox(dc(), &box), SIMPLEREGION) << cases[i].name;
        EXPECT_EQ(box.right, 640) << cases[i].name;
        EXPECT_EQ(box.bottom, 400) << cases[i].name;

        retain_picture(0);
        EXPECT_EQ(GetClipBox(dc(), &box), SIMPLEREGION) << cases[i].name;
        const RECT& want = cases[i].box_after_release;
        EXPECT_TRUE(box.left == want.left && box.top == want.top && box.right == want.right &&
                    box.bottom == want.bottom)
            << cases[i].name << ": " << box.left << "," << box.top << "," << box.right << ","
            << box.bottom;
        // Clears the restored clip so that the next case starts from the whole client area.
        SelectClipRgn(dc(), nullptr);
    }
}

TEST_F(retained_picture, the_viewer_ends_on_close_and_releases_everything) {
    // The headless screen closes the window once its script is exhausted and the loop waits.
    view_at_exit();
    EXPECT_EQ(library_state.run_state, RUN_DRAWING);
    EXPECT_FALSE(IsWindow(hwnd()));
    EXPECT_EQ(vuro::gdi::live_object_counts(), objects_before);
    // The class is gone: it can be registered again.
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = "vuro";
    EXPECT_NE(RegisterClassA(&window_class), 0);
}

int live_total() {
    const auto l = vuro::gdi::live_object_counts();
    return l.pens + l.brushes + l.fonts + l.bitmaps + l.regions + l.dcs;
}

TEST_F(retained_picture, the_library_draws_and_keeps_its_picture_with_the_quota_all_but_used) {
    // The window, its picture and every call take a handful of the 10,000 objects a process may
    // hold: a program that has leaked all but two still sees each call draw.
    EXPECT_LE(live_total(), 8);
    // With at most 8 objects in use, the loop leaks at least 9,990 pens and stops at a total of
    // 9,998, leaving two free.
    std::vector<HPEN> leaked;
    while (live_total() < 10'000 - 2) leaked.push_back(CreatePen(PS_SOLID, 0, 0));
    ASSERT_NE(leaked.back(), nullptr);
    circle(100, 100, 20, 2);
    paint(100, 100, 4, 2);
    draw_text(300, 100, "Ab", 6, 2.0, 2.0);
    // (120, 100) lies on the outline, 20 pixels right of the centre; the centre itself shows that
    // the fill worked too.
    EXPECT_EQ(GetPixel(dc(), 120, 100), palette_color(2));
    EXPECT_EQ(GetPixel(dc(), 100, 100), palette_color(4));
    int text_ink = 0;
    for (int y = 100; y < 130; ++y)
        for (int x = 300; x < 330; ++x) text_ink += GetPixel(dc(), x, y) == palette_color(6);
    EXPECT_GT(text_ink, 20);
    // The copy the viewer repaints from is two more.
    enter_viewer();
    // The memory DC and the bitmap need both free places, so this also fails if a drawing call
    // above left an object behind.
    ASSERT_NE(library_state.picture_bitmap, nullptr);
    EXPECT_EQ(GetPixel(library_state.memory_dc, 100, 100), palette_color(4));
    for (HPEN pen : leaked) DeleteObject(pen);
}

} // namespace
