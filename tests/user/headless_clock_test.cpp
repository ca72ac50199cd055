// The headless display's virtual clock and the end of its script, against a scene of one window.
#include "display/headless.h"

#include <gtest/gtest.h>

namespace {

using namespace vuro::display;
using kind = input_event::kind;

struct one_window_scene final : scene {
    bool has_window = true;
    std::vector<layer> layers() override { return {}; }
    std::optional<window_view> first_window() override {
        if (!has_window) return std::nullopt;
        return window_view{};
    }
    part_lookup locate(std::string_view name, vuro::raster::point& at) override {
        if (name != "@close-button") return part_lookup::unknown_name;
        if (!has_window) return part_lookup::not_visible;
        at = {90, 5};
        return part_lookup::found;
    }
};

headless_display with_script(const char* text, scene& shown) {
    auto parsed = parse_script(text);
    headless_display d({100, 100}, std::get<std::vector<script_command>>(parsed));
    d.attach(shown);
    return d;
}

TEST(headless_clock, waits_advance_the_clock_and_deadlines_cut_them_short) {
    one_window_scene shown;
    auto d = with_script("move 1,2; wait 100; press", shown);
    input_event e;
    ASSERT_EQ(d.wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.what, kind::pointer_move);
    EXPECT_EQ(e.at, (vuro::raster::point{1, 2}));
    EXPECT_EQ(d.wait(milliseconds{30}, e), wait_result::deadline);
    EXPECT_EQ(d.now(), 30u);
    EXPECT_FALSE(d.poll(e));
    ASSERT_EQ(d.wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.what, kind::button_down);
    EXPECT_EQ(e.at, (vuro::raster::point{1, 2}));
    EXPECT_EQ(e.time, 100u);
}

TEST(headless_clock, after_the_script_timers_run_a_while_then_the_window_is_closed) {
    one_window_scene shown;
    auto d = with_script("wait 10", shown);
    input_event e;
    EXPECT_EQ(d.wait(milliseconds{2000}, e), wait_result::deadline);
    EXPECT_EQ(d.now(), 2000u);
    // Past the grace period, or with no timer at all, the user presses the close button.
    ASSERT_EQ(d.wait(milliseconds{9000}, e), wait_result::input);
    EXPECT_EQ(e.what, kind::pointer_move);
    EXPECT_EQ(e.at, (vuro::raster::point{90, 5}));
    ASSERT_TRUE(d.poll(e));
    EXPECT_EQ(e.what, kind::button_down);
    ASSERT_TRUE(d.poll(e));
    EXPECT_EQ(e.what, kind::button_up);
}

TEST(headless_clock, closing_gives_up_when_no_window_is_left_or_none_listens) {
    one_window_scene shown;
    shown.has_window = false;
    auto d = with_script("", shown);
    input_event e;
    EXPECT_EQ(d.wait(std::nullopt, e), wait_result::input_ended);

    one_window_scene stubborn;
    auto e2 = with_script("", stubborn);
    int clicks = 0;
    while (e2.wait(std::nullopt, e) == wait_result::input) {
        if (e.what == kind::button_up) ++clicks;
        ASSERT_LT(clicks, 100);
    }
    EXPECT_EQ(clicks, 8);
}

TEST(headless_clock, close_without_a_reachable_button_asks_the_window_manager) {
    struct offscreen_scene final : scene {
        std::vector<layer> layers() override { return {}; }
        std::optional<window_view> first_window() override { return window_view{}; }
        part_lookup locate(std::string_view, vuro::raster::point&) override {
            return part_lookup::not_visible;
        }
    } shown;
    auto d = with_script("close", shown);
    input_event e;
    ASSERT_EQ(d.wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.what, kind::close_request);
}

} // namespace
