// USER calls with arguments that a hostile or careless program passes: made-up timer procedures,
// extreme window rectangles, stale window handles.
#include "window_fixture.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

using namespace vuro::user::testing;

// Passes extreme or false arguments to USER calls within the test process and checks that each is
// limited, refused or ignored as Win32 would. The tests share the fixture's hook, a function that
// sees the messages of the window procedure first: it returns a result to answer a message itself,
// or nullopt to leave it to the usual handling. Several tests use it to play a careless program
// that writes extreme values into the structures a message points to. Where a call must fail, the
// last error is set to 0 beforehand, so that the code found afterwards comes from that call.
class hostile_calls : public window_test {};

// Global because a timer procedure is a plain function pointer and can't carry captured state.
// What earlier calls left in it stays, so it is cleared before each check.
std::vector<UINT_PTR> timer_procedure_calls;

void CALLBACK counting_timer_procedure(HWND, UINT, UINT_PTR id, DWORD) {
    timer_procedure_calls.push_back(id);
}

TEST_F(hostile_calls, dispatch_calls_only_the_procedure_that_set_timer_registered) {
    HWND window = create();
    std::vector<std::pair<WPARAM, LPARAM>> procedure_saw;
    // Notes the timer messages that reach the window procedure and returns nullopt, so that the
    // window still treats each message as usual.
    hook = [&](HWND, UINT message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_TIMER) procedure_saw.emplace_back(wparam, lparam);
        return std::nullopt;
    };
    timer_procedure_calls.clear();
    ASSERT_EQ(SetTimer(window, 5, 10, counting_timer_procedure), 5u);
    const auto registered = reinterpret_cast<LPARAM>(counting_timer_procedure);
    // A procedure in lParam is called only when window, id and address all match a timer that was
    // set. The rows change one or more of these in turn, and neither procedure may then see the
    // message. With lParam 0 there is no address to check, and the message goes to the window
    // procedure even though no timer 6 exists.
    struct row {
        const char* what;
        HWND window;
        WPARAM id;
        LPARAM lparam;
        std::vector<UINT_PTR> procedure_calls;
        std::vector<std::pair<WPARAM, LPARAM>> window_procedure_calls;
    } rows[] = {
        {"the registered procedure", window, 5, registered, {5}, {}},
        {"a forged address", window, 5, 0x41414141, {}, {}},
        {"a forged address, no timer", window, 6, 0x41414141, {}, {}},
        {"the procedure under another id", window, 6, registered, {}, {}},
        {"the procedure for no window", nullptr, 5, registered, {}, {}},
        {"no procedure: the window's", window, 6, 0, {}, {{6, 0}}},
    };
    for (const auto& r : rows) {
        timer_procedure_calls.clear();
        procedure_saw.clear();
        const MSG message{r.window, WM_TIMER, r.id, r.lparam, 0, {}};
        // Reaching this line's result is part of the check: a jump to the made-up address would
        // most likely end the whole test program.
        EXPECT_EQ(DispatchMessageA(&message), 0) << r.what;
        EXPECT_EQ(timer_procedure_calls, r.procedure_calls) << r.what;
        EXPECT_EQ(procedure_saw, r.window_procedure_calls) << r.what;
    }
    // Posted and taken from the queue the same way.
    timer_procedure_calls.clear();
    PostMessageA(window, WM_TIMER, 5, 0x41414141);
    MSG message;
    // The real 10 ms timer may be due by now, but posted messages are taken before timer messages
    // are generated. The one taken is therefore the posted one, as its lParam shows.
    ASSERT_TRUE(PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(message.lParam, 0x41414141);
    DispatchMessageA(&message);
    EXPECT_TRUE(timer_procedure_calls.empty());
    KillTimer(window, 5);
    // The same message that called the procedure in the first row. Once the timer is killed its
    // address no longer counts as registered, so a message left over from before the kill has no
    // effect.
    const MSG after_kill{window, WM_TIMER, 5, registered, 0, {}};
    DispatchMessageA(&after_kill);
    EXPECT_TRUE(timer_procedure_calls.empty());
    DestroyWindow(window);
}

TEST_F(hostile_calls, a_destroyed_window_handle_never_names_a_later_window) {
    HWND first = create();
    ASSERT_NE(first, nullptr);
    DestroyWindow(first);
    // Well past the 4,096 windows after which a slot's generations once came round again.
    for (int i = 0; i < 10000; ++i) {
        HWND next = create();
        ASSERT_NE(next, nullptr) << i;
        // Each window is destroyed before the next is created, so a freed slot is there to be used
        // again each time. The handle must still differ from the first one, or an old copy of it
        // would suddenly name a stranger's window.
        ASSERT_NE(next, first) << i;
        ASSERT_FALSE(IsWindow(first)) << i;
        DestroyWindow(next);
    }
    // Nor is a window handle ever a GDI object's, or the reverse.
    HWND window = create();
    // GetObjectType returns 0 for a handle that is not a GDI object.
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(window)), 0u);
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(GetStockObject(BLACK_PEN))));
    DestroyWindow(window);
}

TEST_F(hostile_calls, when_no_window_handle_is_left_creation_fails_until_one_is_freed) {
    // A popup of 0 x 0 has next to no pixels to keep. That matters because a window that is too
    // large fails with the same error code, and here the handles have to be what runs out.
    auto popup = [] {
        return CreateWindowExA(0, "test", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    };
    std::vector<HWND> live;
    SetLastError(0);
    // Ends at the first failed creation, so the vector holds each window that was made, in order.
    for (HWND w; (w = popup()) != nullptr;) live.push_back(w);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // Every slot of the handle's index field is taken, and every live handle still works.
    EXPECT_GE(live.size(), 65535u);
    EXPECT_TRUE(IsWindow(live.front()));
    EXPECT_TRUE(IsWindow(live.back()));
    // Taken from the middle, so that the one free slot is neither the first nor the last handed
    // out.
    HWND freed = live[live.size() / 2];
    ASSERT_TRUE(DestroyWindow(freed));
    HWND again = popup();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, freed) << "the freed slot comes back under a new generation";
    EXPECT_FALSE(IsWindow(freed));
    // The vector still contains the freed handle, whose slot now belongs to the newer window.
    // Being stale, it must not destroy that one, which is destroyed by its own handle below.
    for (HWND w : live) DestroyWindow(w);
    DestroyWindow(again);
}

// One call of SetWindowPos, with its arguments in order and the outcome it must have. A null
// procedure leaves the window procedure with its default behaviour.
struct placement_row {
    const char* what;
    int x, y, cx, cy;
    UINT flags;
    message_hook procedure; // what the window procedure does besides the default
    BOOL result;
    RECT expected; // the outer rectangle afterwards
};

TEST_F(hostile_calls, extreme_window_rectangles_are_held_to_win32_limits) {
    HWND window = create();
    // SWP_NOSENDCHANGING leaves out WM_WINDOWPOSCHANGING and with it the tracking limits, so the
    // unsent rows meet only the fixed limits: positions from -32768 to 32767 and sizes from 0 to
    // 32767.
    constexpr UINT unsent = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING;
    constexpr UINT plain = SWP_NOZORDER | SWP_NOACTIVATE;
    const RECT start{10, 20, 310, 220};
    // Builds a hook that applies a change to the structure behind lParam of one message and
    // answers it with 0 in place of the default. Both arguments are captured by value, since the
    // hook is used after this call has returned.
    const auto on = [](UINT message, std::function<void(LPARAM)> change) -> message_hook {
        return [=](HWND, UINT m, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
            if (m != message) return std::nullopt;
            change(lparam);
            return 0;
        };
    };
    // Position and size are limited separately, so an edge may lie beyond 32767: x 32767 and width
    // 32767 give a right edge of 65534. A width of 32767 passes with a height of 100, but 32767 x
    // 32767 is over a thousand million pixels; that call fails and the window stays at start.
    const placement_row rows[] = {
        // The tracking maximum is the screen (1024 x 768) plus the frame on each side.
        {"plain, huge", 0, 0, 100000, 100000, plain, nullptr, TRUE, {0, 0, 1036, 780}},
        {"unsent, widest", 0, 0, INT_MAX - 1, 100, unsent, nullptr, TRUE, {0, 0, 32767, 100}},
        {"unsent, far away",
         INT_MIN,
         INT_MAX,
         200,
         100,
         unsent,
         nullptr,
         TRUE,
         {-32768, 32767, -32568, 32867}},
        {"unsent, negative sizes", 5, 6, INT_MIN, -1, unsent, nullptr, TRUE, {5, 6, 5, 6}},
        {"unsent, more pixels than a window may have", 0, 0, 32767, 32767, unsent, nullptr, FALSE,
         start},
        {"the procedure asks for the extremes",
         0,
         0,
         300,
         200,
         plain,
         on(WM_WINDOWPOSCHANGING,
            [](LPARAM l) {
                // Keeps the window, the order and the flags and replaces x, y, cx and cy. As the
                // hook answers the message, the default tracking limits do not apply, and the
                // width ends at 32767 and not at 1036.
                auto* pos = reinterpret_cast<WINDOWPOS*>(l);
                *pos = {pos->hwnd, pos->hwndInsertAfter, INT_MAX, INT_MIN, INT_MAX, 10, pos->flags};
            }),
         TRUE,
         {32767, -32768, 65534, -32758}},
        {"the procedure lifts every tracking limit",
         0,
         0,
         100000,
         50,
         plain,
         on(WM_GETMINMAXINFO,
            [](LPARAM l) {
                auto* info = reinterpret_cast<MINMAXINFO*>(l);
                info->ptMaxTrackSize = {INT_MAX, INT_MAX};
                info->ptMinTrackSize = {INT_MIN, INT_MIN};
            }),
         TRUE,
         {0, 0, 32767, 50}},
    };
    for (const auto& r : rows) {
        // The hook of the row before must be gone before the window is put back, or it would alter
        // the start rectangle too.
        hook = nullptr;
        ASSERT_TRUE(SetWindowPos(window, nullptr, start.left, start.top, start.right - start.left,
                                 start.bottom - start.top, unsent));
        hook = r.procedure;
        SetLastError(0);
        EXPECT_EQ(SetWindowPos(window, nullptr, r.x, r.y, r.cx, r.cy, r.flags), r.result) << r.what;
        if (!r.result) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY)) << r.what;
        }
        RECT outer{};
        GetWindowRect(window, &outer);
        EXPECT_EQ(outer.left, r.expected.left) << r.what;
        EXPECT_EQ(outer.top, r.expected.top) << r.what;
        EXPECT_EQ(outer.right, r.expected.right) << r.what;
        EXPECT_EQ(outer.bottom, r.expected.bottom) << r.what;
    }
    DestroyWindow(window);
}

TEST_F(hostile_calls, a_client_rectangle_from_the_procedure_stays_inside_the_window) {
    HWND window = create();
    hook = [](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message != WM_NCCALCSIZE) return std::nullopt;
        // lParam points to a rectangle for either value of wParam, because NCCALCSIZE_PARAMS
        // begins with its array of rectangles. Index 0 is the proposed window on entry and the
        // client area on return.
        reinterpret_cast<RECT*>(lparam)[0] = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        return 0;
    };
    // SWP_FRAMECHANGED has WM_NCCALCSIZE sent even if the size does not change, so the hook is
    // sure to run.
    SetWindowPos(window, nullptr, 10, 20, 300, 200, SWP_NOZORDER | SWP_FRAMECHANGED);
    // Showing and updating the window makes it paint with the client area the hook asked for,
    // before the size is read.
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0,0, so right and bottom are its size. The request is cut to
    // the full 300 x 200 of the window.
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    DestroyWindow(window);
}

TEST_F(hostile_calls, creation_holds_the_rectangle_and_refuses_a_window_too_large_to_keep) {
    // The two styles differ at the same extremes. The popup of 32767 x 32767 is refused, while the
    // overlapped window is first cut to the tracking maximum of 1036 x 780 and so can be made.
    // CW_USEDEFAULT has the same bits as INT_MIN, hence INT_MIN + 1 in the first row. The last row
    // ends at 768 x 780: three quarters of the screen's width, and its height plus 12 of frame.
    const struct {
        int x, y, cx, cy;
        DWORD style;
        bool created;
        RECT expected;
    } rows[] = {
        {INT_MAX, INT_MIN + 1, INT_MAX, 10, WS_POPUP, true, {32767, -32768, 65534, -32758}},
        {0, 0, -5, INT_MIN, WS_POPUP, true, {0, 0, 0, 0}},
        {0, 0, 32767, 32767, WS_POPUP, false, {}},
        {0, 0, INT_MAX, INT_MAX, WS_OVERLAPPEDWINDOW, true, {0, 0, 1036, 780}},
        {0, INT_MIN, CW_USEDEFAULT, 0, WS_OVERLAPPEDWINDOW, true, {0, -32768, 768, -31988}},
    };
    for (const auto& r : rows) {
        SetLastError(0);
        HWND window = CreateWindowExA(0, "test", "", r.style, r.x, r.y, r.cx, r.cy, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!r.created) {
            EXPECT_EQ(window, nullptr) << r.cx;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
            // There is no window to measure or destroy after a refused creation.
            continue;
        }
        ASSERT_NE(window, nullptr) << r.cx;
        RECT outer{};
        GetWindowRect(window, &outer);
        EXPECT_EQ(outer.left, r.expected.left) << r.cx;
        EXPECT_EQ(outer.top, r.expected.top) << r.cx;
        EXPECT_EQ(outer.right, r.expected.right) << r.cx;
        EXPECT_EQ(outer.bottom, r.expected.bottom) << r.cx;
        DestroyWindow(window);
    }
}

TEST_F(hostile_calls, a_maximize_too_large_to_keep_leaves_the_window_as_it_was) {
    HWND window = create_shown_drawing_window();
    RECT before{};
    GetWindowRect(window, &before);
    hook = [](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
        if (message != WM_GETMINMAXINFO) return std::nullopt;
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        // Both fields are raised, since the tracking maximum also caps the maximized size; one
        // alone would not ask for a window too large to keep.
        info->ptMaxSize = info->ptMaxTrackSize = {INT_MAX, INT_MAX};
        return 0;
    };
    ShowWindow(window, SW_MAXIMIZE);
    // The failed maximize must leave neither the maximized state nor a changed rectangle behind.
    EXPECT_FALSE(IsZoomed(window));
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    DestroyWindow(window);
}

TEST_F(hostile_calls, extreme_coordinates_in_every_call_that_takes_them) {
    // Run under the sanitizers, this finds arithmetic that leaves int; in any build it must
    // neither crash nor hang, and the window keeps a sane rectangle.
    HWND window = create_shown_drawing_window();
    // The ends of int, the values just outside the signed 16-bit range, and -1 and 0. Each is
    // paired with each, itself included.
    const int extremes[] = {INT_MIN, INT_MIN + 1, -32769, -1, 0, 32768, INT_MAX - 1, INT_MAX};
    for (int a : extremes)
        for (int b : extremes) {
            // The width is b - a and the height a - b, so one of them is zero or negative for each
            // pair. With INT_MIN and INT_MAX the plain difference does not fit in an int.
            RECT r{a, b, b, a};
            InvalidateRect(window, &r, TRUE);
            ValidateRect(window, &r);
            ScrollWindow(window, a, b, nullptr, nullptr);
            ScrollWindow(window, b, a, &r, &r);
            POINT p{a, b};
            ClientToScreen(window, &p);
            ScreenToClient(window, &p);
            RECT adjusted{a, b, b, a};
            AdjustWindowRect(&adjusted, library_style, FALSE);
            SendMessageA(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
            // MAKELPARAM keeps the low 16 bits of each value, so 32768 arrives as 0x8000, which
            // reads as -32768 when taken as signed.
            SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(a, b));
            SetScrollRange(window, SB_VERT, a, b, TRUE);
            SetScrollPos(window, SB_VERT, a, TRUE);
            // One call without and one with WM_WINDOWPOSCHANGING, so that both the fixed limits
            // and the tracking limits meet the pair.
            SetWindowPos(window, nullptr, a, b, a, b, SWP_NOZORDER | SWP_NOSENDCHANGING);
            SetWindowPos(window, nullptr, b, a, b, a, SWP_NOZORDER);
            UpdateWindow(window);
            RECT outer{};
            GetWindowRect(window, &outer);
            // Asserted within the loop, so that the test stops at the first pair that leaves the
            // window out of range.
            ASSERT_GE(outer.left, -32768);
            ASSERT_LE(outer.left, 32767);
            ASSERT_GE(outer.right - outer.left, 0);
            ASSERT_LE(outer.right - outer.left, 32767);
        }
    for (int a : extremes) {
        hook = [a](HWND, UINT message, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
            if (message != WM_GETMINMAXINFO) return std::nullopt;
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            // One value for maximized size, position and tracking limit, so the window is taken
            // through maximize, minimize and restore with each extreme, negative ones included.
            // Nothing is compared afterwards; getting through is the check.
            info->ptMaxSize = info->ptMaxPosition = info->ptMaxTrackSize = {a, a};
            return 0;
        };
        ShowWindow(window, SW_MAXIMIZE);
        ShowWindow(window, SW_MINIMIZE);
        ShowWindow(window, SW_RESTORE);
        UpdateWindow(window);
    }
    DestroyWindow(window);
}

// As Microsoft documents PostMessage (a queue's limit of 10,000, then ERROR_NOT_ENOUGH_QUOTA);
// Wine 8 posts without a limit (20,000 taken in a probe).
TEST_F(hostile_calls, a_queue_takes_ten_thousand_posted_messages_and_refuses_the_next) {
    HWND window = create();
    // wParam numbers the messages from 0 to 9,999, so that the order can be checked when they are
    // taken out.
    for (int i = 0; i < 10'000; ++i) ASSERT_TRUE(PostMessageA(window, WM_USER, i, 0)) << i;
    // Full for a window and for the thread alike, and for the character TranslateMessage posts.
    for (HWND to : {window, HWND(nullptr)}) {
        SetLastError(0);
        EXPECT_FALSE(PostMessageA(to, WM_USER, 10'000, 0));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_QUOTA));
    }
    // TranslateMessage would post a WM_CHAR for this key. The queue is full, so the character is
    // dropped, and the loop below checks that none turns up.
    const MSG key{window, WM_KEYDOWN, 'A', 0, 0, {}};
    TranslateMessage(&key);
    // One taken makes room for one more, which comes after the first ten thousand.
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, window, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0u);
    // One message was taken, so there is room for exactly one: 10,001 goes in and 10,002 is
    // refused.
    EXPECT_TRUE(PostMessageA(window, WM_USER, 10'001, 0));
    EXPECT_FALSE(PostMessageA(window, WM_USER, 10'002, 0));
    WPARAM expected = 1;
    while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
        EXPECT_NE(message.message, UINT(WM_CHAR));
        // The window may have other messages waiting; they are passed over and not counted.
        if (message.message != WM_USER) continue;
        // The 10,000 refused above leaves a gap in the numbers: 1 to 9,999 come out in order and
        // then 10,001.
        EXPECT_EQ(message.wParam, expected == 10'000 ? 10'001 : expected);
        ++expected;
    }
    // It started at 1 and went up once for each of the 10,000 messages left, so it shows that none
    // was lost.
    EXPECT_EQ(expected, 10'001u);
}

} // namespace
