// Rectangle fills on the 640x400 client surface, as PatBlt and FillRect make them.
#include "raster/surface.h"

#include <benchmark/benchmark.h>

namespace vuro::raster {
namespace {

void raster_fill_rect_640x400(benchmark::State& state) {
    surface s(640, 400);
    pixel colour = 0;
    for (auto _ : state) {
        fill_rect(s.view(), s.view().bounds(), s.view().bounds(), ++colour);
        benchmark::DoNotOptimize(s.view().pixels);
    }
    state.SetItemsProcessed(state.iterations() * 640 * 400);
}
BENCHMARK(raster_fill_rect_640x400);

} // namespace
} // namespace vuro::raster
