/*
 * Checks how the window procedure answers paint, erase, size-limit, close and hit-test messages.
 * The fixture starts with the library still drawing, so tests about the viewer call enter_viewer
 * first. Pixels are put on the library's device context and read back from the client area, which
 * shows what a paint copied or left alone.
 */
#include "library_fixture.h"

namespace {

using vuro::testing::library_window;

class window_procedure : public library_window {};

// Each column of the picture gets its own colour, so a shifted copy shows by how much it moved.
COLORREF column_colour(int x) {
    // The column number is spread over red and green because it exceeds one byte: 300 gives red 44
    // and green 1. The fixed blue keeps column 0 apart from black.
    return RGB(x & 0xFF, x >> 8, 0x40);
}

void draw_columns(HDC dc) {
    for (int x = 0; x < 640; ++x) {
        HPEN pen = CreatePen(PS_SOLID, 0, column_colour(x));
        HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, x, 0, nullptr);
        // LineTo leaves out its end point, so ending at 400 fills rows 0 to 399.
        LineTo(dc, x, 400);
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
}

std::uint32_t pixel_of(COLORREF colour) {
    // A COLORREF keeps red in its lowest byte, while client pixels keep it in the highest, so red
    // and blue change places.
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

TEST_F(window_procedure, paint_copies_the_picture_at_the_scroll_position) {
    draw_columns(dc());
    enter_viewer();
    library_state.scroll_x = 30;
    InvalidateRect(hwnd(), nullptr, FALSE);
    // Sends the paint message at once instead of leaving it for a message loop. Column 609 is the
    // last one checked, as 609 + 30 = 639 is the picture's last column.
    UpdateWindow(hwnd());
    for (int x : {0, 1, 100, 609})
        EXPECT_EQ(client_pixel(x, 10), pixel_of(column_colour(x + 30))) << "x " << x;
    RECT update;
    // The paint must clear the update area, otherwise Windows would keep asking for another.
    EXPECT_FALSE(GetUpdateRect(hwnd(), &update, FALSE));
}

TEST_F(window_procedure, paint_while_drawing_only_validates) {
    SetPixel(dc(), 5, 5, RGB(255, 255, 255));
    InvalidateRect(hwnd(), nullptr, FALSE);
    EXPECT_EQ(SendMessageA(hwnd(), WM_PAINT, 0, 0), 0);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd(), &update, FALSE));
    EXPECT_EQ(client_pixel(5, 5), 0xFFFFFFu);
}

TEST_F(window_procedure, paint_without_a_picture_bitmap_paints_black) {
    SetPixel(dc(), 5, 5, RGB(255, 255, 255));
    enter_viewer();
    // The context goes first, because a bitmap can't be deleted while it is selected into one.
    DeleteDC(library_state.memory_dc);
    DeleteObject(library_state.picture_bitmap);
    library_state.memory_dc = nullptr;
    library_state.picture_bitmap = nullptr;
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
    EXPECT_EQ(client_pixel(5, 5), 0u);
}

TEST_F(window_procedure, erases_only_when_the_window_outgrows_the_picture) {
    enter_viewer();
    struct size_case {
        int width, height;
        bool erased;
    };
    // 648 x 427 shows the picture exactly, so one more column or row leaves an area that the
    // picture doesn't cover and that must be erased.
    for (auto c : {size_case{648, 427, false}, size_case{649, 427, true}, size_case{648, 428, true},
                   size_case{500, 300, false}}) {
        resize(c.width, c.height);
        LRESULT result = SendMessageA(hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc()), 0);
        EXPECT_EQ(result != 0, c.erased) << c.width << "x" << c.height;
    }
}

TEST_F(window_procedure, min_max_info_changes_the_maximized_size_only) {
    MINMAXINFO info;
    // Each field gets different values, so the sums below (3, 11, 15 and 19) would reveal a change
    // to a field that has to stay.
    info.ptReserved = {1, 2};
    info.ptMaxSize = {3, 4};
    info.ptMaxPosition = {5, 6};
    info.ptMinTrackSize = {7, 8};
    info.ptMaxTrackSize = {9, 10};
    EXPECT_EQ(SendMessageA(hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.ptMaxSize.x, 648);
    EXPECT_EQ(info.ptMaxSize.y, 427);
    EXPECT_EQ(info.ptReserved.x + info.ptReserved.y, 3);
    EXPECT_EQ(info.ptMaxPosition.x + info.ptMaxPosition.y, 11);
    EXPECT_EQ(info.ptMinTrackSize.x + info.ptMinTrackSize.y, 15);
    EXPECT_EQ(info.ptMaxTrackSize.x + info.ptMaxTrackSize.y, 19);
}

TEST_F(window_procedure, close_in_the_viewer_destroys_the_window_and_quits) {
    enter_viewer();
    EXPECT_EQ(SendMessageA(hwnd(), WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(hwnd()));
    MSG message;
    // GetMessageA returns 0 just for WM_QUIT, so this proves that closing also ends the message
    // loop.
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(window_procedure, hit_test_answers_as_the_default_and_restarts_line_steps) {
    RECT outer;
    GetWindowRect(hwnd(), &outer);
    // The points touch the frame, the caption, the client area and the outside, since the counter
    // must restart wherever the mouse is.
    const POINT points[] = {{outer.left + 1, outer.top + 1},
                            {outer.left + 100, outer.top + 10},
                            {outer.left + 300, outer.top + 200},
                            {outer.right - 2, outer.top + 100},
                            {outer.right + 50, outer.bottom + 50}};
    for (POINT p : points) {
        library_state.line_repeat = 5;
        LPARAM at = MAKELPARAM(p.x, p.y);
        EXPECT_EQ(SendMessageA(hwnd(), WM_NCHITTEST, 0, at),
                  DefWindowProcA(hwnd(), WM_NCHITTEST, 0, at));
        EXPECT_EQ(library_state.line_repeat, 0);
    }
}

} // namespace
