// One-pixel lines in the rasteriser alone: the walk that LineTo makes after its call's own work.
#include "raster/line_raster.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace vuro::raster {
namespace {

// win32_scene's star: 256 lines from the middle of the client area, 190 pixels long.
void raster_line_star(benchmark::State& state) {
    surface s(640, 400);
    const single_box_target t(s.view(), s.view().bounds());
    std::vector<point> ends;
    for (int i = 0; i < 256; ++i) {
        const double a = 6.283185307179586 * i / 256;
        ends.push_back(
            {320 + static_cast<int>(190 * std::cos(a)), 200 - static_cast<int>(190 * std::sin(a))});
    }
    const paint colour = paint::solid(0xFFFF00);
    for (auto _ : state) {
        for (const point end : ends) draw_line(t, {320, 200}, end, colour);
        benchmark::DoNotOptimize(s.view().pixels);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(raster_line_star)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vuro::raster
