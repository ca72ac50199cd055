// The window manager's costs: a resize with its whole message sequence and repaint, a message
// round trip through the queue, and the hit test of the frame.
#include "user/windows/frame_geometry.h"

#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdlib>

namespace {

// Two of the three benchmarks share the window that bench_window makes on first use; the third
// hands a shape straight to part_at and needs none. Messages dispatched to the window reach
// plain_procedure, which validates the whole client area on WM_PAINT, because an area left invalid
// would bring WM_PAINT again.
LRESULT CALLBACK plain_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        ValidateRect(window, nullptr);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND bench_window() {
    static HWND window = [] {
        // The final 0 keeps a value already in the environment, so a caller can choose another
        // display.
        setenv("VURO_DISPLAY", "headless", 0);
        WNDCLASSA wc{};
        wc.lpfnWndProc = plain_procedure;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "bench_user";
        RegisterClassA(&wc);
        HWND w = CreateWindowExA(0, "bench_user", "bench",
                                 WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 648, 427, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(w, SW_SHOWNORMAL);
        return w;
    }();
    return window;
}

void resize_with_repaint(benchmark::State& state) {
    HWND window = bench_window();
    int step = 0;
    for (auto _ : state) {
        // Alternates 0 and 40, so consecutive iterations ask for 600 x 400 and 640 x 440, never
        // the same size twice.
        int grow = (step++ & 1) * 40;
        SetWindowPos(window, nullptr, 0, 0, 600 + grow, 400 + grow, SWP_NOMOVE | SWP_NOZORDER);
        UpdateWindow(window);
    }
}
BENCHMARK(resize_with_repaint);

void post_get_dispatch(benchmark::State& state) {
    HWND window = bench_window();
    MSG message;
    for (auto _ : state) {
        PostMessageA(window, WM_USER, 1, 2);
        GetMessageA(&message, nullptr, 0, 0);
        DispatchMessageA(&message);
    }
}
BENCHMARK(post_get_dispatch);

void frame_hit_test(benchmark::State& state) {
    vuro::user::frame_shape shape{
        648, 427, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, {0, 100, 30}, {0, 100, 70}};
    int x = 0;
    for (auto _ : state) {
        // 7 and 648 share no factor, so x visits every column before repeating; x = 147 gives y =
        // 441 % 427 = 14.
        x = (x + 7) % 648;
        benchmark::DoNotOptimize(vuro::user::part_at(shape, {x, (x * 3) % 427}));
    }
}
BENCHMARK(frame_hit_test);

} // namespace
