// What the window manager keeps per thread and the messages it sends when that changes: key
// messages and their translation, activation by a click, the z-order of several top-level windows
// and the mouse capture, taken by a program or by the default window procedure's modal loops.
#include "window_fixture.h"

#include "display/display.h"

#include <algorithm>

namespace {

using namespace vuro::user::testing;
using vuro::display::input_event;
using vuro::display::pointer_button;

// Adds to the window fixture a second top-level window that can be clicked while another one is
// active.
class focus_and_order : public window_test {
  protected:
    // A second window of the test class, shown without activation at a place on the screen that
    // the drawing window does not cover; its client area starts at (684, 463).
    HWND second_window() {
        HWND window = create();
        // The window already active has to stay so, since the click tests start from there.
        ShowWindow(window, SW_SHOWNOACTIVATE);
        // The flags make the null window and the zero sizes count for nothing: only the position
        // changes, and the window is still not activated.
        SetWindowPos(window, nullptr, 680, 440, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Otherwise a WM_PAINT could come out of the queue where a test expects an input message
        // or none.
        ValidateRect(window, nullptr);
        return window;
    }
};

// Peeks instead of waiting, so a missing message fails the expectation and gives back a zeroed MSG
// rather than hanging the test.
MSG next_message() {
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    return message;
}

TEST_F(focus_and_order, key_messages_carry_scan_code_extended_bit_and_transition) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    // The key data can be read off the digits: 0x014B0001 for VK_LEFT is repeat count 1, scan code
    // 0x4B and the extended bit.
    struct row {
        int key;
        LPARAM down;      // repeat count 1, scan code in bits 16-23, extended key in bit 24
        WPARAM character; // what TranslateMessage posts for the press; 0: nothing
    } rows[] = {
        {'A', 0x001E0001, 'a'},
        {'5', 0x00060001, '5'},
        {VK_RETURN, 0x001C0001, VK_RETURN},
        {VK_ESCAPE, 0x00010001, VK_ESCAPE},
        {VK_SPACE, 0x00390001, ' '},
        {VK_LEFT, 0x014B0001, 0},
        {VK_DOWN, 0x01500001, 0},
    };
    for (const auto& r : rows) {
        // Press and release are both queued before anything is read, so the release is already
        // waiting when the press is translated.
        inject({input_event::kind::key_down, {}, pointer_button::left, 0, r.key});
        inject({input_event::kind::key_up, {}, pointer_button::left, 0, r.key});
        MSG down = next_message();
        EXPECT_EQ(down.hwnd, window);
        EXPECT_EQ(down.message, static_cast<UINT>(WM_KEYDOWN)) << r.key;
        EXPECT_EQ(down.wParam, static_cast<WPARAM>(r.key));
        EXPECT_EQ(down.lParam, r.down) << r.key;
        // True for a key message even when no character follows, as with the arrow keys.
        EXPECT_TRUE(TranslateMessage(&down));
        if (r.character) {
            // The character must come out ahead of the release, although the release was queued
            // before TranslateMessage posted it.
            MSG typed = next_message();
            EXPECT_EQ(typed.message, static_cast<UINT>(WM_CHAR)) << r.key;
            EXPECT_EQ(typed.wParam, r.character);
            EXPECT_EQ(typed.lParam, r.down) << "the press's key data";
        }
        // The release: key down before (bit 30) and going up (bit 31); nothing to translate.
        MSG up = next_message();
        EXPECT_EQ(up.message, static_cast<UINT>(WM_KEYUP)) << r.key;
        // For 'A' this gives 0xC01E0001. The bits are set in an unsigned DWORD, so widening to
        // LPARAM does not extend bit 31 as a sign.
        EXPECT_EQ(up.lParam, static_cast<LPARAM>(static_cast<DWORD>(r.down) | 0xC0000000u));
        // Translating a release also returns true, but the empty queue below shows that it posts
        // no second character.
        EXPECT_TRUE(TranslateMessage(&up));
        MSG none;
        EXPECT_FALSE(PeekMessageA(&none, nullptr, 0, 0, PM_REMOVE)) << r.key;
    }
    MSG not_a_key{window, WM_MOUSEMOVE, 0, 0, 0, {}};
    EXPECT_FALSE(TranslateMessage(&not_a_key));
}

TEST_F(focus_and_order, a_click_into_an_inactive_window_asks_it_with_wm_mouseactivate) {
    // The answer decides two things independently, activation and delivery, and the four rows
    // cover each combination.
    struct row {
        LRESULT answer;
        bool activated;
        bool delivered; // the button message comes out of the queue
    } rows[] = {
        {MA_ACTIVATE, true, true},
        {MA_NOACTIVATE, false, true},
        {MA_ACTIVATEANDEAT, true, false},
        {MA_NOACTIVATEANDEAT, false, false},
    };
    for (const auto& r : rows) {
        // Each row gets new windows, so that an activation made by the row before cannot influence
        // it.
        HWND active = create_shown_drawing_window();
        HWND clicked = second_window();
        ASSERT_EQ(GetActiveWindow(), active);
        std::vector<std::pair<WPARAM, LPARAM>> asked;
        // Answers WM_MOUSEACTIVATE alone and gives no value for other messages. It holds asked and
        // r by reference, so it must not outlive this pass of the loop.
        hook = [&](HWND, UINT message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
            if (message != WM_MOUSEACTIVATE) return std::nullopt;
            asked.emplace_back(wparam, lparam);
            return r.answer;
        };
        // The point lies in the client area of the second window, outside the drawing window.
        inject({input_event::kind::button_down, {800, 600}, pointer_button::left, 0});
        MSG message{};
        // The result is kept, not asserted, because after an answer that eats the click there is
        // nothing to get. By the time the call returns, the question must have been asked exactly
        // once.
        bool delivered = PeekMessageA(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
        ASSERT_EQ(asked.size(), 1u) << r.answer;
        EXPECT_EQ(asked[0].first, reinterpret_cast<WPARAM>(clicked)) << "the top-level window";
        // The low word is the hit code under the pointer, the high word the mouse message that led
        // to the question.
        EXPECT_EQ(asked[0].second, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        EXPECT_EQ(GetActiveWindow(), r.activated ? clicked : active) << r.answer;
        EXPECT_EQ(delivered, r.delivered) << r.answer;
        if (delivered) {
            EXPECT_EQ(message.hwnd, clicked);
            EXPECT_EQ(message.message, static_cast<UINT>(WM_LBUTTONDOWN));
        }
        // Cleared before the windows are destroyed, so their last messages no longer reach this
        // row's hook.
        hook = nullptr;
        DestroyWindow(clicked);
        DestroyWindow(active);
    }
    // A click into the active window asks nothing.
    HWND active = create_shown_drawing_window();
    // Set by the hook and kept set, so one question anywhere during the click is enough to fail
    // the check at the end.
    bool asked = false;
    hook = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        asked = asked || message == WM_MOUSEACTIVATE;
        return std::nullopt;
    };
    inject({input_event::kind::button_down, {300, 200}, pointer_button::left, 0});
    MSG message = next_message();
    EXPECT_EQ(message.hwnd, active);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_FALSE(asked);
}

TEST_F(focus_and_order, the_order_of_the_activation_messages_after_a_click) {
    HWND active = create_shown_drawing_window();
    HWND clicked = second_window();
    // Recording starts after both windows exist, which keeps the messages of creating and showing
    // them out of the list.
    record_messages();
    inject({input_event::kind::button_down, {800, 600}, pointer_button::left, 0});
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    // The handles appear as wparam in some messages and as lparam in others, hence the further
    // casts below.
    const auto a = reinterpret_cast<WPARAM>(active);
    const auto c = reinterpret_cast<WPARAM>(clicked);
    // The hit test comes first because its result goes into the question. The old window is then
    // deactivated before the new one is activated, and the focus moves last. Each side is told
    // about the other: WA_INACTIVE and WM_KILLFOCUS name the clicked window, WA_CLICKACTIVE and
    // WM_SETFOCUS the one that was active.
    expect_messages({{0, "WM_NCHITTEST", 0, MAKELPARAM(800, 600)},
                     {0, "WM_MOUSEACTIVATE", c, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
                     {0, "WM_NCACTIVATE", FALSE, 0},
                     {0, "WM_ACTIVATE", WA_INACTIVE, static_cast<LPARAM>(c)},
                     {0, "WM_QUERYNEWPALETTE", 0, 0, true},
                     {0, "WM_NCACTIVATE", TRUE, 0},
                     {0, "WM_ACTIVATE", WA_CLICKACTIVE, static_cast<LPARAM>(a)},
                     {1, "WM_KILLFOCUS", c, 0},
                     {1, "WM_SETFOCUS", a, 0},
                     {0, "WM_SETCURSOR", c, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)}});
    EXPECT_EQ(GetFocus(), clicked);
}

TEST_F(focus_and_order, top_level_windows_keep_a_topmost_band_above_the_others) {
    HWND a = create(), b = create(), c = create();
    auto exstyle_topmost = [](HWND w) {
        return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    ASSERT_EQ(z_order(), (std::vector<HWND>{c, b, a})) << "each new window goes on top";
    // The rows build on each other: each starts from the order the previous one left, so they
    // cannot be moved or removed singly. From {c, b, a}, making a topmost gives {a, c, b};
    // HWND_TOP then lifts b above c but not above a, giving {a, b, c}.
    struct row {
        const char* what;
        HWND window;
        HWND after;
        std::vector<HWND> order;
        std::vector<HWND> topmost;
    } rows[] = {
        {"a topmost", a, HWND_TOPMOST, {a, c, b}, {a}},
        {"b to the top of the other band", b, HWND_TOP, {a, b, c}, {a}},
        {"c topmost, above a", c, HWND_TOPMOST, {c, a, b}, {c, a}},
        {"a to the bottom, out of the band", a, HWND_BOTTOM, {c, b, a}, {c}},
        {"c to the top of the other band", c, HWND_NOTOPMOST, {c, b, a}, {}},
        {"b after a", b, a, {c, a, b}, {}},
        {"a topmost again", a, HWND_TOPMOST, {a, c, b}, {a}},
        {"b at the top of its band, below a", b, HWND_TOP, {a, b, c}, {a}},
        {"a out of the band, to the top of the others", a, HWND_NOTOPMOST, {a, b, c}, {}},
    };
    for (const auto& r : rows) {
        // With position, size and activation excluded, the order and the topmost bit are all that
        // can change.
        ASSERT_TRUE(
            SetWindowPos(r.window, r.after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
            << r.what;
        EXPECT_EQ(z_order(), r.order) << r.what;
        // Checks all three windows, so a bit wrongly left on or set on a window that was not moved
        // is found too.
        for (HWND w : {a, b, c})
            EXPECT_EQ(exstyle_topmost(w), std::count(r.topmost.begin(), r.topmost.end(), w) == 1)
                << r.what;
    }
    // A request that changes nothing is announced, but nothing is reported as changed.
    flags = {};
    // The last row left {a, b, c} with no topmost window, so a is already where HWND_TOP would put
    // it.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(flags.changing.size(), 1u);
    EXPECT_TRUE(flags.changed.empty());
    // A destroyed window leaves the order.
    DestroyWindow(b);
    EXPECT_EQ(z_order(), (std::vector<HWND>{a, c}));
}

TEST_F(focus_and_order, the_window_losing_the_capture_is_told_who_has_it_now) {
    HWND first = create(), second = create();
    record_messages();
    // The return value is the previous holder, null when there was none.
    EXPECT_EQ(SetCapture(first), nullptr);
    EXPECT_EQ(SetCapture(first), first) << "again: nothing changes";
    // The one transfer between two windows here: first is sent WM_CAPTURECHANGED with second as
    // its lparam.
    EXPECT_EQ(SetCapture(second), first);
    EXPECT_EQ(GetCapture(), second);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // Succeeds, but must send nothing, as the count of messages below shows.
    EXPECT_TRUE(ReleaseCapture()) << "with no capture";
    EXPECT_EQ(SetCapture(first), nullptr);
    // The window destroyed does not hold the capture, so first keeps it and no message is due.
    DestroyWindow(second);
    // A dead window cannot take the capture; it stays where it is.
    EXPECT_EQ(SetCapture(second), first);
    EXPECT_EQ(GetCapture(), first);
    auto got = recorded_messages();
    std::erase_if(got, [](const message_record& r) { return r.name != "WM_CAPTURECHANGED"; });
    // Just two changes of holder took place: first to second, then second to none. Setting the
    // same window again, releasing without a capture and trying a dead window add nothing.
    expect_messages(got, {{0, "WM_CAPTURECHANGED", 0, reinterpret_cast<LPARAM>(second)},
                          {0, "WM_CAPTURECHANGED", 0, 0}});
    EXPECT_EQ(got[0].window, first);
    // The window is destroyed by now; its handle serves only as a value to compare.
    EXPECT_EQ(got[1].window, second);
    // A window being destroyed gives the capture up before WM_DESTROY.
    record_messages();
    // This time the holder itself is destroyed, so the capture ends without ReleaseCapture.
    DestroyWindow(first);
    EXPECT_EQ(GetCapture(), nullptr);
    got = recorded_messages();
    std::erase_if(got, [](const message_record& r) {
        return r.name != "WM_CAPTURECHANGED" && r.name != "WM_DESTROY";
    });
    expect_messages(got, {{0, "WM_CAPTURECHANGED", 0, 0}, {0, "WM_DESTROY", 0, 0}});
}

TEST_F(focus_and_order, a_modal_loop_takes_the_capture_from_the_window_that_holds_it) {
    HWND holder = create();
    HWND window = create_shown_drawing_window();
    // A range gives the horizontal bar a thumb and a shaft to its right, which the scroll bar row
    // needs for its press.
    SetScrollRange(window, SB_HORZ, 0, 200, TRUE);
    ValidateRect(window, nullptr);
    // Each loop is entered by a message sent directly, so no press has to be injected. SC_MOVE
    // carries HTCAPTION in its low bits, which marks a move begun with the mouse on the caption.
    struct row {
        const char* loop;
        UINT message;
        WPARAM wparam;
        const char* part; // where the press is
    } rows[] = {
        {"size/move", WM_SYSCOMMAND, SC_MOVE + HTCAPTION, "@caption"},
        {"scroll bar", WM_SYSCOMMAND, SC_HSCROLL, "@hscroll-page-right"},
        {"caption button", WM_NCLBUTTONDOWN, HTMAXBUTTON, "@maximize-button"},
    };
    for (const auto& r : rows) {
        auto at = part_point(r.part);
        ASSERT_TRUE(at) << r.loop;
        // Needed in every pass, because each loop leaves no capture behind when it ends.
        SetCapture(holder);
        record_messages();
        // The release, away from any button, ends the loop at its first message.
        inject({input_event::kind::button_up, {900, 700}, pointer_button::left, 0});
        // Returns only when the modal loop is over. The release must therefore be queued
        // beforehand, or the loop would wait for input that this thread can no longer inject.
        SendMessageA(window, r.message, r.wparam, MAKELPARAM(at->x, at->y));
        auto got = recorded_messages();
        std::erase_if(got, [](const message_record& m) { return m.name != "WM_CAPTURECHANGED"; });
        // Stops the test if the count is wrong, since both entries are indexed below.
        ASSERT_EQ(got.size(), 2u) << r.loop;
        // First the holder learns that the window took the capture; when the loop ends, the window
        // itself is told that nobody has it.
        EXPECT_EQ(got[0].window, holder) << r.loop;
        EXPECT_EQ(got[0].lparam, reinterpret_cast<LPARAM>(window)) << r.loop;
        EXPECT_EQ(got[1].window, window) << r.loop;
        EXPECT_EQ(got[1].lparam, 0) << r.loop;
        EXPECT_EQ(GetCapture(), nullptr) << r.loop;
        // The press was on the maximize button but the release was not, so the window must not be
        // maximized.
        EXPECT_FALSE(IsZoomed(window)) << r.loop;
    }
}

} // namespace
