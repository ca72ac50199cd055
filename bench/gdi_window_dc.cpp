// Drawing calls on a window's DC, where every call asks the window what it may touch: the fan of
// the drawing sample, single pixels set and read, and the whole client area filled and copied.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdlib>

namespace {

// A shown 640 x 400 client area on the headless screen, and a DC on it.
class window_drawing {
  public:
    window_drawing() {
        setenv("VURO_DISPLAY", "headless", 0);
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "bench_window_dc";
        RegisterClassA(&wc);
        RECT outer{0, 0, 640, 400};
        AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
        window_ = CreateWindowExA(0, "bench_window_dc", "bench", WS_OVERLAPPEDWINDOW, 0, 0,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                  nullptr, nullptr, nullptr);
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        dc_ = GetDC(window_);
    }
    ~window_drawing() {
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
        UnregisterClassA("bench_window_dc", nullptr);
    }
    window_drawing(const window_drawing&) = delete;
    window_drawing& operator=(const window_drawing&) = delete;

    [[nodiscard]] HDC dc() const { return dc_; }

  private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};

void window_fan(benchmark::State& state) {
    window_drawing w;
    SelectObject(w.dc(), GetStockObject(NULL_BRUSH));
    for (auto _ : state)
        for (int i = 1; i < 255; ++i) Ellipse(w.dc(), 320 - i, 200 - i, 321 + i, 201 + i);
    state.SetItemsProcessed(state.iterations() * 254);
}
BENCHMARK(window_fan)->Unit(benchmark::kMicrosecond);

void window_set_pixel(benchmark::State& state) {
    window_drawing w;
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SetPixel(w.dc(), x, 200, RGB(x, 0, 0)));
        x = (x + 1) % 640;
    }
}
BENCHMARK(window_set_pixel);

void window_get_pixel(benchmark::State& state) {
    window_drawing w;
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetPixel(w.dc(), x, 200));
        x = (x + 1) % 640;
    }
}
BENCHMARK(window_get_pixel);

// The whole client area painted with the DC's brush, and copied from a memory DC.
void window_patblt_640x400(benchmark::State& state) {
    window_drawing w;
    for (auto _ : state) PatBlt(w.dc(), 0, 0, 640, 400, PATCOPY);
    state.SetItemsProcessed(state.iterations() * 640 * 400);
}
BENCHMARK(window_patblt_640x400)->Unit(benchmark::kMicrosecond);

// A copy from a memory DC of the given size: 640 x 400 is the whole client area, 1 x 1 the
// fixed part of a call.
void window_bitblt(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    window_drawing w;
    HDC memory = CreateCompatibleDC(w.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(w.dc(), 640, 400);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (auto _ : state) BitBlt(w.dc(), 0, 0, width, height, memory, 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations() * width * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
BENCHMARK(window_bitblt)->Args({640, 400})->Args({1, 1})->Unit(benchmark::kMicrosecond);

} // namespace
