// USER calls with arguments that a hostile or careless program passes: made-up timer procedures,
// extreme window rectangles, stale window handles.
#include "window_fixture.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

using namespace vuro::user::testing;

class hostile_calls : public window_test {};

std::vector<UINT_PTR> timer_procedure_calls;

void CALLBACK counting_timer_procedure(HWND, UINT, UINT_PTR id, DWORD) {
    timer_procedure_calls.push_back(id);
}

TEST_F(hostile_calls, dispatch_calls_only_the_procedure_that_set_timer_registered) {
    HWND window = create();
    std::vector<std::pair<WPARAM, LPARAM>> procedure_saw;
    hook = [&](HWND, UINT message, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
        if (message == WM_TIMER) procedure_saw.emplace_back(wparam, lparam);
        return std::nullopt;
    };
    timer_procedure_calls.clear();
    ASSERT_EQ(SetTimer(window, 5, 10, counting_timer_procedure), 5u);
    const auto registered = reinterpret_cast<LPARAM>(counting_timer_procedure);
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
        EXPECT_EQ(DispatchMessageA(&message), 0) << r.what;
        EXPECT_EQ(timer_procedure_calls, r.procedure_calls) << r.what;
        EXPECT_EQ(procedure_saw, r.window_procedure_calls) << r.what;
    }
    // Posted and taken from the queue the same way.
    timer_procedure_calls.clear();
    PostMessageA(window, WM_TIMER, 5, 0x41414141);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(message.lParam, 0x41414141);
    DispatchMessageA(&message);
    EXPECT_TRUE(timer_procedure_calls.empty());
    KillTimer(window, 5);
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
        ASSERT_NE(next, first) << i;
        ASSERT_FALSE(IsWindow(first)) << i;
        DestroyWindow(next);
    }
    // Nor is a window handle ever a GDI object's, or the reverse.
    HWND window = create();
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(window)), 0u);
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(GetStockObject(BLACK_PEN))));
    DestroyWindow(window);
}

} // namespace
