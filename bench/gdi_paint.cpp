// Brushes and mix modes on a 640 x 400 memory DC, each beside its pixel-store limit: a plain
// loop that writes exactly the same pixels with the same values.
#include "raster/surface.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int width = 640, height = 400;

class memory_dc {
  public:
    memory_dc()
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)),
          old_(SelectObject(dc_, bitmap_)) {}
    ~memory_dc() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    memory_dc(const memory_dc&) = delete;
    memory_dc& operator=(const memory_dc&) = delete;
    [[nodiscard]] HDC dc() const { return dc_; }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

void hatched_fill_rect(benchmark::State& state) {
    memory_dc d;
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, 0x00FFFF);
    const RECT all{0, 0, width, height};
    for (auto _ : state) FillRect(d.dc(), &all, hatch);
    DeleteObject(hatch);
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(hatched_fill_rect)->Unit(benchmark::kMicrosecond);

// The same pixels copied row by row from the eight rows of the tile, made whole beforehand.
void hatched_fill_rect_stores_only(benchmark::State& state) {
    std::vector<vuro::raster::pixel> pixels(width * height), rows(8 * width);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < width; ++x)
            rows[y * width + x] = ((x & 7) == y || (x & 7) == 7 - y) ? 0xFFFF00 : 0xFFFFFF;
    for (auto _ : state) {
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[y * width], &rows[(y & 7) * width],
                        width * sizeof(vuro::raster::pixel));
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(hatched_fill_rect_stores_only)->Unit(benchmark::kMicrosecond);

constexpr int band_rectangles = 100;

// A selection dragged from (20, 20), each step a one-pixel xor frame.
void xor_rubber_band(benchmark::State& state) {
    memory_dc d;
    HPEN pen = CreatePen(PS_SOLID, 0, 0xFFFFFF);
    SelectObject(d.dc(), pen);
    SelectObject(d.dc(), GetStockObject(NULL_BRUSH));
    SetROP2(d.dc(), R2_XORPEN);
    for (auto _ : state)
        for (int i = 0; i < band_rectangles; ++i) Rectangle(d.dc(), 20, 20, 30 + i * 6, 24 + i * 3);
    SelectObject(d.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}
BENCHMARK(xor_rubber_band)->Unit(benchmark::kMicrosecond);

// The same frames' pixels inverted in place, side by side.
void xor_rubber_band_stores_only(benchmark::State& state) {
    std::vector<vuro::raster::pixel> pixels(width * height);
    for (auto _ : state) {
        for (int i = 0; i < band_rectangles; ++i) {
            const int right = 30 + i * 6, bottom = 24 + i * 3;
            vuro::raster::pixel* top = &pixels[20 * width];
            vuro::raster::pixel* last = &pixels[(bottom - 1) * width];
            for (int x = 20; x < right; ++x) top[x] ^= 0xFFFFFF, last[x] ^= 0xFFFFFF;
            for (int y = 21; y < bottom - 1; ++y) {
                pixels[y * width + 20] ^= 0xFFFFFF;
                pixels[y * width + right - 1] ^= 0xFFFFFF;
            }
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(xor_rubber_band_stores_only)->Unit(benchmark::kMicrosecond);

} // namespace
