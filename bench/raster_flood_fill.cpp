// Flood fills: a small disc, the whole client surface and a worst-case maze.
#include "raster/ellipse.h"
#include "raster/flood_fill.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace vuro::raster {
namespace {

constexpr pixel white = 0x00FFFFFF;

// Fills from seed with alternating colours, so every iteration repaints the same area.
void fill_repeatedly(benchmark::State& state, surface& s, point seed) {
    const pixel colours[] = {0x00FFFF00, 0x000000FF};
    flood_fill(s.view(), s.view().bounds(), seed, flood_kind::border, white, colours[1]);
    const auto area = std::count(s.pixels().begin(), s.pixels().end(), colours[1]);
    int turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flood_fill(s.view(), s.view().bounds(), seed, flood_kind::border,
                                            white, colours[turn]));
        turn ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * area);
}

// The sample's white circle and the fill from its centre, drawn together.
void raster_circle_and_fill(benchmark::State& state) {
    surface s(640, 400);
    const box circle{470, 270, 531, 331};
    const auto outline = static_cast<std::int64_t>(ellipse_pixels(circle, circle).size());
    pixel colour = 1;
    for (auto _ : state) {
        draw_ellipse(s.view(), circle, s.view().bounds(), white);
        flood_fill(s.view(), s.view().bounds(), {500, 300}, flood_kind::border, white, ++colour);
    }
    const auto filled = std::count(s.pixels().begin(), s.pixels().end(), colour);
    state.SetItemsProcessed(state.iterations() * (outline + filled));
}
BENCHMARK(raster_circle_and_fill);

void raster_fill_640x400(benchmark::State& state) {
    surface s(640, 400);
    fill_repeatedly(state, s, {320, 200});
}
BENCHMARK(raster_fill_640x400);

// A 16 x 16 square walled in at the middle of a 4096 x 4096 surface: a small fill in a large
// area, whose cost should follow the 256 pixels filled, not the size of the surface.
void raster_fill_small_in_4096(benchmark::State& state) {
    constexpr int size = 4096, middle = size / 2;
    surface s(size, size);
    fill_rect(s.view(), {middle - 9, middle - 9, middle + 9, middle + 9}, s.view().bounds(), white);
    fill_rect(s.view(), {middle - 8, middle - 8, middle + 8, middle + 8}, s.view().bounds(), 0);
    fill_repeatedly(state, s, {middle, middle});
}
BENCHMARK(raster_fill_small_in_4096);

// One-pixel vertical corridors joined alternately at the bottom and the top.
void raster_fill_serpentine_4096(benchmark::State& state) {
    constexpr int size = 4096;
    surface s(size, size);
    for (int x = 1; x < size; x += 2) {
        const int gap = (x / 2) % 2 == 0 ? size - 1 : 0;
        fill_rect(s.view(), {x, 0, x + 1, size}, s.view().bounds(), white);
        set_pixel(s.view(), x, gap, 0);
    }
    fill_repeatedly(state, s, {0, 0});
}
BENCHMARK(raster_fill_serpentine_4096)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vuro::raster
