// The headless display's virtual clock and the end of its script, against a scene of one window.
#include "display/headless.h"
#include "testing/display_testing.h"

#include <gtest/gtest.h>

namespace {

using namespace vuro::display;
using kind = input_event::kind;

struct one_window_scene final : scene {
    // When false the scene has no window to report, and the close button is known but not visible.
    bool has_window = true;
    std::vector<layer> layers() override { return {}; }
    std::optional<window_view> first_window() override {
        if (!has_window) return std::nullopt;
        return window_view{};
    }
    part_lookup locate(std::string_view name, vuro::raster::point& at) override {
        if (name != "@close-button") return part_lookup::unknown_name;
        if (!has_window) return part_lookup::not_visible;
        // The tests recognise the display's own closing click by this point. It is written just
        // when the part is found.
        at = {90, 5};
        return part_lookup::found;
    }
};

// Builds a display from script text and attaches the scene. The display goes on asking the scene
// for the close button, so the scene must outlive it: the tests declare it first.
std::unique_ptr<headless_display> with_script(const char* text, scene& shown,
                                              headless_hooks hooks = {}) {
    // The result holds either the commands or something else; std::get throws on the latter, so a
    // script that does not parse fails the test.
    auto parsed = parse_script(text);
    auto d = std::make_unique<headless_display>(screen_size{100, 100},
                                                std::get<std::vector<script_command>>(parsed),
                                                "VURO_INPUT", std::move(hooks));
    d->attach(shown);
    return d;
}

TEST(headless_clock, waits_advance_the_clock_and_deadlines_cut_them_short) {
    one_window_scene shown;
    auto d = with_script("move 1,2; wait 100; press", shown);
    input_event e;
    ASSERT_EQ(d->wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.what, kind::pointer_move);
    EXPECT_EQ(e.at, (vuro::raster::point{1, 2}));
    // The press is due at 100, so a deadline of 30 comes first and the clock stops there.
    // Deadlines are points on the clock and not durations, as the sleeps further down show.
    EXPECT_EQ(d->wait(milliseconds{30}, e), wait_result::deadline);
    EXPECT_EQ(d->now(), 30u);
    EXPECT_FALSE(d->poll(e));
    ASSERT_EQ(d->wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.what, kind::button_down);
    // A press without coordinates happens where the last move left the pointer.
    EXPECT_EQ(e.at, (vuro::raster::point{1, 2}));
    EXPECT_EQ(e.time, 100u);
}

// The script ends at 10 and the deadline of 2000 is still honoured. With 9000 the display closes
// the window instead: it moves to the close button, and the press and release follow at once,
// ready for poll.
TEST(headless_clock, after_the_script_timers_run_a_while_then_the_window_is_closed) {
    one_window_scene shown;
    auto d = with_script("wait 10", shown);
    input_event e;
    EXPECT_EQ(d->wait(milliseconds{2000}, e), wait_result::deadline);
    EXPECT_EQ(d->now(), 2000u);
    // Past the grace period, or with no timer at all, the user presses the close button.
    ASSERT_EQ(d->wait(milliseconds{9000}, e), wait_result::input);
    EXPECT_EQ(e.what, kind::pointer_move);
    EXPECT_EQ(e.at, (vuro::raster::point{90, 5}));
    ASSERT_TRUE(d->poll(e));
    EXPECT_EQ(e.what, kind::button_down);
    ASSERT_TRUE(d->poll(e));
    EXPECT_EQ(e.what, kind::button_up);
}

TEST(headless_clock, closing_gives_up_when_no_window_is_left_or_none_listens) {
    one_window_scene shown;
    shown.has_window = false;
    auto d = with_script("", shown);
    input_event e;
    // With no window to close, the input ends at once instead of waiting for ever.
    EXPECT_EQ(d->wait(std::nullopt, e), wait_result::input_ended);

    // This scene keeps its window whatever is clicked, like a program that ignores its close
    // button.
    one_window_scene stubborn;
    auto e2 = with_script("", stubborn);
    int clicks = 0;
    while (e2->wait(std::nullopt, e) == wait_result::input) {
        if (e.what == kind::button_up) ++clicks;
        // Stops the loop if the display never gives up; the expected number is 8.
        ASSERT_LT(clicks, 100);
    }
    EXPECT_EQ(clicks, 8);
}

// Every event the display gives until the script is over, with the clock at each.
std::vector<input_event> all_events(headless_display& d) {
    std::vector<input_event> events;
    input_event e;
    // The move to (90, 5) begins the closing click; it ends the list and is dropped. A script
    // whose events are collected here must not use that point itself.
    while (d.wait(std::nullopt, e) == wait_result::input && e.at != vuro::raster::point{90, 5})
        events.push_back(e);
    return events;
}

// The longer axis sets the number of steps: 9 pixels at 4 or fewer take three, each of -3 and 1.
// With the first move, the press and the release that makes six events.
TEST(headless_clock, a_drag_presses_travels_in_small_timed_steps_and_releases) {
    one_window_scene shown;
    auto d = with_script("drag 10,20 -9 3", shown);
    auto events = all_events(*d);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].what, kind::pointer_move);
    EXPECT_EQ(events[1].what, kind::button_down);
    EXPECT_EQ(events[1].at, (vuro::raster::point{10, 20}));
    // Three steps of at most 4 pixels, 10 ms apart; the last lands on the offset exactly.
    vuro::raster::point steps[] = {{7, 21}, {4, 22}, {1, 23}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[2 + i].what, kind::pointer_move);
        EXPECT_EQ(events[2 + i].at, steps[i]);
        EXPECT_EQ(events[2 + i].time, milliseconds(10 * (i + 1)));
    }
    EXPECT_EQ(events[5].what, kind::button_up);
    EXPECT_EQ(events[5].at, (vuro::raster::point{1, 23}));
    EXPECT_EQ(events[5].time, 30u);
}

// Only the hold takes time, so everything after its release is at 750. The double click has one
// move and two presses. Alt (0x12) goes down before F4 (0x73) and comes up after it, as on a real
// keyboard.
TEST(headless_clock, hold_double_click_keys_and_restore) {
    one_window_scene shown;
    auto d = with_script("hold 5,6 750; dblclick 7,8; key alt+f4; restore", shown);
    auto events = all_events(*d);
    struct row {
        kind what;
        milliseconds time;
        int key;
    } expected[] = {
        {kind::pointer_move, 0, 0},      {kind::button_down, 0, 0},   {kind::button_up, 750, 0},
        {kind::pointer_move, 750, 0},    {kind::button_down, 750, 0}, {kind::button_up, 750, 0},
        {kind::button_down, 750, 0},     {kind::button_up, 750, 0},   {kind::key_down, 750, 0x12},
        {kind::key_down, 750, 0x73},     {kind::key_up, 750, 0x73},   {kind::key_up, 750, 0x12},
        {kind::restore_request, 750, 0},
    };
    // The sizes must agree first, since the loop indexes both lists by the same number.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].what, expected[i].what) << i;
        EXPECT_EQ(events[i].time, expected[i].time) << i;
        EXPECT_EQ(events[i].key, expected[i].key) << i;
    }
    // Event 2 is the release of the hold and event 7 the last release of the double click.
    EXPECT_EQ(events[2].at, (vuro::raster::point{5, 6}));
    EXPECT_EQ(events[7].at, (vuro::raster::point{7, 8}));
}

TEST(headless_clock, the_script_plays_while_the_program_sleeps_but_idle_waits_for_a_wait) {
    one_window_scene shown;
    auto d = with_script("wait 100; keydown left; type ok; idle; keyup left", shown);
    input_event e;
    // A sleep plays due input just as a wait does, but it does not count as waiting for input, so
    // it cannot end an idle.
    ASSERT_EQ(d->sleep(milliseconds{500}, e), wait_result::input);
    EXPECT_EQ(e.what, kind::key_down);
    EXPECT_EQ(e.key, 0x25);
    EXPECT_EQ(e.time, 100u);
    // Typed text arrives as character codes, unlike the key events, which carry virtual key codes
    // such as 0x25 for the left arrow.
    for (int c : {'o', 'k'}) {
        ASSERT_EQ(d->sleep(milliseconds{500}, e), wait_result::input);
        EXPECT_EQ(e.what, kind::typed);
        EXPECT_EQ(e.key, c);
    }
    // Held at idle: the sleeps run out with nothing played.
    EXPECT_EQ(d->sleep(milliseconds{500}, e), wait_result::deadline);
    // The clock stood at 100 before that sleep and is now 500, not 600: the deadline is a point in
    // time.
    EXPECT_EQ(d->now(), 500u);
    EXPECT_EQ(d->sleep(milliseconds{4000}, e), wait_result::deadline);
    // The program waits for input: idle is over and the key comes up at once.
    ASSERT_EQ(d->wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.what, kind::key_up);
    EXPECT_EQ(e.time, 4000u);
}

// No deadline and no wait for input would leave the idle pending for ever, so the window is closed
// at 10, where the script stands, without a grace period.
TEST(headless_clock, a_program_that_sleeps_for_ever_is_closed_once_the_script_is_over) {
    one_window_scene shown;
    auto d = with_script("wait 10; idle", shown);
    input_event e;
    ASSERT_EQ(d->sleep(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.what, kind::pointer_move);
    EXPECT_EQ(e.at, (vuro::raster::point{90, 5}));
    EXPECT_EQ(d->now(), 10u);
}

// With no window there is nothing to close, so a sleep with a deadline always reaches it, and just
// the one without a deadline ends the input.
TEST(headless_clock, without_a_window_sleeps_run_out_however_long_and_for_ever_ends_the_input) {
    one_window_scene shown;
    shown.has_window = false;
    auto d = with_script("wait 10", shown);
    input_event e;
    EXPECT_EQ(d->sleep(milliseconds{4000}, e), wait_result::deadline);
    EXPECT_EQ(d->sleep(milliseconds{60000}, e), wait_result::deadline);
    // Far past the grace period of the finished script too.
    EXPECT_EQ(d->sleep(milliseconds{70000}, e), wait_result::deadline);
    EXPECT_EQ(d->now(), 70000u);
    EXPECT_EQ(d->sleep(std::nullopt, e), wait_result::input_ended);
}

// The hook is asked each time the commands run out: twice it adds a move 5 ms later, at 5 and at
// 10, and the empty string of the third call ends the script.
TEST(headless_clock, a_continuation_gives_more_script_when_the_script_runs_out) {
    one_window_scene shown;
    int asked = 0;
    auto d =
        with_script("move 1,1", shown,
                    {[&] { return ++asked <= 2 ? std::string("wait 5; move 2,2") : ""; }, nullptr});
    auto events = all_events(*d);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].time, 10u);
    EXPECT_EQ(asked, 3);
}

TEST(headless_clock, the_check_before_a_wait_sees_the_screen_before_the_script_plays_on) {
    one_window_scene shown;
    std::vector<milliseconds> checked_at;
    // The hook needs the display that is built with it, so it reads this pointer through a
    // reference. It must be set before the first wait, which is when the hook runs.
    headless_display* d = nullptr;
    auto owned = with_script("wait 10; move 1,1; wait 5; move 2,2", shown,
                             {nullptr, [&] { checked_at.push_back(d->now()); }});
    d = owned.get();
    input_event e;
    ASSERT_EQ(d->wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.time, 10u);
    ASSERT_EQ(d->wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.time, 15u);
    EXPECT_FALSE(d->poll(e)); // taking input already there is no wait
    // The times are those at which each wait began, 0 and 10, before the clock moved on to the
    // input at 10 and 15.
    EXPECT_EQ(checked_at, (std::vector<milliseconds>{0, 10}));
}

TEST(headless_clock, a_test_asks_for_its_headless_screen_before_the_display_is_chosen) {
    // Asking for the current display makes the choice, after which the request must fail.
    // EXPECT_EXIT runs it in a child process, so the exit with code 2 does not end the test run.
    vuro::display::current();
    EXPECT_EXIT(vuro::display::testing::use_headless_display({}), ::testing::ExitedWithCode(2),
                "after the display was chosen");
}

// The window exists but its close button cannot be clicked, so the script's close arrives as one
// close_request instead of a move and a click.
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
    ASSERT_EQ(d->wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.what, kind::close_request);
}

TEST(headless_clock, a_drag_walks_as_the_clock_runs_and_stops_at_the_edge_of_the_pointer_range) {
    using vuro::raster::point;
    one_window_scene shown;
    auto d = with_script("drag -32000,5 -65535 65535", shown);
    input_event e;
    ASSERT_EQ(d->wait(std::nullopt, e), wait_result::input);
    EXPECT_EQ(e.at, (point{-32000, 5}));
    ASSERT_TRUE(d->poll(e));
    EXPECT_EQ(e.what, kind::button_down);
    // Nothing is queued ahead of the clock: each step comes when the clock reaches it.
    EXPECT_FALSE(d->poll(e));
    // Steps come every 10 ms, so those at 10 and 20 fall before the deadline of 25 and the one at
    // 30 does not. Each step is just under 4 pixels and the fraction is cut: -32000 becomes -32003
    // and 5 becomes 8.
    ASSERT_EQ(d->wait(milliseconds{25}, e), wait_result::input);
    EXPECT_EQ(e.time, 10u);
    EXPECT_EQ(e.at, (point{-32003, 8}));
    ASSERT_EQ(d->wait(milliseconds{25}, e), wait_result::input);
    EXPECT_EQ(e.time, 20u);
    EXPECT_EQ(d->wait(milliseconds{25}, e), wait_result::deadline);
    // 65535 pixels in steps of at most 4, the pointer held at -32768..32767 beyond.
    int moves = 2;
    point last{};
    // The two steps taken above are already in the count. The loop ends at the first event that is
    // not a move, which has to be the release.
    while (d->wait(std::nullopt, e) == wait_result::input && e.what == kind::pointer_move) {
        ++moves;
        last = e.at;
        // The drag goes left and down, so these are the two limits it can run into.
        ASSERT_GE(e.at.x, -32768);
        ASSERT_LE(e.at.y, 32767);
    }
    EXPECT_EQ(e.what, kind::button_up);
    // 65535 / 4 rounded up is 16384 steps, and at 10 ms each the release comes at 163840. The
    // steps go on while the pointer is held at the limit.
    EXPECT_EQ(moves, 16384);
    EXPECT_EQ(last, (point{-32768, 32767}));
    EXPECT_EQ(e.time, 163840u);
}

} // namespace
