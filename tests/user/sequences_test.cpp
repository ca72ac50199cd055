// The messages that the library's calls produce, in Win32's order and nesting, with the
// parameters and flags it relies on.
#include "window_fixture.h"

#include "user/placing/window_pos.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace {

using namespace vuro::user::testing;
using vuro::user::swp_noclientmove;
using vuro::user::swp_noclientsize;

// Packs a size the way WM_SIZE carries it, width in the low word and height in the high word.
// MAKELPARAM keeps 16 bits of each, so 623 by 383 comes back from LOWORD and HIWORD unchanged.
LPARAM size_param(int width, int height) {
    return MAKELPARAM(width, height);
}

// Adds nothing to window_test; a derived type gives the tests below their own suite name in the
// test runner.
class sequences : public window_test {};

TEST_F(sequences, creation_sends_minmax_first_and_no_size_or_move) {
    RECT client_in_create{};
    std::vector<LONG> styles_seen;
    // Both creation messages carry a CREATESTRUCTA in lParam, so one branch can collect the style
    // from each. The hook returns nothing, so it watches creation without answering any message
    // itself.
    hook = [&](HWND window, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_NCCREATE || message == WM_CREATE)
            styles_seen.push_back(reinterpret_cast<CREATESTRUCTA*>(lparam)->style);
        // WM_CREATE comes after WM_NCCALCSIZE, so the client area already has its size here.
        // Reading it inside the message proves that a handler can rely on it, which a check after
        // create() would not.
        if (message == WM_CREATE) GetClientRect(window, &client_in_create);
        return std::nullopt;
    };
    record_messages();
    HWND window = create();
    ASSERT_NE(window, nullptr);
    // WM_SIZE and WM_MOVE are missing on purpose: they come with the first ShowWindow, as the
    // first-show test below checks. WM_NCCALCSIZE has FALSE because there is no earlier client
    // area to keep.
    expect_messages({{0, "WM_GETMINMAXINFO", 0},
                     {0, "WM_NCCREATE", 0},
                     {0, "WM_NCCALCSIZE", FALSE},
                     {0, "WM_CREATE", 0}});
    // Both bars are in view from the start, range 0..100.
    EXPECT_EQ(client_in_create.right, 623);
    // The frame takes 23 pixels above and 4 on each other side, and a scroll bar takes 17. So 648
    // - 8 - 17 gives the width 623, and 427 - 27 - 17 gives the height 383.
    EXPECT_EQ(client_in_create.bottom, 383);
    // Neither value is a possible result of the default range, so a call that writes nothing fails
    // the checks below.
    int min = -1, max = -1;
    GetScrollRange(window, SB_VERT, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 100);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right, 648);
    EXPECT_EQ(outer.bottom, 427);
    EXPECT_FALSE(IsWindowVisible(window));
    // Creation sees the style as asked; the window has the sibling clipping of every overlapped
    // window.
    const LONG asked = static_cast<LONG>(library_style);
    // One entry from WM_NCCREATE and one from WM_CREATE, both equal to the style passed in. The
    // WS_CLIPSIBLINGS bit is looked for on the finished window instead.
    EXPECT_EQ(styles_seen, (std::vector<LONG>{asked, asked}));
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CLIPSIBLINGS, WS_CLIPSIBLINGS);
}

TEST_F(sequences, topmost_activates_the_hidden_window_inside_set_window_pos) {
    HWND window = create();
    record_messages();
    ASSERT_TRUE(SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    // The call lacks SWP_NOACTIVATE, so the window is activated although it is not visible. The
    // activation falls between the two position messages, and WM_SETFOCUS is one level deeper
    // because the default handling of WM_ACTIVATE sets the focus.
    expect_messages({{0, "WM_WINDOWPOSCHANGING", 0},
                     {0, "WM_QUERYNEWPALETTE", 0, 0},
                     {0, "WM_ACTIVATEAPP", TRUE, 0},
                     {0, "WM_NCACTIVATE", TRUE, 0},
                     {0, "WM_ACTIVATE", WA_ACTIVE, 0},
                     {1, "WM_SETFOCUS", 0, 0},
                     {0, "WM_WINDOWPOSCHANGED", 0}});
    // Each list has one entry for each position message. No reset is needed before this check,
    // since creation sends no WM_WINDOWPOSCHANGING.
    EXPECT_EQ(flags.changing, std::vector<UINT>{SWP_NOMOVE | SWP_NOSIZE});
    // SWP_NOZORDER is absent because the window really moved in the Z order. The two client flags
    // are added because the client area neither moved nor changed size.
    EXPECT_EQ(flags.changed, std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW |
                                               swp_noclientsize | swp_noclientmove});
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);

    // Already topmost and active: nothing changes, so WM_WINDOWPOSCHANGED does not come.
    record_messages();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    expect_messages({{0, "WM_WINDOWPOSCHANGING"}});
}

TEST_F(sequences, moves_resizes_and_hiding_report_what_changed) {
    HWND window = create_shown_drawing_window();
    // The same size again: only the request is seen.
    SetWindowPos(window, nullptr, 0, 0, 648, 427, SWP_NOMOVE | SWP_NOZORDER);
    // The request has no SWP_NOSIZE, so the default handling of WM_WINDOWPOSCHANGING asks for the
    // size limits, one level down. The size turns out equal to the present one, and the sequence
    // stops before WM_WINDOWPOSCHANGED.
    expect_messages({{0, "WM_WINDOWPOSCHANGING"}, {1, "WM_GETMINMAXINFO"}});

    record_messages();
    // The request above has already left an entry in the flag lists. They are compared as whole
    // vectors, so they must be emptied as well as the message record.
    flags = {};
    SetWindowPos(window, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // WM_MOVE gives the client origin, not the window's: 10 + 4 across and 10 + 23 down make 14,
    // 33. It is nested because the default handling of WM_WINDOWPOSCHANGED sends it.
    expect_messages({{0, "WM_WINDOWPOSCHANGING"},
                     {0, "WM_WINDOWPOSCHANGED"},
                     {1, "WM_MOVE", 0, MAKELPARAM(14, 33)}});
    // swp_noclientmove is missing here because the client area moved on the screen along with its
    // window.
    EXPECT_EQ(flags.changed, std::vector<UINT>{SWP_NOSIZE | SWP_NOZORDER | swp_noclientsize});

    record_messages();
    flags = {};
    // ShowWindow returns whether the window was visible before the call, not whether the call
    // succeeded. That is why hiding a shown window gives TRUE, and showing a hidden one gives
    // FALSE in the next test.
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    // The window is hidden first and deactivated after that, so the activation messages follow
    // WM_WINDOWPOSCHANGED. This is the reverse of the topmost case, where activation comes between
    // the position messages.
    expect_messages({{0, "WM_SHOWWINDOW", FALSE, 0},
                     {0, "WM_WINDOWPOSCHANGING"},
                     {0, "WM_WINDOWPOSCHANGED"},
                     {0, "WM_NCACTIVATE", FALSE, 0},
                     {0, "WM_ACTIVATE", WA_INACTIVE, 0},
                     {0, "WM_ACTIVATEAPP", FALSE, 0},
                     {0, "WM_KILLFOCUS", 0, 0}});
    EXPECT_EQ(flags.changing, std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW});
    // SWP_NOZORDER was not in the request; it is added to the report because the order stayed as
    // it was.
    EXPECT_EQ(flags.changed,
              std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW |
                                swp_noclientsize | swp_noclientmove});
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(sequences, first_show_paints_then_sends_the_deferred_size_and_move) {
    HWND window = create();
    // Making the window topmost also activates it. The show below therefore brings no activation
    // messages, and the expected list holds just showing, painting and the late size and move.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    record_messages();
    flags = {};
    EXPECT_FALSE(ShowWindow(window, SW_SHOWDEFAULT));
    // WM_NCPAINT with 1 asks for the whole frame. WM_SIZE and WM_MOVE stand at depth 0, after
    // WM_WINDOWPOSCHANGED and not inside it, since that message reports an unchanged client area.
    // The size is that of a client with both bars.
    expect_messages({{0, "WM_SHOWWINDOW", TRUE, 0},
                     {0, "WM_WINDOWPOSCHANGING", 0},
                     {0, "WM_NCPAINT", 1, 0},
                     {0, "WM_ERASEBKGND"},
                     {0, "WM_WINDOWPOSCHANGED", 0},
                     {0, "WM_SIZE", SIZE_RESTORED, size_param(623, 383)},
                     {0, "WM_MOVE", 0, MAKELPARAM(4, 23)}});
    EXPECT_EQ(flags.changing, std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW});
    EXPECT_EQ(flags.changed,
              std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW |
                                swp_noclientsize | swp_noclientmove});

    record_messages();
    // The window is already visible, so the call returns TRUE and sends nothing.
    EXPECT_TRUE(ShowWindow(window, SW_SHOWDEFAULT));
    expect_messages({});
}

TEST_F(sequences, begin_paint_after_the_show_sends_nothing_and_cancels_the_paint) {
    HWND window = create_shown_drawing_window();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    EXPECT_NE(dc, nullptr);
    // create_shown_drawing_window leaves an empty record, so this covers BeginPaint alone. The
    // background was erased during the show, so no WM_ERASEBKGND is due and fErase is FALSE below,
    // although the whole client is still to be painted.
    expect_messages({});
    EXPECT_EQ(paint.rcPaint.left, 0);
    EXPECT_EQ(paint.rcPaint.top, 0);
    EXPECT_EQ(paint.rcPaint.right, 640);
    EXPECT_EQ(paint.rcPaint.bottom, 400);
    EXPECT_FALSE(paint.fErase);
    MSG message;
    // BeginPaint itself empties the update region, so WM_PAINT is gone even before EndPaint. The
    // peek has to stay between the two calls to prove that.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EndPaint(window, &paint);
}

TEST_F(sequences, an_erase_refused_by_the_window_is_owed_to_begin_paint) {
    HWND window = create_shown_drawing_window();
    hook = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Zero means that the background was not erased. BeginPaint passes that on in fErase,
        // which leaves the erasing to the code that paints.
        if (message == WM_ERASEBKGND) return 0;
        return std::nullopt;
    };
    InvalidateRect(window, nullptr, TRUE);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    // InvalidateRect sends nothing by itself; the erase waits for BeginPaint. Its wParam is the
    // same device context that the caller gets in paint.hdc.
    expect_messages({{0, "WM_ERASEBKGND", reinterpret_cast<WPARAM>(paint.hdc), 0}});
    EXPECT_TRUE(paint.fErase);
    EndPaint(window, &paint);
}

TEST_F(sequences, set_scroll_range_shows_and_hides_a_bar_only_when_the_range_changes) {
    HWND window = create_shown_drawing_window();
    ASSERT_TRUE(SetScrollRange(window, SB_VERT, 0, 50, TRUE));
    // The new bar takes 17 pixels of the width, so 640 becomes 623 and the height stays 400. The
    // client shrinks and exposes nothing, so there is no WM_ERASEBKGND, unlike when the bar goes
    // away below.
    expect_messages({{0, "WM_WINDOWPOSCHANGING", 0},
                     {0, "WM_NCCALCSIZE", TRUE},
                     {0, "WM_NCPAINT", 1, 0},
                     {0, "WM_WINDOWPOSCHANGED", 0},
                     {1, "WM_SIZE", SIZE_RESTORED, size_param(623, 400)}});
    EXPECT_EQ(flags.changing, std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
                                                SWP_NOACTIVATE | SWP_FRAMECHANGED});
    // swp_noclientsize is absent although SWP_NOSIZE is set: the outer size stays while the client
    // gets narrower. The default handling of WM_WINDOWPOSCHANGED sends WM_SIZE on that ground.
    EXPECT_EQ(flags.changed,
              std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                SWP_FRAMECHANGED | swp_noclientmove});

    record_messages();
    SetScrollRange(window, SB_VERT, 0, 50, TRUE);
    expect_messages({});

    // A range whose ends are equal leaves nothing to scroll, so the bar is hidden. The strip of 17
    // pixels that it covered returns to the client, which is why WM_ERASEBKGND appears this time.
    SetScrollRange(window, SB_VERT, 0, 0, TRUE);
    expect_messages({{0, "WM_WINDOWPOSCHANGING"},
                     {0, "WM_NCCALCSIZE", TRUE},
                     {0, "WM_NCPAINT", 1, 0},
                     {0, "WM_ERASEBKGND"},
                     {0, "WM_WINDOWPOSCHANGED"},
                     {1, "WM_SIZE", SIZE_RESTORED, size_param(640, 400)}});

    // A bar hidden by ShowScrollBar stays hidden while the range is set to what it was.
    SetScrollRange(window, SB_VERT, 0, 50, FALSE);
    // This hides the bar but leaves its range at 0 to 50. The next call then sees no change of
    // range and must not bring the bar back.
    ShowScrollBar(window, SB_VERT, FALSE);
    record_messages();
    SetScrollRange(window, SB_VERT, 0, 50, TRUE);
    expect_messages({});
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 640);
}

TEST_F(sequences, scroll_range_set_inside_wm_size_nests_and_ends_consistent) {
    HWND window = create_shown_drawing_window();
    // Like the library's viewer: each bar gets the range picture size minus client size.
    std::vector<std::pair<int, int>> sizes;
    hook = [&](HWND w, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message != WM_SIZE) return std::nullopt;
        int width = LOWORD(lparam), height = HIWORD(lparam);
        sizes.emplace_back(width, height);
        // Showing a bar here resizes the client and re-enters this hook before the call returns,
        // while width and height keep the values of the outer message. At 540 by 400 the
        // horizontal range becomes 160 and its bar appears; the nested call at 540 by 383 then
        // sets the vertical range to 117 and shows the second bar.
        SetScrollRange(w, SB_HORZ, 0, std::max(700 - width, 0), FALSE);
        SetScrollRange(w, SB_VERT, 0, std::max(500 - height, 0), FALSE);
        return 0;
    };
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 548, 427, SWP_NOMOVE);
    // The horizontal bar comes in (540 x 383), then the vertical one (523 x 383); the outer
    // WM_SIZE goes on with its own size afterwards.
    std::vector<std::pair<int, int>> expected{{540, 400}, {540, 383}, {523, 383}};
    // Entries are added on entry to each WM_SIZE, so the outermost comes first. The innermost
    // call, at 523 by 383, shows no further bar: both are already there, and the nesting ends.
    EXPECT_EQ(sizes, expected);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 523);
    EXPECT_EQ(client.bottom, 383);
    int min = 0, max = 0;
    GetScrollRange(window, SB_VERT, &min, &max);
    EXPECT_EQ(max, 100); // set last by the outer WM_SIZE, from its 400
    // Each WM_SIZE runs inside the WM_WINDOWPOSCHANGED of the bar that the one before showed.
    std::vector<int> size_depths;
    for (const auto& r : recorded_messages())
        if (r.name == "WM_SIZE") size_depths.push_back(r.depth);
    // A resize sends WM_WINDOWPOSCHANGED at one level and WM_SIZE at the next. Each bar shown from
    // inside WM_SIZE therefore adds two levels, which gives 1, 3 and 5.
    EXPECT_EQ(size_depths, (std::vector<int>{1, 3, 5}));
}

TEST_F(sequences, scroll_window_sends_nothing_and_get_message_brings_the_paint) {
    HWND window = create_shown_drawing_window();
    // The show leaves the whole client invalid. Clearing that first makes the update rectangle
    // below describe the scroll alone.
    ValidateRect(window, nullptr);
    // Taken once and read again after the scroll, so it has to refer to the window's live pixels.
    // Rows and columns count from the window's corner, so client positions need 23 added down and
    // 4 across.
    auto pixels = window_pixels(window);
    // A marked pixel at client (100, 50) travels with the scroll.
    pixels.row(23 + 50)[4 + 100] = 0x123456;
    // Scrolling down by 10 carries the mark from client row 50 to row 60. The rows from 0 up to 10
    // have no old content to take, and they become the update region.
    ASSERT_TRUE(ScrollWindow(window, 0, 10, nullptr, nullptr));
    expect_messages({});
    EXPECT_EQ(pixels.row(23 + 60)[4 + 100], 0x123456u);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.bottom, 10);
    EXPECT_EQ(update.right, 640);

    MSG message;
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(message.hwnd, window);
    // The WM_PAINT was fetched but never dispatched, and fetching it does not validate anything.
    // Without this call the peek below would find it again.
    ValidateRect(window, nullptr);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));

    // UpdateWindow paints at once, and only while something is invalid.
    ScrollWindow(window, -5, 0, nullptr, nullptr);
    GetUpdateRect(window, &update, FALSE);
    // Moving the content 5 pixels left exposes the last 5 columns, from 635 to 640.
    EXPECT_EQ(update.left, 635);
    record_messages();
    hook = [](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        // Validating is what ends the paint. It leaves the second UpdateWindow below with nothing
        // to do, so one WM_PAINT is recorded for two calls.
        ValidateRect(w, nullptr);
        return 0;
    };
    UpdateWindow(window);
    UpdateWindow(window);
    expect_messages({{0, "WM_PAINT", 0, 0}});
}

TEST_F(sequences, destroy_hides_deactivates_and_frees_the_handle) {
    HWND window = create_shown_drawing_window();
    DWORD unregister_error = 0;
    hook = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The window still exists while WM_DESTROY is handled, so its class cannot be unregistered
        // yet. The error is saved at once, before later calls can replace it, and checked after
        // the window is gone.
        if (message == WM_DESTROY && !UnregisterClassA("test", GetModuleHandleA(nullptr)))
            unregister_error = GetLastError();
        return std::nullopt;
    };
    ASSERT_TRUE(DestroyWindow(window));
    // Destroying hides the window without a WM_SHOWWINDOW, unlike ShowWindow with SW_HIDE.
    // Deactivation and loss of focus come before WM_DESTROY, so a handler of that message runs in
    // a window that is no longer active.
    expect_messages({{0, "WM_WINDOWPOSCHANGING", 0},
                     {0, "WM_WINDOWPOSCHANGED", 0},
                     {0, "WM_NCACTIVATE", FALSE, 0},
                     {0, "WM_ACTIVATE", WA_INACTIVE, 0},
                     {0, "WM_ACTIVATEAPP", FALSE, 0},
                     {0, "WM_KILLFOCUS", 0, 0},
                     {0, "WM_DESTROY", 0, 0},
                     {0, "WM_NCDESTROY", 0, 0}});
    EXPECT_EQ(flags.changing, std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
                                                SWP_NOACTIVATE | SWP_HIDEWINDOW});
    EXPECT_EQ(flags.changed,
              std::vector<UINT>{SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                SWP_HIDEWINDOW | swp_noclientsize | swp_noclientmove});
    EXPECT_EQ(unregister_error, static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetActiveWindow(), nullptr);

    // The stale handle fails everywhere, and a new window does not get it back.
    struct call {
        const char* name;
        BOOL result;
    } calls[] = {
        {"ShowWindow", ShowWindow(window, SW_SHOW)},
        {"DestroyWindow", DestroyWindow(window)},
        {"SetWindowPos", SetWindowPos(window, nullptr, 0, 0, 1, 1, SWP_NOMOVE)},
        {"InvalidateRect", InvalidateRect(window, nullptr, TRUE)},
    };
    // The calls have already run, in order, while the array was being filled. The loop just checks
    // the results and names the call that failed to fail.
    for (const auto& c : calls) EXPECT_FALSE(c.result) << c.name;
    RECT r;
    // The calls above may have set the same error. Clearing it shows that GetClientRect sets it by
    // itself.
    SetLastError(0);
    EXPECT_FALSE(GetClientRect(window, &r));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    HWND next = create();
    EXPECT_NE(next, window);
    // The class can be unregistered on the next line only once no window of it is left.
    DestroyWindow(next);
    EXPECT_TRUE(UnregisterClassA("test", GetModuleHandleA(nullptr)));
}

TEST_F(sequences, class_registration_errors) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    // The fixture's class is called "test", so this registration collides with it.
    wc.lpszClassName = "TEST"; // names compare without case
    SetLastError(0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    EXPECT_FALSE(UnregisterClassA("unknown", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_EQ(
        CreateWindowExA(0, "unknown", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    // The standard cursors belong to the system and are found with a null instance. With a module
    // handle the same identifier is looked up in that module's resources, which have none.
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), IDC_ARROW), nullptr);
}

TEST_F(sequences, the_queue_gives_posted_then_quit_then_paint_then_timers) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    // The calls are deliberately out of step with the expected result: the second post comes after
    // both the invalidation and the timer, yet has to be delivered before either of them.
    PostMessageA(window, WM_USER + 1, 7, 8);
    InvalidateRect(window, nullptr, FALSE);
    SetTimer(window, 3, 0, nullptr);
    PostMessageA(window, WM_USER + 2, 0, 0);
    MSG message;
    std::vector<UINT> order;
    // Rounds 0 and 1 take the posted messages, and rounds 2 and 3 take WM_PAINT. Validation in
    // round 3 lets the timer through in round 4. As long as the window stays invalid, the timer
    // has to wait.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
        order.push_back(message.message);
        // The first WM_PAINT is not validated, so it comes again.
        if (message.message == WM_PAINT && i == 3) ValidateRect(window, nullptr);
    }
    std::vector<UINT> expected{WM_USER + 1, WM_USER + 2, WM_PAINT, WM_PAINT, WM_TIMER};
    EXPECT_EQ(order, expected);
    // message still holds the last one fetched, the WM_TIMER, whose wParam is the timer's
    // identifier.
    EXPECT_EQ(message.wParam, 3u);

    PostMessageA(window, WM_USER + 3, 0, 0);
    // The quit request waits until the posted messages are used up, but goes ahead of the paint
    // that the next line makes due.
    PostQuitMessage(42);
    InvalidateRect(window, nullptr, FALSE);
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 3));
    // GetMessageA returns zero for WM_QUIT, which is what ends a message loop. The message is
    // still filled in: wParam holds the exit code and there is no window.
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 42u);
    EXPECT_EQ(message.hwnd, nullptr);
    KillTimer(window, 3);
}

TEST_F(sequences, a_click_on_the_close_button_closes_through_sc_close) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    hook = [](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CLOSE) return std::nullopt;
        // Answering WM_CLOSE replaces the default handling, so the hook destroys the window
        // itself. The quit message it posts is what ends the loop below.
        DestroyWindow(w);
        PostQuitMessage(0);
        return 0;
    };
    using vuro::display::input_event;
    // A point on the close button. The window stands at 0, 0, so screen and window coordinates are
    // the same here.
    vuro::raster::point button{635, 13};
    for (auto what : {input_event::kind::pointer_move, input_event::kind::button_down,
                      input_event::kind::button_up})
        inject({what, button, vuro::display::pointer_button::left, 0});
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
    LPARAM at = MAKELPARAM(635, 13);
    // The move and the press each start with a hit test and WM_SETCURSOR. The default handling of
    // WM_NCLBUTTONDOWN then follows the pointer itself and takes the release, so no button-up
    // message is recorded. It gives up the capture before it sends WM_SYSCOMMAND, and everything
    // after that nests inside the press.
    expect_messages(
        {{0, "WM_NCHITTEST", 0, at},
         {0, "WM_SETCURSOR", reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLOSE, WM_MOUSEMOVE)},
         {0, "WM_NCMOUSEMOVE", HTCLOSE, at},
         {0, "WM_NCHITTEST", 0, at},
         {0, "WM_SETCURSOR", reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLOSE, WM_LBUTTONDOWN)},
         {0, "WM_NCLBUTTONDOWN", HTCLOSE, at},
         {1, "WM_CAPTURECHANGED", 0, 0},
         {1, "WM_SYSCOMMAND", SC_CLOSE, at},
         {2, "WM_CLOSE", 0, 0},
         {3, "WM_WINDOWPOSCHANGING"},
         {3, "WM_WINDOWPOSCHANGED"},
         {3, "WM_NCACTIVATE", FALSE, 0},
         {3, "WM_ACTIVATE", WA_INACTIVE, 0},
         {3, "WM_ACTIVATEAPP", FALSE, 0},
         {3, "WM_KILLFOCUS", 0, 0},
         {3, "WM_DESTROY", 0, 0},
         {3, "WM_NCDESTROY", 0, 0}});
    EXPECT_FALSE(IsWindow(window));
    auto posted = recorded_messages();
    // Entries 2 and 5 are WM_NCMOUSEMOVE and WM_NCLBUTTONDOWN. They came through the queue, while
    // the hit tests and cursor messages around them are sent directly.
    EXPECT_FALSE(posted[2].sent);
    EXPECT_FALSE(posted[5].sent);
}

TEST_F(sequences, a_release_away_from_the_button_does_nothing) {
    HWND window = create_shown_drawing_window();
    using vuro::display::input_event;
    inject({input_event::kind::button_down, {635, 13}, vuro::display::pointer_button::left, 0});
    // The pointer is still on the title bar but off the button when the release comes, so the
    // press is dropped and no command is sent.
    inject({input_event::kind::pointer_move, {300, 13}, vuro::display::pointer_button::left, 0});
    inject({input_event::kind::button_up, {300, 13}, vuro::display::pointer_button::left, 0});
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_TRUE(IsWindow(window));
    for (const auto& r : recorded_messages()) EXPECT_NE(r.name, "WM_SYSCOMMAND");
}

} // namespace

namespace {

using namespace vuro::user::testing;

class placement : public window_test {};

TEST_F(placement, maximize_takes_the_size_the_window_asks_for_within_the_track_limit) {
    HWND window = create_shown_drawing_window();
    // The first row puts 648 by 427 at -4, -4, so the right edge is 644 and the bottom 423. In the
    // last row 5000 is cut to 1036 by 780, and from -4 that ends at 1032 and 776.
    struct row {
        POINT max_size;
        POINT max_position;
        RECT expected;
    } rows[] = {
        {{648, 427}, {-4, -4}, {-4, -4, 644, 423}},
        {{300, 200}, {10, 20}, {10, 20, 310, 220}},
        // Larger than the tracking limit (screen + 12): cut to it.
        {{5000, 5000}, {-4, -4}, {-4, -4, 1024 + 8, 768 + 8}},
    };
    for (const auto& r : rows) {
        hook = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
            if (message != WM_GETMINMAXINFO) return std::nullopt;
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMaxSize = r.max_size;
            info->ptMaxPosition = r.max_position;
            // The structure is changed in place. The tracking limits keep their defaults, and the
            // last row depends on that.
            return 0;
        };
        SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        RECT outer;
        GetWindowRect(window, &outer);
        EXPECT_TRUE(IsZoomed(window));
        EXPECT_EQ(outer.left, r.expected.left);
        EXPECT_EQ(outer.top, r.expected.top);
        EXPECT_EQ(outer.right, r.expected.right);
        EXPECT_EQ(outer.bottom, r.expected.bottom);
        // Going back to the normal size makes each row start from the same state, and shows that
        // maximizing did not overwrite the stored normal rectangle.
        SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        GetWindowRect(window, &outer);
        EXPECT_EQ(outer.right, 648);
        EXPECT_EQ(outer.bottom, 427);
    }
}

// The client's pixels go with it: only what a change exposes needs drawing, unless the caller
// discards the old pixels.
TEST_F(placement, a_size_change_invalidates_only_the_client_it_exposes) {
    struct row {
        const char* name;
        bool start_maximized;
        std::function<void(HWND)> change;
        bool erased;
        // GetUpdateRect gives the bounding box of the update region, not its shape. Growing from
        // 640 by 400 to 740 by 420 exposes a strip on the right and one at the bottom, whose
        // common box is the whole new client.
        RECT update; // client coordinates; empty: nothing left to paint
    } rows[] = {
        {"restore from maximized", true, [](HWND w) { ShowWindow(w, SW_RESTORE); }, false, {}},
        {"wider and taller",
         false,
         [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 748, 447, SWP_NOMOVE | SWP_NOZORDER); },
         true,
         {0, 0, 740, 420}},
        {"narrower, old pixels discarded",
         false,
         [](HWND w) {
             SetWindowPos(w, nullptr, 0, 0, 548, 427, SWP_NOMOVE | SWP_NOZORDER | SWP_NOCOPYBITS);
         },
         true,
         {0, 0, 540, 400}},
    };
    for (const auto& r : rows) {
        HWND window = create_shown_drawing_window();
        if (r.start_maximized) ShowWindow(window, SW_MAXIMIZE);
        // Done after any maximizing and before recording, so that the paint owed from the show
        // does not count as an effect of the change under test.
        ValidateRect(window, nullptr);
        record_messages();
        r.change(window);
        const auto got = recorded_messages();
        const bool erased = std::any_of(got.begin(), got.end(),
                                        [](const auto& m) { return m.name == "WM_ERASEBKGND"; });
        EXPECT_EQ(erased, r.erased) << r.name;
        RECT update{};
        GetUpdateRect(window, &update, FALSE);
        EXPECT_EQ(update.left, r.update.left) << r.name;
        EXPECT_EQ(update.top, r.update.top) << r.name;
        EXPECT_EQ(update.right, r.update.right) << r.name;
        EXPECT_EQ(update.bottom, r.update.bottom) << r.name;
        DestroyWindow(window);
    }
}

TEST_F(placement, the_defaults_handed_to_getminmaxinfo) {
    MINMAXINFO seen{};
    hook = [&](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        // The structure is copied because the pointer is good only while the message is being
        // handled.
        if (message == WM_GETMINMAXINFO) seen = *reinterpret_cast<MINMAXINFO*>(lparam);
        return std::nullopt;
    };
    create();
    // The screen is 1024 by 768 and the frame is 4 pixels wide. A maximized window is 8 larger in
    // each direction and starts at -4, which puts its frame just outside the screen.
    EXPECT_EQ(seen.ptMaxSize.x, 1024 + 8);
    EXPECT_EQ(seen.ptMaxSize.y, 768 + 8);
    EXPECT_EQ(seen.ptMaxPosition.x, -4);
    EXPECT_EQ(seen.ptMinTrackSize.x, 112);
    EXPECT_EQ(seen.ptMinTrackSize.y, 27);
    EXPECT_EQ(seen.ptMaxTrackSize.x, 1024 + 12);
    EXPECT_EQ(seen.ptMaxTrackSize.y, 768 + 12);
}

TEST_F(placement, sizes_stay_within_the_tracking_limits_and_minimize_empties_the_client) {
    HWND window = create_shown_drawing_window();
    SetWindowPos(window, nullptr, 0, 0, 20, 10, SWP_NOMOVE | SWP_NOZORDER);
    RECT outer;
    GetWindowRect(window, &outer);
    // The request for 20 by 10 is raised to the smallest tracking size. A height of 27 is the
    // frame and title alone, with no client rows left.
    EXPECT_EQ(outer.right - outer.left, 112);
    EXPECT_EQ(outer.bottom - outer.top, 27);
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    // A window that refuses to open stays an icon.
    hook = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // WM_QUERYOPEN asks a minimized window whether it may be opened, and FALSE refuses.
        if (message == WM_QUERYOPEN) return FALSE;
        return std::nullopt;
    };
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(IsIconic(window));
    hook = nullptr;
    ShowWindow(window, SW_RESTORE);
    EXPECT_FALSE(IsIconic(window));
    GetWindowRect(window, &outer);
    // The window returns with the size it had before it was minimized, which is the raised width
    // and not the 20 first asked for.
    EXPECT_EQ(outer.right - outer.left, 112);
}

TEST_F(placement, the_default_hit_test_follows_the_window_on_the_screen) {
    HWND window = create_shown_drawing_window();
    SetWindowPos(window, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Hit-test positions are screen coordinates, so each includes the window's offset of 100, 50.
    // The third lies 2 pixels into the 4 pixel left border; the last is one pixel outside the
    // window.
    struct row {
        int x, y, code;
    } rows[] = {{100 + 635, 50 + 13, HTCLOSE},
                {100 + 300, 50 + 200, HTCLIENT},
                {100 + 2, 50 + 200, HTLEFT},
                {99, 50, HTNOWHERE}};
    for (const auto& r : rows)
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(r.x, r.y)), r.code);
}

} // namespace

namespace {

using namespace vuro::user::testing;

class closing : public window_test {};

TEST_F(closing, a_close_request_reaches_a_minimized_window_as_sc_close) {
    HWND window = create_shown_drawing_window();
    ShowWindow(window, SW_MINIMIZE);
    record_messages();
    // The request names no window and no position, so the active use of a close button is not
    // needed, and a minimized window can still receive it.
    inject({vuro::display::input_event::kind::close_request, {}, {}, 0});
    MSG message;
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.hwnd, window);
    // The request arrives as a queued system command, not as WM_CLOSE. Dispatching it runs the
    // default handling, which goes on to destroy the window, since no hook answers here.
    EXPECT_EQ(message.message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(SC_CLOSE));
    DispatchMessageA(&message);
    EXPECT_FALSE(IsWindow(window));
}

} // namespace

namespace {

using namespace vuro::user::testing;

class pointer_input : public window_test {};

TEST_F(pointer_input, clicks_in_the_client_arrive_with_client_coordinates) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    SetWindowPos(window, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    using vuro::display::input_event;
    using vuro::display::pointer_button;
    // The rows share one button state, so their order counts: each press is followed by its
    // release. The keys show the state after the event, so a press carries its own button and a
    // release carries none.
    struct row {
        input_event::kind what;
        pointer_button button;
        UINT message;
        WPARAM keys;
    } rows[] = {
        {input_event::kind::pointer_move, pointer_button::left, WM_MOUSEMOVE, 0},
        {input_event::kind::button_down, pointer_button::left, WM_LBUTTONDOWN, MK_LBUTTON},
        {input_event::kind::button_up, pointer_button::left, WM_LBUTTONUP, 0},
        {input_event::kind::button_down, pointer_button::right, WM_RBUTTONDOWN, MK_RBUTTON},
        {input_event::kind::button_up, pointer_button::right, WM_RBUTTONUP, 0},
    };
    for (const auto& r : rows) {
        // The sums are window position, frame and client position. The message must give 30, 40 in
        // lParam, while pt keeps the screen position, 134 across.
        inject({r.what, {100 + 4 + 30, 50 + 23 + 40}, r.button, 0});
        MSG message;
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.hwnd, window);
        EXPECT_EQ(message.message, r.message);
        EXPECT_EQ(message.wParam, r.keys);
        EXPECT_EQ(message.lParam, MAKELPARAM(30, 40));
        EXPECT_EQ(message.pt.x, 134);
    }
    // Over the desktop nothing arrives.
    inject({input_event::kind::pointer_move, {900, 700}, pointer_button::left, 0});
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(pointer_input, a_captured_pointer_far_off_the_screen_arrives_clamped_to_16_bits) {
    HWND window = create_shown_drawing_window();
    ValidateRect(window, nullptr);
    SetWindowPos(window, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // With the capture, moves outside the window are still delivered to it. Without it these
    // positions would reach no window, as the desktop case above shows.
    SetCapture(window);
    using vuro::display::input_event;
    // The client area starts at screen 104, 73.
    struct row {
        vuro::raster::point at;
        POINT screen;
        // Clamping happens twice, before and after the change to client coordinates. A screen x of
        // 32767 gives 32767 - 104 = 32663. A screen x of -32700 would give -32804, so it is
        // clamped to -32768; cut to 16 bits it would turn positive.
        POINT client;
    } rows[] = {
        {{INT_MIN, INT_MIN}, {-32768, -32768}, {-32768, -32768}},
        {{INT_MAX, INT_MAX}, {32767, 32767}, {32663, 32694}},
        {{-32700, 40000}, {-32700, 32767}, {-32768, 32694}},
    };
    for (const auto& r : rows) {
        inject({input_event::kind::pointer_move, r.at, vuro::display::pointer_button::left, 0});
        MSG message;
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.message, static_cast<UINT>(WM_MOUSEMOVE));
        EXPECT_EQ(message.pt.x, r.screen.x);
        EXPECT_EQ(message.pt.y, r.screen.y);
        // LOWORD gives an unsigned value, so the cast to short is needed to get negative
        // coordinates back.
        EXPECT_EQ(static_cast<short>(LOWORD(message.lParam)), r.client.x);
        EXPECT_EQ(static_cast<short>(HIWORD(message.lParam)), r.client.y);
    }
    ReleaseCapture();
}

} // namespace
