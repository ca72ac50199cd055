/*
 * Checks the library's global record as it stands at program start, the run state constants, and
 * the screen size queries made without a window. The first test reads shared state, so nothing
 * that opens a window or draws may run before it in the same process.
 */
#include "vuro.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool is_zero(const RECT& r) {
    return !r.left && !r.top && !r.right && !r.bottom;
}
bool is_zero(const POINT& p) {
    return !p.x && !p.y;
}
bool is_zero(const SIZE& s) {
    return !s.cx && !s.cy;
}

bool is_zero(const PAINTSTRUCT& p) {
    // The reserved bytes are an array, so they are checked one by one.
    for (BYTE b : p.rgbReserved)
        if (b) return false;
    return !p.hdc && !p.fErase && is_zero(p.rcPaint) && !p.fRestore && !p.fIncUpdate;
}

TEST(library_state, holds_its_initial_values_before_any_call) {
    const LibraryState& s = library_state;
    // These three start at nonzero values (1, 1 and 2), so clearing the record to zero wouldn't
    // bring back its initial state.
    EXPECT_EQ(s.run_state, RUN_DRAWING);
    EXPECT_EQ(s.saved_map_mode, MM_TEXT);
    EXPECT_EQ(s.saved_clip_kind, SIMPLEREGION);

    EXPECT_EQ(s.hwnd, nullptr);
    EXPECT_EQ(s.draw_dc, nullptr);
    EXPECT_TRUE(is_zero(s.paint_info));
    for (int field : {s.canvas_width, s.canvas_height, s.max_width, s.max_height, s.max_width_vbar,
                      s.max_height_hbar, s.scroll_x, s.scroll_y, s.scroll_range_x, s.scroll_range_y,
                      s.hbar_on, s.vbar_on, s.line_repeat, s.palette_swap})
        EXPECT_EQ(field, 0);
    EXPECT_EQ(s.memory_dc, nullptr);
    EXPECT_EQ(s.picture_bitmap, nullptr);
    EXPECT_TRUE(is_zero(s.saved_window_org));
    EXPECT_TRUE(is_zero(s.saved_window_ext));
    EXPECT_TRUE(is_zero(s.saved_viewport_org));
    EXPECT_TRUE(is_zero(s.saved_viewport_ext));
    EXPECT_TRUE(is_zero(s.saved_clip_box));
}

TEST(library_state, run_state_constants_have_their_values) {
    EXPECT_EQ(RUN_VIEWING, 0);
    EXPECT_EQ(RUN_DRAWING, 1);
    EXPECT_EQ(RUN_RETAINED, 2);
}

TEST(screen_queries, give_the_screen_without_any_window) {
    // The last argument replaces a value already set in the environment, which keeps the result
    // independent of the machine.
    setenv("VURO_SCREEN", "640x480", 1);
    EXPECT_EQ(screen_width(), 640);
    EXPECT_EQ(screen_height(), 480);
    EXPECT_EQ(library_state.hwnd, nullptr);
}

} // namespace
