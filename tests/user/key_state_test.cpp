// The key and button state: as input arrives (GetAsyncKeyState) and as the thread reads it
// (GetKeyState, GetKeyboardState), the characters TranslateMessage makes of keys, and the
// pointer's calls.
#include "window_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace vuro::user::testing;
using vuro::display::input_event;

// Drives the layer with made-up display events and compares what the USER calls then report. The
// key helper and a hand-built button press go in through inject; the small readers fetch state,
// while take and typed pull the resulting messages from the queue. Order carries the meaning:
// state is read between injecting and taking a message, and a read of the asynchronous state
// itself uses up a bit, so moving a check changes later results. The sequences from press feed
// typed, which runs a small message loop and returns the characters it collected. The last tests
// turn to the pointer, the desktop window and window placement.
void key(int code, bool down) {
    input_event event;
    event.what = down ? input_event::kind::key_down : input_event::kind::key_up;
    event.key = code;
    inject(event);
}

// The call returns a signed SHORT, negative while the key is down. The cast lets results be
// compared with values such as 0x8001 without sign extension. Each call also clears the low bit,
// pressed since the last ask, so two calls in a row after one press give 0x8001 and then 0x8000.
WORD async_state(int code) {
    return static_cast<WORD>(GetAsyncKeyState(code));
}

// Unlike the asynchronous read, this one uses nothing up and can be repeated freely. A key that is
// down and toggled gives 0xFF81, which is the table's byte 0x81 sign-extended to 16 bits.
WORD thread_state(int code) {
    return static_cast<WORD>(GetKeyState(code));
}

// The code indexes the table unchecked, so it must lie between 0 and 255. If the call fails the
// expectation is recorded and the zeroed table is still read, giving 0.
BYTE table_entry(int code) {
    BYTE table[256] = {};
    EXPECT_TRUE(GetKeyboardState(table));
    return table[code];
}

// There is no filter, so the next message must be the expected one; a different message is removed
// all the same and lost. The message is neither translated nor dispatched, so no WM_CHAR follows a
// key taken this way.
bool take(UINT expected) {
    MSG message;
    return PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message == expected;
}

// The timeline measured under Wine, row by row: the asynchronous state changes as the key
// arrives, the thread's state only when its message is taken.
TEST_F(window_test, the_asynchronous_state_follows_arrival_and_the_thread_state_follows_reading) {
    create_shown_drawing_window();
    struct row {
        const char* moment;
        WORD async_first;
        WORD async_again;
        WORD thread;
        BYTE table;
    };
    // The asynchronous state is asked twice on purpose, and the order matters: the first ask
    // clears the low bit that the second must no longer show. A call of check therefore also
    // changes what the next row sees.
    auto check = [](const row& r) {
        EXPECT_EQ(async_state('A'), r.async_first) << r.moment;
        EXPECT_EQ(async_state('A'), r.async_again) << r.moment;
        EXPECT_EQ(thread_state('A'), r.thread) << r.moment;
        EXPECT_EQ(table_entry('A'), r.table) << r.moment;
    };
    check({"before", 0, 0, 0, 0});
    key('A', true);
    check({"down arrived, not read", 0x8001, 0x8000, 0, 0});
    ASSERT_TRUE(take(WM_KEYDOWN));
    // The previous check already used up the pressed bit, so both asynchronous reads give 0x8000.
    // In the thread's table 0x81 is the down bit 0x80 with the toggle bit 0x01.
    check({"WM_KEYDOWN taken", 0x8000, 0x8000, 0xFF81, 0x81});
    key('A', false);
    check({"up arrived, not read", 0, 0, 0xFF81, 0x81});
    ASSERT_TRUE(take(WM_KEYUP));
    // The release clears the down bit but leaves the toggle bit, which changes on presses alone.
    check({"WM_KEYUP taken", 0, 0, 0x0001, 0x01});
    // A press and release between two asks leaves the pressed bit alone.
    key('B', true);
    key('B', false);
    EXPECT_EQ(async_state('B'), 0x0001);
    EXPECT_EQ(async_state('B'), 0);
}

TEST_F(window_test, modifiers_read_in_both_forms_buttons_as_keys_and_other_codes_as_nothing) {
    HWND window = create_shown_drawing_window();
    key(VK_SHIFT, true);
    ASSERT_TRUE(take(WM_KEYDOWN));
    EXPECT_EQ(thread_state(VK_SHIFT), 0xFF81);
    // The plain VK_SHIFT code was injected, and it counts as the left key: both forms read as down
    // while the right one stays up.
    EXPECT_EQ(thread_state(VK_LSHIFT), 0xFF81);
    EXPECT_EQ(thread_state(VK_RSHIFT), 0);
    // The mask keeps the down bit and leaves the pressed-since-last-ask bit out of the comparison.
    EXPECT_EQ(async_state(VK_LSHIFT) & 0x8000, 0x8000);
    // A button press over the client area: down at once, read with its message.
    RECT client{};
    GetClientRect(window, &client);
    POINT at{100, 100};
    // The event carries screen coordinates, so the client point has to be converted before it is
    // injected.
    ClientToScreen(window, &at);
    input_event press;
    press.what = input_event::kind::button_down;
    press.at = {at.x, at.y};
    inject(press);
    EXPECT_EQ(async_state(VK_LBUTTON), 0x8001);
    EXPECT_EQ(thread_state(VK_LBUTTON), 0);
    MSG message;
    // The filter picks the button message out of the queue, whatever else the press put there
    // before it.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    // Shift has been held since the start of the test, so its flag comes along with the button's.
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(thread_state(VK_LBUTTON), 0xFF81);
    // Codes on both sides of the 256-entry table, where 256 is the first one past its end, as well
    // as 0, which is inside it but has no state.
    for (int code : {0, -1, 256, 300, 0x10000 + 'A'}) {
        EXPECT_EQ(GetAsyncKeyState(code), 0) << code;
        EXPECT_EQ(GetKeyState(code), 0) << code;
    }
    EXPECT_FALSE(GetKeyboardState(nullptr));
}

// SendInput takes a virtual key's low byte, as Wine 8.0 does (the documentation asks for codes of
// 1 to 254 and says nothing of others): 0x141 presses 'A', 0x1FF is key 0xFF, and 0x100 is key 0,
// which has a message but no state.
TEST_F(window_test, send_input_takes_the_low_byte_of_a_virtual_key) {
    create_shown_drawing_window();
    struct row {
        WORD sent;
        WPARAM key;
        WORD async_down; // GetAsyncKeyState of the key while it is down
    } rows[] = {{0x141, 'A', 0x8001}, {0x1FF, 0xFF, 0x8001}, {0x8041, 'A', 0x8001}, {0x100, 0, 0}};
    for (const row& r : rows) {
        // Every key is released before the next row, which matters because two of the rows press
        // the same 'A'.
        for (bool down : {true, false}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = r.sent;
            input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
            EXPECT_EQ(SendInput(1, &input, sizeof input), 1u) << r.sent;
            // Reading while the key is down also uses up the pressed bit. Without that read the
            // release would show 0x0001 instead of 0.
            EXPECT_EQ(async_state(static_cast<int>(r.key)), down ? r.async_down : 0) << r.sent;
            MSG message{};
            ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE)) << r.sent;
            EXPECT_EQ(message.message, static_cast<UINT>(down ? WM_KEYDOWN : WM_KEYUP)) << r.sent;
            EXPECT_EQ(message.wParam, r.key) << r.sent;
        }
    }
}

// The characters of a run of keys, taken and translated as a message loop does.
std::string typed(const std::vector<std::pair<int, bool>>& keys) {
    std::string text;
    for (auto [code, down] : keys) {
        key(code, down);
        MSG message;
        // The queue is emptied after each event because TranslateMessage posts WM_CHAR to it: the
        // character of a WM_KEYDOWN is picked up on a later turn of this same loop.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_CHAR) text += static_cast<char>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return text;
}

// Held keys go down first and come up last, so press({VK_SHIFT}, 'A') is Shift down, A down, A up,
// Shift up. With times above 1 the key goes down repeatedly with no release between, as a key held
// on the keyboard repeats.
std::vector<std::pair<int, bool>> press(std::initializer_list<int> held, int code, int times = 1) {
    std::vector<std::pair<int, bool>> keys;
    for (int h : held) keys.push_back({h, true});
    for (int i = 0; i < times; ++i) keys.push_back({code, true});
    keys.push_back({code, false});
    for (int h : held) keys.push_back({h, false});
    return keys;
}

TEST_F(window_test, translate_message_makes_the_us_layouts_characters) {
    create_shown_drawing_window();
    struct row {
        const char* keys;
        std::vector<std::pair<int, bool>> presses;
        std::string characters;
    } rows[] = {
        {"a", press({}, 'A'), "a"},
        {"Shift+a", press({VK_SHIFT}, 'A'), "A"},
        {"Shift+1", press({VK_SHIFT}, '1'), "!"},
        {"Shift+2", press({VK_SHIFT}, '2'), "@"},
        {"Shift+0", press({VK_SHIFT}, '0'), ")"},
        {";", press({}, VK_OEM_1), ";"},
        {"Shift+;", press({VK_SHIFT}, VK_OEM_1), ":"},
        {"Shift+'", press({VK_SHIFT}, VK_OEM_7), "\""},
        {"/", press({}, VK_OEM_2), "/"},
        {"Ctrl+a", press({VK_CONTROL}, 'A'), "\x01"},
        {"Ctrl+Shift+a", press({VK_CONTROL, VK_SHIFT}, 'A'), "\x01"},
        {"Ctrl+[", press({VK_CONTROL}, VK_OEM_4), "\x1b"},
        {"Ctrl+2", press({VK_CONTROL}, '2'), ""},
        {"Enter", press({}, VK_RETURN), "\r"},
        {"Escape", press({}, VK_ESCAPE), "\x1b"},
        {"Backspace", press({}, VK_BACK), "\b"},
        {"Tab", press({}, VK_TAB), "\t"},
        {"Left", press({}, VK_LEFT), ""},
        {"F1", press({}, VK_F1), ""},
        {"Delete", press({}, VK_DELETE), ""},
        {"a held: one character a repeat", press({}, 'A', 3), "aaa"},
    };
    // The rows share one key state. They do not disturb each other because every sequence from
    // press ends with all its keys released.
    for (const auto& r : rows) EXPECT_EQ(typed(r.presses), r.characters) << r.keys;
    // Caps Lock on: letters only, and Shift turns them back.
    auto caps = press({}, VK_CAPITAL);
    // Called for its effect on the toggle bit; the returned text is not needed. The same sequence
    // further down switches Caps Lock off again.
    typed(caps);
    EXPECT_EQ(thread_state(VK_CAPITAL), 1);
    EXPECT_EQ(typed(press({}, 'A')), "A");
    EXPECT_EQ(typed(press({VK_SHIFT}, 'A')), "a");
    EXPECT_EQ(typed(press({}, '1')), "1");
    EXPECT_EQ(typed(press({VK_SHIFT}, '1')), "!");
    typed(caps);
    EXPECT_EQ(typed(press({}, 'A')), "a");
}

TEST_F(window_test, the_pointer_is_kept_on_the_screen_and_moving_it_in_gives_one_move) {
    HWND window = create_shown_drawing_window();
    // The limits come from the running screen, so the expected points follow its size. The width
    // and height themselves are the first coordinates outside, and are pulled back by one.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    POINT at{};
    struct row {
        POINT asked, got;
    } rows[] = {
        {{-50, 5000}, {0, height - 1}},
        {{width, height}, {width - 1, height - 1}},
        {{12, 34}, {12, 34}},
    };
    for (const auto& r : rows) {
        EXPECT_TRUE(SetCursorPos(r.asked.x, r.asked.y));
        ASSERT_TRUE(GetCursorPos(&at));
        EXPECT_EQ(at.x, r.got.x);
        EXPECT_EQ(at.y, r.got.y);
    }
    EXPECT_FALSE(GetCursorPos(nullptr));
    // The calls above may have left mouse messages behind; the queue is emptied so that only the
    // next move is counted.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    POINT inside{30, 40};
    ClientToScreen(window, &inside);
    SetCursorPos(inside.x, inside.y);
    int moves = 0;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
        if (message.message != WM_MOUSEMOVE) continue;
        ++moves;
        // The message's lParam holds client coordinates, while its pt holds the same point in
        // screen coordinates.
        EXPECT_EQ(message.lParam, MAKELPARAM(30, 40));
        EXPECT_EQ(message.pt.x, inside.x);
    }
    EXPECT_EQ(moves, 1);
}

TEST_F(window_test, the_desktop_stands_for_the_screen_and_move_window_places_a_window) {
    HWND window = create_shown_drawing_window();
    EXPECT_EQ(GetForegroundWindow(), window);
    HWND desktop = GetDesktopWindow();
    EXPECT_TRUE(IsWindow(desktop));
    EXPECT_NE(desktop, window);
    RECT r{};
    ASSERT_TRUE(GetWindowRect(desktop, &r));
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    // MoveWindow takes a size but GetWindowRect gives edges: 10 + 300 is the right edge 310, and
    // 20 + 200 the bottom edge 220.
    ASSERT_TRUE(MoveWindow(window, 10, 20, 300, 200, TRUE));
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 310);
    EXPECT_EQ(r.bottom, 220);
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_FALSE(MoveWindow(reinterpret_cast<HWND>(0x1234), 0, 0, 1, 1, TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

} // namespace
