// The default window procedure's modal loops driven by input scripts: the size/move loop, scroll
// bar tracking with its repeat on the virtual clock, caption buttons, double clicks and Alt+F4.
#include "window_fixture.h"

#include "display/display.h"

#include <algorithm>

namespace {

using namespace vuro::user::testing;

struct named {
    std::string name;
    WPARAM wparam;
    bool operator==(const named&) const = default;
};

// The records of the named messages only, as name and wParam.
std::vector<named> only(const std::vector<message_record>& records,
                        std::initializer_list<const char*> names) {
    std::vector<named> kept;
    for (const auto& r : records)
        if (std::find(names.begin(), names.end(), r.name) != names.end())
            kept.push_back({r.name, r.wparam});
    return kept;
}

RECT window_rect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Scrolls as the library does: line steps of 1, pages of 10, the thumb's position on release,
// within the range; ScrollWindow moves the client, so a WM_PAINT follows.
std::optional<LRESULT> scrolls(HWND window, UINT message, WPARAM wparam) {
    if (message == WM_PAINT) {
        ValidateRect(window, nullptr);
        return 0;
    }
    if (message != WM_HSCROLL) return closes(window, message);
    int pos = GetScrollPos(window, SB_HORZ), next = pos;
    if (LOWORD(wparam) == SB_LINEDOWN) next = pos + 1;
    if (LOWORD(wparam) == SB_PAGEDOWN) next = pos + 10;
    if (LOWORD(wparam) == SB_THUMBPOSITION) next = HIWORD(wparam);
    int least = 0, most = 0;
    GetScrollRange(window, SB_HORZ, &least, &most);
    next = std::clamp(next, least, most);
    if (next != pos) {
        ScrollWindow(window, pos - next, 0, nullptr, nullptr);
        SetScrollPos(window, SB_HORZ, next, TRUE);
    }
    return 0;
}

class modal_loops : public window_test {
  protected:
    // The drawing window, validated, with the horizontal bar in view (range 0..200; the window's
    // client is then 640 x 383, the bar 640 long at the bottom of the frame).
    HWND with_horizontal_bar() {
        HWND window = create_shown_drawing_window();
        SetScrollRange(window, SB_HORZ, 0, 200, TRUE);
        ValidateRect(window, nullptr);
        hook = [](HWND w, UINT message, WPARAM wparam, LPARAM) {
            return scrolls(w, message, wparam);
        };
        return window;
    }
};

TEST_F(modal_loops, a_border_drag_resizes_live_inside_the_size_loop) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    hook = [](HWND w, UINT message, WPARAM, LPARAM) { return closes(w, message); };
    // The right border is 4 pixels wide at x 644..647; the window grows 10 pixels a step.
    auto got = drive("move 646,200; press; move 656,200; move 666,200; move 676,200; release");
    std::vector<expected_message> expected = {{0, "WM_NCLBUTTONDOWN", HTRIGHT},
                                              {1, "WM_SYSCOMMAND", SC_SIZE + WMSZ_RIGHT},
                                              {2, "WM_GETMINMAXINFO"},
                                              {2, "WM_ENTERSIZEMOVE", 0, 0}};
    for (int width : {650, 660, 670}) {
        std::vector<expected_message> step = {
            {2, "WM_SIZING", WMSZ_RIGHT},
            {2, "WM_WINDOWPOSCHANGING"},
            {3, "WM_GETMINMAXINFO"},
            {2, "WM_NCCALCSIZE", TRUE},
            {2, "WM_NCPAINT"},
            {2, "WM_ERASEBKGND"},
            {2, "WM_WINDOWPOSCHANGED"},
            {3, "WM_SIZE", SIZE_RESTORED, MAKELPARAM(width, 400)},
            {2, "WM_PAINT", 0, 0}, // the strip the step exposed, painted inside the loop
        };
        expected.insert(expected.end(), step.begin(), step.end());
    }
    expected.push_back({2, "WM_CAPTURECHANGED", 0, 0});
    expected.push_back({2, "WM_EXITSIZEMOVE", 0, 0});
    expect_messages(without_pointer_noise(got), expected);
    EXPECT_EQ(flags.changing[0], 0u) << "SetWindowPos(hwnd, 0, rect, 0) for each step";
}

TEST_F(modal_loops, sizing_edits_accumulate_limits_confine_the_pointer_and_escape_cancels) {
    struct row {
        const char* script;
        bool shave; // the window takes a pixel off the right edge of every WM_SIZING rectangle
        RECT expected;
    } rows[] = {
        {"move 646,200; press; move 656,200; move 666,200; move 676,200; release",
         true,
         {0, 0, 675, 427}},
        // The minimum tracking size (112 x 27) stops the left and bottom borders.
        {"move 2,200; press; move 900,200; release", false, {648 - 112, 0, 648, 427}},
        {"move 300,425; press; move 300,5; release", false, {0, 0, 648, 27}},
        {"move 646,425; press; move 700,500; release", false, {0, 0, 702, 502}},
        // Escape ends the loop and puts the window back where it was.
        {"move 646,200; press; move 700,200; key escape; release", false, {0, 0, 648, 427}},
    };
    for (const auto& r : rows) {
        HWND window = create_shown_drawing_window();
        int narrowest = 10000;
        hook = [&](HWND w, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
            if (message == WM_SIZING) {
                auto* rect = reinterpret_cast<RECT*>(lparam);
                if (r.shave) rect->right -= 1;
                narrowest = std::min<int>(narrowest, rect->right - rect->left);
            }
            return closes(w, message);
        };
        RECT end{};
        auto got = drive(r.script, [&] { end = window_rect(window); });
        EXPECT_EQ(end.left, r.expected.left) << r.script;
        EXPECT_EQ(end.top, r.expected.top) << r.script;
        EXPECT_EQ(end.right, r.expected.right) << r.script;
        EXPECT_EQ(end.bottom, r.expected.bottom) << r.script;
        EXPECT_GE(narrowest, 112) << r.script;
        EXPECT_EQ(only(got, {"WM_ENTERSIZEMOVE", "WM_EXITSIZEMOVE"}).size(), 2u) << r.script;
    }
}

TEST_F(modal_loops, a_caption_click_and_a_caption_drag_run_the_move_loop) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    hook = [](HWND w, UINT message, WPARAM, LPARAM) { return closes(w, message); };
    auto got = drive("click 300,12; wait 600; drag 300,12 8 -4");
    expect_messages(without_pointer_noise(got),
                    {// A click without movement still enters and leaves the loop.
                     {0, "WM_NCLBUTTONDOWN", HTCAPTION},
                     {1, "WM_SYSCOMMAND", SC_MOVE + HTCAPTION},
                     {2, "WM_GETMINMAXINFO"},
                     {2, "WM_ENTERSIZEMOVE"},
                     {2, "WM_CAPTURECHANGED"},
                     {2, "WM_EXITSIZEMOVE"},
                     {0, "WM_NCLBUTTONDOWN", HTCAPTION},
                     {1, "WM_SYSCOMMAND", SC_MOVE + HTCAPTION},
                     {2, "WM_GETMINMAXINFO"},
                     {2, "WM_ENTERSIZEMOVE"},
                     {2, "WM_MOVING", 0},
                     {2, "WM_WINDOWPOSCHANGING"},
                     {2, "WM_WINDOWPOSCHANGED"},
                     {3, "WM_MOVE", 0, MAKELPARAM(4 + 4, 23 - 2)},
                     {2, "WM_MOVING", 0},
                     {2, "WM_WINDOWPOSCHANGING"},
                     {2, "WM_WINDOWPOSCHANGED"},
                     {3, "WM_MOVE", 0, MAKELPARAM(4 + 8, 23 - 4)},
                     {2, "WM_CAPTURECHANGED"},
                     {2, "WM_EXITSIZEMOVE"}});
    ASSERT_GE(flags.changing.size(), 2u);
    EXPECT_EQ(flags.changing[0], static_cast<UINT>(SWP_NOSIZE));
    EXPECT_EQ(flags.changing[1], static_cast<UINT>(SWP_NOSIZE));
}

TEST_F(modal_loops, an_arrow_held_repeats_after_200_then_every_50_ms_without_hit_tests) {
    HWND window = with_horizontal_bar();
    std::vector<vuro::display::milliseconds> line_times;
    hook = [&](HWND w, UINT message, WPARAM wparam, LPARAM) {
        if (message == WM_HSCROLL && LOWORD(wparam) == SB_LINEDOWN)
            line_times.push_back(vuro::display::current().now());
        return scrolls(w, message, wparam);
    };
    auto start = vuro::display::current().now();
    int position = -1;
    auto got = drive("hold @hscroll-right 330", [&] { position = GetScrollPos(window, SB_HORZ); });
    for (auto& t : line_times) t -= start;
    EXPECT_EQ(line_times, (std::vector<vuro::display::milliseconds>{0, 200, 250, 300}));
    auto first = std::find_if(got.begin(), got.end(),
                              [](const message_record& r) { return r.name == "WM_HSCROLL"; });
    auto kept = std::vector<message_record>(first, got.end());
    // Every step's repaint is dispatched inside the loop; no hit test comes between the steps.
    expected_message step{0, "WM_HSCROLL", SB_LINEDOWN, 0}, paint{0, "WM_PAINT", 0, 0};
    expect_messages(kept, {step,
                           paint,
                           step,
                           paint,
                           step,
                           paint,
                           step,
                           paint,
                           {0, "WM_CAPTURECHANGED", 0, 0},
                           {0, "WM_HSCROLL", SB_ENDSCROLL, 0}});
    EXPECT_EQ(position, 4);
}

TEST_F(modal_loops, a_held_arrow_keeps_its_50_ms_repeat_and_no_hit_test_while_the_pointer_moves) {
    with_horizontal_bar();
    std::vector<vuro::display::milliseconds> line_times;
    hook = [&](HWND w, UINT message, WPARAM wparam, LPARAM) {
        if (message == WM_HSCROLL && LOWORD(wparam) == SB_LINEDOWN)
            line_times.push_back(vuro::display::current().now());
        return scrolls(w, message, wparam);
    };
    // The right arrow spans x 627..643 on the bar at y 406..422; the pointer moves on it.
    auto got = drive("move 635,414; press; wait 450; move 637,415; wait 450; release");
    ASSERT_GE(line_times.size(), 10u);
    EXPECT_EQ(line_times[1] - line_times[0], 200);
    for (size_t i = 2; i < line_times.size(); ++i)
        EXPECT_EQ(line_times[i] - line_times[i - 1], 50) << "step " << i;
    auto first = std::find_if(got.begin(), got.end(),
                              [](const message_record& r) { return r.name == "WM_HSCROLL"; });
    auto released = std::find_if(
        first, got.end(), [](const message_record& r) { return r.name == "WM_CAPTURECHANGED"; });
    ASSERT_NE(released, got.end());
    // The loop takes the move itself (off the arrow it would pause the repeats), with no hit test
    // or cursor query on the way.
    for (auto r = first; r != released; ++r)
        EXPECT_TRUE(r->name != "WM_NCHITTEST" && r->name != "WM_SETCURSOR") << r->name;
}

TEST_F(modal_loops, repeats_pause_while_the_pointer_is_off_the_arrow) {
    with_horizontal_bar();
    std::vector<vuro::display::milliseconds> line_times;
    hook = [&](HWND w, UINT message, WPARAM wparam, LPARAM) {
        if (message == WM_HSCROLL && LOWORD(wparam) == SB_LINEDOWN)
            line_times.push_back(vuro::display::current().now());
        return scrolls(w, message, wparam);
    };
    auto start = vuro::display::current().now();
    drive("move @hscroll-right; press; wait 300; move 300,100; wait 300; move 635,414; wait 100; "
          "release");
    for (auto& t : line_times) t -= start;
    EXPECT_EQ(line_times, (std::vector<vuro::display::milliseconds>{0, 200, 250, 600, 650}));
}

// The work of a long hold on the virtual clock is bounded by what changes: once the bar has been
// at its end for 10 s of repeats, the repeat waits for something to happen (here a timer that
// lengthens the bar) instead of ticking on.
TEST_F(modal_loops, a_held_arrow_repeats_only_while_its_bar_moves) {
    HWND window = with_horizontal_bar();
    auto now = [] { return vuro::display::current().now(); };
    std::vector<vuro::display::milliseconds> line_times;
    hook = [&](HWND w, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            KillTimer(w, 1);
            SetScrollRange(w, SB_HORZ, 0, 300, TRUE);
            return 0;
        }
        if (message == WM_HSCROLL && LOWORD(wparam) == SB_LINEDOWN) line_times.push_back(now());
        return scrolls(w, message, wparam);
    };
    auto start = now();
    SetTimer(window, 1, 60000, nullptr);
    int position = -1;
    drive("hold @hscroll-right 100000", [&] { position = GetScrollPos(window, SB_HORZ); });
    EXPECT_EQ(position, 300);
    // 200 steps to the end, then 200 that find it; at the timer 100 more steps and 200 idle ones.
    ASSERT_EQ(line_times.size(), 700u);
    EXPECT_EQ(line_times[200] - start, 10150u);
    EXPECT_EQ(line_times[399] - start, 20100u);
    EXPECT_EQ(line_times[400] - start, 60000u);
    EXPECT_EQ(line_times[500] - start, 65000u);
    EXPECT_EQ(line_times[699] - start, 74950u);
}

TEST_F(modal_loops, a_page_press_repeats_until_the_thumb_reaches_the_pointer) {
    HWND window = with_horizontal_bar();
    // The pointer rests at 328 along the 640-pixel bar; the thumb covers it from position 100
    // on (17 + MulDiv(589, 100, 200) = 312 ... 328), so ten pages reach it and the rest pause.
    int position = -1;
    auto got =
        drive("hold @hscroll-page-right 2000", [&] { position = GetScrollPos(window, SB_HORZ); });
    auto scrolls_seen = only(got, {"WM_HSCROLL"});
    EXPECT_EQ(
        std::count(scrolls_seen.begin(), scrolls_seen.end(), named{"WM_HSCROLL", SB_PAGEDOWN}), 10);
    EXPECT_EQ(scrolls_seen.back(), (named{"WM_HSCROLL", SB_ENDSCROLL}));
    EXPECT_EQ(position, 100);
}

TEST_F(modal_loops, the_thumb_tracks_each_pixel_snaps_back_far_away_and_reports_its_position) {
    struct row {
        int max;
        const char* script;
        std::vector<WPARAM> scrolls;
    } rows[] = {
        // The thumb's centre is at x 29 (bar from x 4, thumb 17..33); travel 589 pixels.
        {200,
         "move 29,414; press; move 49,414; move 50,414; move 50,100; move 50,414; release",
         {MAKEWPARAM(SB_THUMBTRACK, 0), MAKEWPARAM(SB_THUMBTRACK, 7), MAKEWPARAM(SB_THUMBTRACK, 7),
          MAKEWPARAM(SB_THUMBTRACK, 0), MAKEWPARAM(SB_THUMBTRACK, 7),
          MAKEWPARAM(SB_THUMBPOSITION, 7), SB_ENDSCROLL}},
        // Far along the bar the thumb stops at the end: the maximum, cut to 16 bits.
        {100000,
         "move 29,414; press; move 640,414; release",
         {MAKEWPARAM(SB_THUMBTRACK, 0), MAKEWPARAM(SB_THUMBTRACK, 100000 & 0xFFFF),
          MAKEWPARAM(SB_THUMBPOSITION, 100000 & 0xFFFF), SB_ENDSCROLL}},
    };
    for (const auto& r : rows) {
        HWND window = with_horizontal_bar();
        SetScrollRange(window, SB_HORZ, 0, r.max, TRUE);
        std::vector<WPARAM> seen;
        hook = [&](HWND w, UINT message, WPARAM wparam, LPARAM) {
            if (message == WM_HSCROLL) seen.push_back(wparam);
            if (message == WM_CAPTURECHANGED) seen.push_back(0xCC);
            return scrolls(w, message, wparam);
        };
        std::vector<WPARAM> until_end;
        drive(r.script, [&] { until_end = seen; });
        auto expected = r.scrolls;
        expected.insert(expected.end() - 2, 0xCC); // capture released before the position
        EXPECT_EQ(until_end, expected) << r.script;
    }
}

TEST_F(modal_loops, caption_buttons_double_clicks_and_restore_carry_out_system_commands) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    hook = [](HWND w, UINT message, WPARAM, LPARAM) { return closes(w, message); };
    auto got = drive("click @maximize-button; wait 600; click @maximize-button; wait 600;"
                     "click @minimize-button; wait 600; restore; wait 600;"
                     "dblclick @caption; wait 600; dblclick @caption");
    auto commands = only(got, {"WM_SYSCOMMAND", "WM_SIZE", "WM_NCLBUTTONDBLCLK", "WM_QUERYOPEN"});
    std::vector<named> expected = {
        {"WM_SYSCOMMAND", SC_MAXIMIZE},
        {"WM_SIZE", SIZE_MAXIMIZED},
        {"WM_SYSCOMMAND", SC_RESTORE},
        {"WM_SIZE", SIZE_RESTORED},
        {"WM_SYSCOMMAND", SC_MINIMIZE},
        {"WM_SIZE", SIZE_MINIMIZED},
        {"WM_SYSCOMMAND", SC_RESTORE},
        {"WM_QUERYOPEN", 0},
        {"WM_SIZE", SIZE_RESTORED},
        // The first click of a double click starts a move that moves nothing (a maximized window
        // does not move at all); the second maximizes, or restores.
        {"WM_SYSCOMMAND", SC_MOVE + HTCAPTION},
        {"WM_NCLBUTTONDBLCLK", HTCAPTION},
        {"WM_SYSCOMMAND", SC_MAXIMIZE},
        {"WM_SIZE", SIZE_MAXIMIZED},
        {"WM_SYSCOMMAND", SC_MOVE + HTCAPTION},
        {"WM_NCLBUTTONDBLCLK", HTCAPTION},
        {"WM_SYSCOMMAND", SC_RESTORE},
        {"WM_SIZE", SIZE_RESTORED},
    };
    EXPECT_EQ(commands, expected);
    auto sizes = std::vector<message_record>();
    for (const auto& r : got)
        if (r.name == "WM_SIZE") sizes.push_back(r);
    ASSERT_EQ(sizes.size(), 6u);
    EXPECT_EQ(sizes[0].lparam, MAKELPARAM(1024, 768 + 8 - 27)) << "ptMaxSize 1032 x 776";
    EXPECT_EQ(sizes[2].lparam, 0) << "a minimized window has an empty client";
    EXPECT_EQ(sizes[3].lparam, MAKELPARAM(640, 400)) << "restored to the saved placement";
}

TEST_F(modal_loops, alt_f4_closes_and_other_keys_are_plain_or_system_keys) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    hook = [](HWND w, UINT message, WPARAM, LPARAM) { return closes(w, message); };
    auto got = drive("key f4; key alt+x; key alt; key alt+f4; wait 10; key a");
    std::vector<expected_message> expected = {
        {0, "WM_KEYDOWN", VK_F4, 0x003E0001},
        {0, "WM_KEYUP", VK_F4, static_cast<LPARAM>(0xC03E0001)},
        {0, "WM_SYSKEYDOWN", VK_MENU, 0x20380001},
        {0, "WM_SYSKEYDOWN", 'X', 0x202D0001},
        {0, "WM_SYSCHAR", 'x', 0x202D0001},
        {0, "WM_SYSKEYUP", 'X', static_cast<LPARAM>(0xE02D0001)},
        // Alt comes up as a plain key once another key went down while it was held.
        {0, "WM_KEYUP", VK_MENU, static_cast<LPARAM>(0xC0380001)},
        {0, "WM_SYSKEYDOWN", VK_MENU, 0x20380001},
        {0, "WM_SYSKEYUP", VK_MENU, static_cast<LPARAM>(0xC0380001)},
        {0, "WM_SYSKEYDOWN", VK_MENU, 0x20380001},
        {0, "WM_SYSKEYDOWN", VK_F4, 0x203E0001},
        {0, "WM_SYSCOMMAND", SC_CLOSE, 0},
        {1, "WM_CLOSE", 0, 0},
    };
    auto kept = without_pointer_noise(got);
    kept.resize(std::min(kept.size(), expected.size()));
    expect_messages(kept, expected);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(modal_loops, double_clicks_need_the_same_part_little_movement_and_little_time) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "double_clicks";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND plain = create_shown_drawing_window();
    SetWindowPos(plain, nullptr, 0, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND listening = CreateWindowExA(0, "double_clicks", "", library_style, 0, 0, 648, 427, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(listening, SW_SHOW);
    ValidateRect(plain, nullptr);
    ValidateRect(listening, nullptr);
    using vuro::display::input_event;
    using vuro::display::pointer_button;
    struct row {
        vuro::raster::point first, second;
        vuro::display::milliseconds after;
        pointer_button button;
        UINT single, expected;
    } rows[] = {
        {{300, 12}, {300, 12}, 499, pointer_button::left, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK},
        {{300, 12}, {300, 12}, 500, pointer_button::left, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN},
        {{300, 12}, {301, 13}, 10, pointer_button::left, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK},
        {{300, 12}, {302, 12}, 10, pointer_button::left, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN},
        {{300, 12}, {300, 12}, 10, pointer_button::right, WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK},
        // Caption, then client: different parts.
        {{300, 12}, {300, 30}, 10, pointer_button::left, WM_NCLBUTTONDOWN, WM_LBUTTONDOWN},
        {{200, 200}, {200, 200}, 10, pointer_button::left, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK},
        // The class of this window does not ask for double clicks in its client area.
        {{200, 700}, {200, 700}, 10, pointer_button::left, WM_LBUTTONDOWN, WM_LBUTTONDOWN},
    };
    vuro::display::milliseconds time = 0;
    for (const auto& r : rows) {
        time += 10000;
        inject({input_event::kind::button_down, r.first, r.button, time});
        inject({input_event::kind::button_up, r.first, r.button, time});
        inject({input_event::kind::button_down, r.second, r.button, time + r.after});
        inject({input_event::kind::button_up, r.second, r.button, time + r.after});
        // After a double click, the next press is a first click again.
        bool doubled = r.expected == r.single + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
        if (doubled) inject({input_event::kind::button_down, r.second, r.button, time + r.after});
        std::vector<UINT> downs;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message != WM_NCLBUTTONUP && message.message != WM_NCRBUTTONUP &&
                message.message != WM_LBUTTONUP && message.message != WM_RBUTTONUP)
                downs.push_back(message.message);
        ASSERT_LE(downs.size(), 3u);
        std::vector<UINT> expected{r.single, r.expected};
        if (doubled) expected.push_back(r.single);
        EXPECT_EQ(downs, expected) << r.second.x << "," << r.second.y << " after " << r.after;
        inject({input_event::kind::button_up, r.second, r.button, time + r.after});
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
}

} // namespace
