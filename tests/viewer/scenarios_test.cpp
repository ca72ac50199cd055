// drawdemo's viewer as a user meets it, driven by headless input scripts: shrinking brings the
// scroll bars, arrows, pages and the thumb scroll, maximize, minimize and restore, the snap back
// after a drag, and closing.
#include "viewer_run.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace vuro::testing;

// drawdemo's window: client 640 x 400, outer 648 x 427 (max_width x max_height).
constexpr RECT full{0, 0, 648, 427};

void expect_window(const viewer_state& s, RECT expected, const char* when) {
    EXPECT_EQ(s.window.left, expected.left) << when;
    EXPECT_EQ(s.window.top, expected.top) << when;
    EXPECT_EQ(s.window.right, expected.right) << when;
    EXPECT_EQ(s.window.bottom, expected.bottom) << when;
}

// The positions that line steps take from `from` on a range, by the rule of the acceleration:
// the first nine steps move 1, the n-th from the 10th on n - 8, never more than a tenth of the
// range; the last step stops at the range.
std::vector<int> accelerated(int from, int range) {
    std::vector<int> positions;
    for (int step = 1, pos = from; pos < range; ++step) {
        pos = std::min(range, pos + (step < 10 ? 1 : std::min(step - 8, range / 10)));
        positions.push_back(pos);
    }
    return positions;
}

int count_trace(const viewer_run& run, const std::string& text) {
    return static_cast<int>(std::count_if(run.trace.begin(), run.trace.end(), [&](auto& line) {
        return line.find(text) != std::string::npos;
    }));
}

TEST(viewer, dragging_the_right_border_brings_the_bar_and_the_height_snaps_at_the_end) {
    auto run = run_observed("drag @right-border -120 0");
    ASSERT_EQ(run.result.exit_status, 0) << run.result.err;
    ASSERT_FALSE(run.states.empty());
    // During the drag the bar takes its room from the client; the window keeps its height.
    auto before_snap = std::find_if(run.states.begin(), run.states.end(), [](auto& s) {
        return s.window.right == 528 && s.window.bottom == 427;
    });
    ASSERT_NE(before_snap, run.states.end());
    EXPECT_EQ(before_snap->client_height, 383);
    const auto& end = run.states.back();
    expect_window(end, {0, 0, 528, 427 + 17}, "snapped to max_height_hbar");
    EXPECT_EQ(end.client_width, 520);
    EXPECT_EQ(end.client_height, 400);
    EXPECT_TRUE(end.horizontal.shown);
    EXPECT_EQ(end.horizontal.max, 120);
    EXPECT_FALSE(end.vertical.shown);
    EXPECT_EQ(end.hbar_on, 1);
    EXPECT_EQ(end.vbar_on, 0);
    // A hand's drag: a step every few pixels, each a WM_SIZING for the right edge.
    EXPECT_EQ(count_trace(run, " WM_SIZING wParam 0x2 "), 30);
    EXPECT_EQ(count_trace(run, " WM_ENTERSIZEMOVE "), 1);
    EXPECT_EQ(count_trace(run, " WM_EXITSIZEMOVE "), 1);
}

TEST(viewer, arrow_clicks_step_one_pixel_each_and_a_held_arrow_accelerates_to_the_end) {
    auto picture = temporary_file("picture.png"), five = temporary_file("five.png"),
         end = temporary_file("end.png");
    std::string script = "snapshot " + picture + " client; drag @right-border -120 0; wait 600;";
    for (int i = 0; i < 5; ++i) script += "click @hscroll-right;";
    script += "snapshot " + five + " client; wait 600;";
    // Seven more: each click starts a new count, so twelve clicks scroll twelve pixels.
    for (int i = 0; i < 7; ++i) script += "click @hscroll-right;";
    script += "wait 600; hold @hscroll-right 3000; snapshot " + end + " client";
    auto run = run_observed(script);
    ASSERT_EQ(run.result.exit_status, 0) << run.result.err;

    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    auto held = accelerated(12, 120);
    EXPECT_EQ(held.size(), 22u) << "the hold reaches the end of the range in 22 steps";
    expected.insert(expected.end(), held.begin(), held.end());
    EXPECT_EQ(positions_x(run.states), expected);
    // Held three seconds: a step at once, after 200 ms, then every 50 ms until the release.
    EXPECT_EQ(count_trace(run, " WM_HSCROLL wParam 0x1 "), 12 + 1 + (3000 - 200) / 50);

    auto whole = read_png(picture), shifted = read_png(five), last = read_png(end);
    ASSERT_TRUE(whole && shifted && last);
    EXPECT_EQ(shifted->width, 520);
    EXPECT_TRUE(shows_picture_at(*whole, *shifted, 5, 0));
    EXPECT_TRUE(shows_picture_at(*whole, *last, 120, 0));
    for (const auto& file : {picture, five, end}) std::remove(file.c_str());
}

TEST(viewer, page_clicks_move_a_tenth_and_a_released_thumb_moves_to_its_place) {
    auto picture = temporary_file("picture.png"), dragged = temporary_file("dragged.png");
    auto run = run_observed("snapshot " + picture +
                            " client; drag @right-border -120 0; wait 600;"
                            "click @hscroll-page-right; wait 600; click @hscroll-page-right;"
                            "wait 600; click @hscroll-page-left; wait 600;"
                            "drag @hscroll-thumb 100 0; snapshot " +
                            dragged + " client");
    ASSERT_EQ(run.result.exit_status, 0) << run.result.err;
    // Pages of 12 on the range 120. The thumb, pressed at position 12, sits at 64 along the
    // 520-pixel bar (17 + MulDiv(469, 12, 120)); dragged 100 pixels further, it stands for
    // MulDiv(164 - 17, 120, 469) = 38. While it is dragged nothing scrolls.
    EXPECT_EQ(positions_x(run.states), (std::vector<int>{0, 12, 24, 12, 38}));
    auto whole = read_png(picture), shown = read_png(dragged);
    ASSERT_TRUE(whole && shown);
    EXPECT_TRUE(shows_picture_at(*whole, *shown, 38, 0));
    std::remove(picture.c_str());
    std::remove(dragged.c_str());
}

TEST(viewer, maximize_shows_the_whole_picture_without_bars_at_position_0) {
    auto run = run_observed("drag @right-border -120 0; wait 600; click @hscroll-right; "
                            "click @hscroll-right; wait 600; click @maximize-button");
    ASSERT_EQ(run.result.exit_status, 0) << run.result.err;
    const auto& maximized = run.states.back();
    EXPECT_TRUE(maximized.zoomed);
    // ptMaxSize is the picture's outer size; ptMaxPosition stays the system's (-4, -4).
    expect_window(maximized, {-4, -4, 644, 423}, "maximized");
    EXPECT_FALSE(maximized.horizontal.shown);
    EXPECT_FALSE(maximized.vertical.shown);
    EXPECT_EQ(maximized.scroll_x, 0);
    EXPECT_EQ(maximized.range_x, 120) << "the ranges keep their values";
}

TEST(viewer, restoring_after_maximize_brings_back_the_bars_in_use) {
    auto run = run_observed("drag @right-border -120 0; wait 600; click @maximize-button; "
                            "wait 600; click @maximize-button");
    ASSERT_EQ(run.result.exit_status, 0) << run.result.err;
    const auto& restored = run.states.back();
    EXPECT_FALSE(restored.zoomed);
    expect_window(restored, {0, 0, 528, 444}, "restored");
    EXPECT_EQ(restored.hbar_on, 1);
    EXPECT_TRUE(restored.horizontal.shown) << "a bar in use with a positive range is in view";
    EXPECT_EQ(restored.client_height, 400);
}

TEST(viewer, minimize_reports_an_empty_client_and_restore_brings_back_the_bars) {
    auto run = run_observed("drag @bottom-border 0 -100; wait 600; click @vscroll-down; "
                            "wait 600; click @minimize-button; wait 600; restore");
    ASSERT_EQ(run.result.exit_status, 0) << run.result.err;
    auto minimized =
        std::find_if(run.states.begin(), run.states.end(), [](auto& s) { return s.iconic; });
    ASSERT_NE(minimized, run.states.end());
    EXPECT_EQ(minimized->client_width, 0);
    EXPECT_EQ(minimized->client_height, 0);
    EXPECT_EQ(count_trace(run, " WM_SIZE wParam 0x1 lParam 0x0"), 1);
    const auto& restored = run.states.back();
    EXPECT_FALSE(restored.iconic);
    // The bottom border took 100 pixels; the width snapped to max_width_vbar.
    expect_window(restored, {0, 0, 648 + 17, 327}, "restored");
    EXPECT_TRUE(restored.vertical.shown);
    EXPECT_EQ(restored.vertical.max, 100);
    EXPECT_EQ(restored.vbar_on, 1);
    EXPECT_EQ(restored.scroll_y, 1);
}

TEST(viewer, a_corner_dragged_beyond_the_picture_snaps_back_to_the_picture_size) {
    for (const char* script :
         {"drag @bottom-right-corner 100 80",
          "drag @right-border -120 0; wait 600; drag @bottom-right-corner 200 100"}) {
        auto run = run_observed(script);
        ASSERT_EQ(run.result.exit_status, 0) << run.result.err;
        // While dragged the window is larger than the picture.
        EXPECT_TRUE(std::any_of(run.states.begin(), run.states.end(), [](auto& s) {
            return s.window.right > 648;
        })) << script;
        expect_window(run.states.back(), full, script);
        EXPECT_FALSE(run.states.back().horizontal.shown) << script;
        EXPECT_FALSE(run.states.back().vertical.shown) << script;
    }
}

TEST(viewer, the_close_button_and_alt_f4_end_drawdemo_with_status_0) {
    // Were the window still there, the failing snapshot would end the run with status 2.
    for (std::string close : {"click @close-button", "key alt+f4"}) {
        auto script = close + "; wait 10; snapshot /nonexistent/directory/never.png";
        auto result = run_program(VURO_DRAWDEMO, script);
        EXPECT_EQ(result.exit_status, 0) << close;
        EXPECT_EQ(result.err, "") << close;
        auto run = run_observed(script);
        EXPECT_EQ(run.result.exit_status, 0) << close;
        EXPECT_EQ(count_trace(run, " WM_SYSCOMMAND wParam 0xf060 "), 1) << close;
        EXPECT_EQ(count_trace(run, " WM_NCDESTROY "), 1) << close;
    }
}

TEST(viewer, a_close_while_drawing_keeps_the_picture_on_view_until_the_second_close) {
    auto shot = temporary_file("pumping.png");
    auto result =
        run_program(VURO_DRAW_WHILE_PUMPING, "wait 300; click @close-button; wait 100; snapshot " +
                                                 shot + " client; click @close-button");
    EXPECT_EQ(result.exit_status, 0) << result.err;
    auto image = read_png(shot);
    ASSERT_TRUE(image) << "the viewer was on view after the first close";
    // One circle every 20 ms: the first ones are drawn, the last of the fifty is not.
    EXPECT_NE(image->at(20 + 10, 200), 0u);
    EXPECT_EQ(image->at(20 + 12 * 49 + 10, 200), 0u);
    std::remove(shot.c_str());
    // Left alone, the program draws all fifty circles and returns its own status.
    EXPECT_EQ(run_program(VURO_DRAW_WHILE_PUMPING, "wait 10").exit_status, 5);
}

TEST(viewer, drawdemo_and_its_observed_build_show_the_same_pixels) {
    auto plain = temporary_file("plain.png"), observed = temporary_file("observed.png");
    auto script = [](const std::string& file) {
        return "drag @bottom-right-corner -200 -150; wait 600; hold @vscroll-down 1000; "
               "click @hscroll-page-right; snapshot " +
               file + " client";
    };
    EXPECT_EQ(run_program(VURO_DRAWDEMO, script(plain)).exit_status, 0);
    EXPECT_EQ(run_observed(script(observed)).result.exit_status, 0);
    auto a = read_png(plain), b = read_png(observed);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pixels, b->pixels);
    std::remove(plain.c_str());
    std::remove(observed.c_str());
}

} // namespace
