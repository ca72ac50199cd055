// The sample's figures and fills through the library and GDI on memory DCs.
#include "vuro.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

// A memory DC with a black colour bitmap, set as the library's draw_dc.
class drawing {
  public:
    drawing(int width, int height)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)),
          old_(SelectObject(dc_, bitmap_)), width_(width), height_(height) {
        library_state.draw_dc = dc_;
    }
    ~drawing() {
        library_state.draw_dc = nullptr;
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    drawing(const drawing&) = delete;
    drawing& operator=(const drawing&) = delete;

    [[nodiscard]] HDC dc() const { return dc_; }
    void clear() const { BitBlt(dc_, 0, 0, width_, height_, nullptr, 0, 0, BLACKNESS); }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    int width_, height_;
};

void fan() {
    for (int i = 1; i < 255; ++i) ellipse(320 - i, 200 - i, 320 + i, 200 + i, i % 7 + 1);
}

void sample_fan(benchmark::State& state) {
    drawing d(640, 400);
    for (auto _ : state) fan();
    state.SetItemsProcessed(state.iterations() * 254);
    state.SetLabel("items: ellipses");
}
BENCHMARK(sample_fan)->Unit(benchmark::kMicrosecond);

void white_circle_and_fill(benchmark::State& state) {
    drawing d(640, 400);
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        circle(500, 300, 30, 7);
        paint(500, 300, 6, 7);
    }
    state.SetItemsProcessed(state.iterations() * 2741); // pixels inside the outline
    state.SetLabel("items: pixels filled");
}
BENCHMARK(white_circle_and_fill)->Unit(benchmark::kMicrosecond);

// Fills the whole surface, alternating the fill colour so every pass fills every pixel.
void full_fill(benchmark::State& state) {
    drawing d(640, 400);
    int colour = 6;
    for (auto _ : state) {
        paint(320, 200, colour, 7);
        colour = colour == 6 ? 5 : 6;
    }
    state.SetItemsProcessed(state.iterations() * 640 * 400);
    state.SetLabel("items: pixels filled");
}
BENCHMARK(full_fill)->Unit(benchmark::kMicrosecond);

// Walls on every other row, open at alternate ends: one path through half the pixels.
void serpentine_fill(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    drawing d(size, size);
    HBRUSH wall = CreateSolidBrush(palette_color(7));
    for (int y = 1; y < size; y += 2) {
        const RECT r = (y / 2) % 2 == 0 ? RECT{0, y, size - 1, y + 1} : RECT{1, y, size, y + 1};
        FillRect(d.dc(), &r, wall);
    }
    DeleteObject(wall);
    int colour = 6;
    for (auto _ : state) {
        paint(0, 0, colour, 7);
        colour = colour == 6 ? 5 : 6;
    }
    state.SetItemsProcessed(state.iterations() * (std::int64_t{size} * size / 2 + size / 2));
    state.SetLabel("items: pixels filled");
}
BENCHMARK(serpentine_fill)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// Radius 2^31 - 1 on both axes: the outline passes nowhere near the surface.
void ellipse_of_the_whole_int_range(benchmark::State& state) {
    drawing d(640, 400);
    SelectObject(d.dc(), GetStockObject(NULL_BRUSH));
    for (auto _ : state) Ellipse(d.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
}
BENCHMARK(ellipse_of_the_whole_int_range);

// Horizontal radius 2^31 - 1: the top and bottom of the outline cross the whole surface. With a
// brush, every visible row between them is filled as well.
void flat_ellipse_across_the_surface(benchmark::State& state) {
    drawing d(640, 400);
    const bool brush = state.range(0) != 0;
    SelectObject(d.dc(), GetStockObject(brush ? GRAY_BRUSH : NULL_BRUSH));
    SelectObject(d.dc(), GetStockObject(WHITE_PEN));
    for (auto _ : state) Ellipse(d.dc(), INT_MIN, 100, INT_MAX, 300);
    SelectObject(d.dc(), GetStockObject(BLACK_PEN));
    SelectObject(d.dc(), GetStockObject(WHITE_BRUSH));
    state.SetLabel(brush ? "with a brush" : "outline");
}
BENCHMARK(flat_ellipse_across_the_surface)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
