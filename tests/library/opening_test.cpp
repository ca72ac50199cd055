/*
 * Checks what open_window leaves in library_state, on the screen and as the last error. The
 * fixture's tests start with a 640 x 400 window already open; the plain tests call open_window
 * themselves, because they first prepare the screen, the handles, the state or the recording. No
 * test here unregisters the window class, and open_window returns 1 while it is registered, so
 * each test needs a process in which no window was opened before.
 */
#include "library_fixture.h"
#include "testing/trace_testing.h"

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using vuro::testing::library_window;

std::string program_path() {
    char path[4096] = "";
    // readlink writes no terminating zero, so its result bounds the string; a failure gives -1 and
    // so an empty path.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
}

class opening : public library_window {};

TEST_F(opening, gives_a_640x400_client_and_records_canvas_and_limits) {
    const LibraryState& s = library_state;
    EXPECT_EQ(s.run_state, RUN_DRAWING);
    EXPECT_EQ(client_width(), 640);
    EXPECT_EQ(client_height(), 400);
    // The frame adds 8 to the width and 27 to the height: 640 + 8 = 648, 400 + 27 = 427.
    EXPECT_EQ(window_width(), 648);
    EXPECT_EQ(window_height(), 427);
    EXPECT_EQ(s.canvas_width, 640);
    EXPECT_EQ(s.canvas_height, 400);
    EXPECT_EQ(s.max_width, 648);
    EXPECT_EQ(s.max_height, 427);
    // A scroll bar adds 17 to the outer size: 648 + 17 = 665, 427 + 17 = 444.
    EXPECT_EQ(s.max_width_vbar, 665);
    EXPECT_EQ(s.max_height_hbar, 444);
    EXPECT_NE(s.draw_dc, nullptr);
    EXPECT_EQ(s.paint_info.hdc, s.draw_dc);
    EXPECT_EQ(s.paint_info.rcPaint.left, 0);
    EXPECT_EQ(s.paint_info.rcPaint.top, 0);
    EXPECT_EQ(s.paint_info.rcPaint.right, 640);
    EXPECT_EQ(s.paint_info.rcPaint.bottom, 400);
}

TEST_F(opening, shows_a_black_topmost_active_window_captioned_with_the_program_path) {
    char caption[MAX_PATH] = "";
    GetWindowTextA(hwnd(), caption, MAX_PATH);
    EXPECT_EQ(caption, program_path());
    EXPECT_TRUE(IsWindowVisible(hwnd()));
    EXPECT_EQ(GetActiveWindow(), hwnd());
    EXPECT_TRUE(GetWindowLongA(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // No scroll bar while the program draws.
    EXPECT_FALSE(GetWindowLongA(hwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 399}, {639, 399}, {320, 200}})
        EXPECT_EQ(client_pixel(x, y), 0u) << x << "," << y;
}

TEST_F(opening, leaves_no_paint_pending) {
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(opening, a_second_call_returns_1_and_changes_nothing) {
    unsigned char before[sizeof(LibraryState)];
    std::memcpy(before, &library_state, sizeof before);
    EXPECT_EQ(open_window(320, 200), 1);
    // Comparing the bytes of the whole structure also covers fields that are added later.
    EXPECT_EQ(std::memcmp(before, &library_state, sizeof before), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

// With every GDI handle taken the window opens without a DC: 1, nothing to draw on, and the class
// stays registered.
TEST(opening_without_a_dc, returns_1_and_leaves_draw_dc_null) {
    std::vector<HBRUSH> taken;
    // Stops at the first brush that is refused; the bound of 1048576 ends the loop where no limit
    // is met.
    for (HBRUSH b; taken.size() < (1u << 20) && (b = CreateSolidBrush(0));) taken.push_back(b);
    EXPECT_EQ(open_window(640, 400), 1);
    EXPECT_TRUE(IsWindow(library_state.hwnd));
    EXPECT_EQ(library_state.draw_dc, nullptr);
    for (HBRUSH b : taken) DeleteObject(b);
    // The handles are free again, so this 1 comes from the class that the first call left
    // registered, as the last error confirms.
    EXPECT_EQ(open_window(640, 400), 1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST(opening_on_a_small_screen, cuts_the_window_to_the_screen) {
    setenv("VURO_SCREEN", "600x400", 1);
    ASSERT_EQ(open_window(640, 400), 0);
    const LibraryState& s = library_state;
    // The outer 648 x 427 is cut to 600 x 400. The other sizes follow from that: 600 + 17 = 617
    // with a bar, 600 - 8 = 592 and 400 - 27 = 373 for the canvas.
    EXPECT_EQ(window_width(), 600);
    EXPECT_EQ(window_height(), 400);
    EXPECT_EQ(s.max_width, 600);
    EXPECT_EQ(s.max_height, 400);
    EXPECT_EQ(s.max_width_vbar, 617);
    EXPECT_EQ(s.max_height_hbar, 417);
    EXPECT_EQ(s.canvas_width, 592);
    EXPECT_EQ(s.canvas_height, 373);
}

TEST(opening_while_creating, finds_the_limits_and_zeroes_the_scroll_state) {
    LibraryState& s = library_state;
    // Planted before the window opens, so that the zeros found afterwards must have been written
    // by open_window.
    s.scroll_x = s.scroll_y = 5;
    s.scroll_range_x = s.scroll_range_y = 7;
    s.hbar_on = s.vbar_on = 1;
    s.line_repeat = 9;
    ASSERT_EQ(open_window(640, 400), 0);
    for (int field : {s.scroll_x, s.scroll_y, s.scroll_range_x, s.scroll_range_y, s.hbar_on,
                      s.vbar_on, s.line_repeat})
        EXPECT_EQ(field, 0);
}

// Every size the window reports while it opens is the whole 640 x 400: it never shows the bars
// of its style, which would make its first picture on the screen one that it never has after.
TEST(opening_while_showing, reports_no_client_area_short_of_the_bars) {
    vuro::trace::start_recording(vuro::trace::channel::messages);
    ASSERT_EQ(open_window(640, 400), 0);
    int sizes = 0;
    for (const std::string& line : vuro::trace::recorded(vuro::trace::channel::messages)) {
        if (line.find(" WM_SIZE ") == std::string::npos) continue;
        ++sizes;
        // The low word holds the width and the high word the height: 0x280 is 640, 0x190 is 400.
        EXPECT_TRUE(line.ends_with("lParam 0x1900280")) << line;
    }
    // Without a single WM_SIZE line the loop would check nothing and still pass.
    EXPECT_GT(sizes, 0);
}

} // namespace
