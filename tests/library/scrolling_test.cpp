/*
 * Sends the library window scroll, size, sizing, system-command and hit-test messages and checks
 * both the shared library_state and the window itself. SendMessageA returns after the message is
 * handled, so a test can read the fields straight away. Some tests write a range and position into
 * library_state directly, while others resize the window and let its handler work them out. The
 * sizes rest on a 640 x 400 picture: the frame adds 8 columns and 27 rows, giving 648 x 427, and a
 * bar in view takes 17 more.
 */
#include "library_fixture.h"

#include <vector>

namespace {

using vuro::testing::library_window;

class scrolling : public library_window {
  protected:
    // GoogleTest runs just the most derived SetUp, so the base one is called by hand, and before
    // the step into the viewer. While drawing, the size and drag handlers leave the bar fields
    // alone, so most tests here need the viewer.
    void SetUp() override {
        library_window::SetUp();
        enter_viewer();
    }

    // The state the size handler leaves for a bar in use with this range and position.
    void set_bar(bool vertical, int range, int position) {
        // Writes the fields without telling the window, so no bar comes into view and the client
        // keeps its size. That allows a range such as 300 on a full-size window; a real resize
        // would work the range out anew.
        LibraryState& s = library_state;
        (vertical ? s.scroll_range_y : s.scroll_range_x) = range;
        (vertical ? s.scroll_y : s.scroll_x) = position;
        (vertical ? s.vbar_on : s.hbar_on) = 1;
    }

    int position(bool vertical) const {
        return vertical ? library_state.scroll_y : library_state.scroll_x;
    }

    // The request code travels in the low word and the thumb position in the high word, which
    // matters to the thumb codes alone. A zero last argument marks the window's own bar, not a
    // scroll bar control.
    void send_scroll(bool vertical, int code, int thumb = 0) {
        SendMessageA(hwnd(), vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, thumb), 0);
    }
};

struct line_case {
    int range;
    std::vector<int> positions; // after each line step from 0
};

// The first nine steps move by 1, then step n moves by n - 8, up to a tenth of the range. With
// range 55 the limit is 5, so step 13 goes from 18 to 23 and step 14 to 28. With range 9 the tenth
// is 0, yet a step still moves by 1. The last move is cut at the range: step 32 of the first case
// would reach 308 and stops at 300.
TEST_F(scrolling, line_steps_accelerate_up_to_a_tenth_of_the_range) {
    const line_case cases[] = {
        {300, {1,  2,  3,  4,  5,   6,   7,   8,   9,   11,  14,  18,  23,  29,  36,  44, 53,
               63, 74, 86, 99, 113, 128, 144, 161, 179, 198, 218, 239, 261, 284, 300, 300}},
        {55, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 18, 23, 28, 33, 38, 43, 48, 53, 55}},
        {9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9}},
    };
    for (bool vertical : {false, true}) {
        for (const auto& c : cases) {
            set_bar(vertical, c.range, 0);
            // set_bar leaves this counter alone, so without the reset a case would begin at the
            // step size the previous one had reached.
            library_state.line_repeat = 0;
            for (size_t i = 0; i < c.positions.size(); ++i) {
                send_scroll(vertical, SB_LINEDOWN);
                ASSERT_EQ(position(vertical), c.positions[i])
                    << "range " << c.range << ", step " << i + 1 << (vertical ? ", vertical" : "");
            }
            // Requests that can't move the bar any further count too: in the first case the 33rd
            // step stays at 300 and still raises the counter.
            EXPECT_EQ(library_state.line_repeat, static_cast<int>(c.positions.size()));
        }
    }
}

TEST_F(scrolling, steps_from_the_38th_on_are_a_tenth_of_the_range_back_up_too) {
    set_bar(false, 300, 300);
    // With 37 steps counted, the next is the 38th and moves by 38 - 8 = 30, exactly a tenth of
    // 300, so the bar goes from 300 to 270. Setting the counter directly avoids sending the first
    // 37 requests.
    library_state.line_repeat = 37;
    send_scroll(false, SB_LINEUP);
    EXPECT_EQ(library_state.scroll_x, 270);
}

TEST_F(scrolling, a_hit_test_restarts_the_acceleration) {
    set_bar(false, 300, 0);
    // Twelve steps reach 18. A thirteenth would move by 5 to 23, so landing on 19 after the hit
    // test shows that the count began again.
    for (int i = 0; i < 12; ++i) send_scroll(false, SB_LINERIGHT);
    int before = library_state.scroll_x;
    SendMessageA(hwnd(), WM_NCHITTEST, 0, MAKELPARAM(200, 200));
    send_scroll(false, SB_LINERIGHT);
    EXPECT_EQ(library_state.scroll_x, before + 1);
}

struct jump_case {
    int code;
    int thumb;
    int range;
    int from;
    int to;
};

// A page is a tenth of the range, so 100 becomes 130 or 70 with range 300, and results outside the
// range are cut to 0 or 300. With range 9 the tenth is 0 and, unlike a line step, a page then
// moves nothing. Tracking the thumb, the jumps to either end, the end of scrolling and an unknown
// code leave the position alone. The horizontal code names have the same values as the vertical
// ones, so one table serves both bars.
TEST_F(scrolling, page_and_thumb_requests_move_within_the_range) {
    const jump_case cases[] = {
        {SB_PAGELEFT, 0, 300, 5, 0},
        {SB_PAGERIGHT, 0, 300, 290, 300},
        {SB_PAGERIGHT, 0, 300, 100, 130},
        {SB_PAGELEFT, 0, 300, 100, 70},
        {SB_THUMBPOSITION, 120, 100, 0, 100},
        {SB_THUMBPOSITION, 40, 100, 0, 40},
        {SB_THUMBTRACK, 40, 100, 10, 10},
        {SB_LEFT, 0, 100, 10, 10},
        {SB_RIGHT, 0, 100, 10, 10},
        {SB_ENDSCROLL, 0, 100, 10, 10},
        {9, 0, 100, 10, 10},
        {SB_PAGERIGHT, 0, 9, 3, 3},
    };
    for (bool vertical : {false, true}) {
        for (const auto& c : cases) {
            set_bar(vertical, c.range, c.from);
            send_scroll(vertical, c.code, c.thumb);
            EXPECT_EQ(position(vertical), c.to)
                << "code " << c.code << " from " << c.from << (vertical ? ", vertical" : "");
        }
    }
}

TEST_F(scrolling, a_move_scrolls_the_client_pixels_and_an_unchanged_position_calls_nothing) {
    SetPixel(dc(), 50, 50, RGB(255, 255, 255));
    set_bar(false, 100, 0);
    vuro::user::testing::record_messages();
    send_scroll(false, SB_THUMBPOSITION, 0);
    // The position is already 0, so the handler must return without scrolling or updating the bar,
    // either of which could send further messages.
    EXPECT_EQ(vuro::user::testing::recorded_messages().size(), 1u) << "only the request itself";

    // The white pixel set at x 50 has to turn up at x 30, and the strip uncovered on the right
    // runs from 640 - 20 = 620 to 640.
    send_scroll(false, SB_THUMBPOSITION, 20);
    // The pixels moved left by 20 at once; the uncovered strip waits for WM_PAINT.
    EXPECT_EQ(client_pixel(30, 50), 0xFFFFFFu);
    EXPECT_EQ(GetScrollPos(hwnd(), SB_HORZ), 20);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd(), &update, FALSE));
    EXPECT_EQ(update.left, 620);
    EXPECT_EQ(update.right, 640);
}

TEST_F(scrolling, shrinking_the_window_brings_a_bar_with_its_range_and_position) {
    LibraryState& s = library_state;
    s.hbar_on = 1;
    s.scroll_x = 80;
    // The range is 640 - 590 = 50, so the old position of 80 is pulled back to 50. The bar in view
    // takes 17 of the 400 client rows, which leaves 383.
    resize(598, 427); // client 590 wide: a range of 50
    EXPECT_EQ(s.scroll_range_x, 50);
    EXPECT_EQ(s.scroll_x, 50);
    EXPECT_EQ(s.hbar_on, 1);
    EXPECT_EQ(GetScrollPos(hwnd(), SB_HORZ), 50);
    EXPECT_TRUE(GetWindowLongA(hwnd(), GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(client_height(), 383);
    // Growing back empties the range: the bar leaves use and view, and with no bar to scroll
    // back the picture returns to the client's left edge, repainted whole.
    ValidateRect(hwnd(), nullptr);
    // The extra 17 rows are the room the horizontal bar took, 427 + 17 = 444. The update area was
    // emptied just before, so what is read below comes from this resize.
    resize(648, 444);
    EXPECT_EQ(s.scroll_range_x, 0);
    EXPECT_EQ(s.hbar_on, 0);
    EXPECT_EQ(s.scroll_x, 0);
    EXPECT_FALSE(GetWindowLongA(hwnd(), GWL_STYLE) & WS_HSCROLL);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd(), &update, FALSE));
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.right, 640);
}

TEST_F(scrolling, size_while_drawing_hides_both_bars_and_changes_no_field) {
    LibraryState& s = library_state;
    s.run_state = RUN_DRAWING;
    s.hbar_on = s.vbar_on = 1;
    s.scroll_range_x = 5;
    // The size is sent as a bare message and the window isn't resized. Only the style bits change:
    // the fields still say both bars are in use although neither is in view.
    SendMessageA(hwnd(), WM_SIZE, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(s.hbar_on, 1);
    EXPECT_EQ(s.vbar_on, 1);
    EXPECT_EQ(s.scroll_range_x, 5);
    EXPECT_FALSE(GetWindowLongA(hwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

TEST_F(scrolling, maximize_drops_the_bars_and_restore_brings_back_those_with_a_range) {
    LibraryState& s = library_state;
    s.hbar_on = s.vbar_on = 1;
    resize(500, 300);
    ASSERT_GT(s.scroll_range_x, 0);
    ASSERT_GT(s.scroll_range_y, 0);
    s.scroll_x = s.scroll_y = 10;
    int range_x = s.scroll_range_x, range_y = s.scroll_range_y;

    // The system uses the low four bits of a system command for itself, so the handler has to
    // ignore them. The extra 0x2 here and 0xF below would defeat a plain comparison with the
    // command.
    SendMessageA(hwnd(), WM_SYSCOMMAND, SC_MAXIMIZE | 0x2, 0);
    EXPECT_EQ(s.hbar_on + s.vbar_on + s.scroll_x + s.scroll_y, 0);
    // The ranges outlive the maximized state although the whole picture is then visible; restoring
    // relies on them to tell which bars to bring back.
    EXPECT_EQ(s.scroll_range_x, range_x);
    EXPECT_EQ(s.scroll_range_y, range_y);
    EXPECT_EQ(window_width(), 648);
    EXPECT_EQ(window_height(), 427);
    EXPECT_FALSE(GetWindowLongA(hwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));

    SendMessageA(hwnd(), WM_SYSCOMMAND, SC_RESTORE | 0xF, 0);
    EXPECT_EQ(s.hbar_on, 1);
    EXPECT_EQ(s.vbar_on, 1);
    EXPECT_EQ(window_width(), 500);
    EXPECT_EQ(window_height(), 300);
    // The ranges did not change, yet the bars in use are in view again.
    EXPECT_EQ(s.scroll_range_x, range_x);
    EXPECT_EQ(s.scroll_range_y, range_y);
    EXPECT_EQ(GetWindowLongA(hwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL),
              WS_HSCROLL | WS_VSCROLL);
}

TEST_F(scrolling, sizing_edges_put_bars_into_use) {
    struct edge_case {
        WPARAM edge;
        int hbar, vbar;
    };
    // The edge codes run from 1 to 8, so 0 and 9 lie just outside and must put no bar into use.
    // Side edges call for the horizontal bar, top and bottom for the vertical one, and corners for
    // both.
    const edge_case cases[] = {{0, 0, 0},
                               {WMSZ_LEFT, 1, 0},
                               {WMSZ_RIGHT, 1, 0},
                               {WMSZ_TOP, 0, 1},
                               {WMSZ_BOTTOM, 0, 1},
                               {WMSZ_TOPLEFT, 1, 1},
                               {WMSZ_TOPRIGHT, 1, 1},
                               {WMSZ_BOTTOMLEFT, 1, 1},
                               {WMSZ_BOTTOMRIGHT, 1, 1},
                               {9, 0, 0}};
    for (auto c : cases) {
        // Cleared for each edge, since a flag left by the previous one would hide a missing
        // change.
        library_state.hbar_on = library_state.vbar_on = 0;
        RECT drag = {0, 0, 600, 400};
        LRESULT result = SendMessageA(hwnd(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&drag));
        // The handler sets the flags and still has to hand back what the default procedure
        // answers.
        EXPECT_EQ(result,
                  DefWindowProcA(hwnd(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&drag)));
        EXPECT_EQ(library_state.hbar_on, c.hbar) << "edge " << c.edge;
        EXPECT_EQ(library_state.vbar_on, c.vbar) << "edge " << c.edge;
    }
}

// Windows sends this message before it applies a new size or position, so the count shows how many
// times the handler asked for one, even if the final size is unchanged.
int resizes_recorded() {
    int count = 0;
    for (const auto& record : vuro::user::testing::recorded_messages())
        if (record.name == "WM_WINDOWPOSCHANGING") ++count;
    return count;
}

TEST_F(scrolling, the_end_of_a_drag_snaps_the_size) {
    LibraryState& s = library_state;
    resize(600, 300);
    s.hbar_on = s.vbar_on = 0;
    SendMessageA(hwnd(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(window_width(), 648);
    EXPECT_EQ(window_height(), 427);

    // Only the horizontal bar in use: the width stays (never beyond the picture), the height
    // makes room for the bar.
    resize(600, 300);
    s.hbar_on = 1;
    s.vbar_on = 0;
    SendMessageA(hwnd(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(window_width(), 600);
    // 427 rows for the full window plus 17 for the bar.
    EXPECT_EQ(window_height(), 444);
    EXPECT_EQ(s.hbar_on, 1);
}

TEST_F(scrolling, a_vertical_bar_that_empties_gives_way_to_the_full_size) {
    LibraryState& s = library_state;
    // 665 is the full width of 648 plus 17 for a vertical bar. The height leaves 477 - 27 = 450
    // client rows for a picture of 400, so there is nothing to scroll vertically.
    resize(665, 477);
    s.vbar_on = 1;
    s.hbar_on = 0;
    vuro::user::testing::record_messages();
    SendMessageA(hwnd(), WM_EXITSIZEMOVE, 0, 0);
    // One resize is made with the bar still in use. That empties its range and takes it out of
    // use, so a second one goes to the full size without the 17 columns.
    EXPECT_EQ(resizes_recorded(), 2);
    EXPECT_EQ(s.vbar_on, 0);
    EXPECT_EQ(window_width(), 648);
    EXPECT_EQ(window_height(), 427);
}

TEST_F(scrolling, the_end_of_a_drag_calls_nothing_while_drawing_or_with_both_bars) {
    LibraryState& s = library_state;
    resize(600, 300);
    for (int drawing : {1, 0}) {
        s.run_state = drawing ? RUN_DRAWING : RUN_VIEWING;
        // With no bar in use the drag would normally snap to 648 x 427, so in the first pass the
        // drawing state alone prevents it. In the second pass, both bars in use do.
        s.hbar_on = s.vbar_on = drawing ? 0 : 1;
        vuro::user::testing::record_messages();
        SendMessageA(hwnd(), WM_EXITSIZEMOVE, 0, 0);
        EXPECT_EQ(resizes_recorded(), 0);
        EXPECT_EQ(window_width(), 600);
    }
}

} // namespace
