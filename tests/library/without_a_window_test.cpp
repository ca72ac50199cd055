// The library before its window is opened and once the window is gone: the window queries answer
// 0, and the drawing calls change no pixel of the screen and leave no object behind.
#include "testing/gdi_testing.h"
#include "testing/user_testing.h"
#include "vuro.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void expect_nothing_to_draw_on() {
    EXPECT_EQ(client_width(), 0);
    EXPECT_EQ(client_height(), 0);
    EXPECT_EQ(window_width(), 0);
    EXPECT_EQ(window_height(), 0);
    const auto objects = vuro::gdi::live_object_counts();
    const auto screen = vuro::user::testing::screen_pixels();
    circle(100, 100, 50, 7);
    ellipse(320, 200, 100, 50, 4);
    paint(100, 100, 6, 7);
    draw_text(10, 10, "Windows", 7, 3.0, 3.0);
    EXPECT_EQ(vuro::gdi::live_object_counts(), objects);
    EXPECT_TRUE(std::ranges::equal(vuro::user::testing::screen_pixels().pixels(), screen.pixels()));
}

// One process walks through the moments in turn: the viewer unregisters the window class, so
// the window can be opened again after it.
TEST(without_a_window, the_queries_answer_0_and_drawing_draws_nothing) {
    struct moment {
        const char* name;
        bool (*arrive)();
    };
    const moment moments[] = {
        {"before opening", [] { return library_state.hwnd == nullptr; }},
        {"after the viewer was closed",
         [] {
             if (open_window(640, 400) != 0) return false;
             view_at_exit();
             return true;
         }},
        {"after the program destroyed its window",
         [] { return open_window(640, 400) == 0 && DestroyWindow(library_state.hwnd); }},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(m.arrive());
        expect_nothing_to_draw_on();
    }
    EXPECT_NE(library_state.hwnd, nullptr) << "the record keeps the handle of the closed window";
}

} // namespace
