// What writing the headless snapshot costs at exit: the drawing sample's screen (a white window
// with the fan of 254 ellipses on a grey desktop) encoded as a PNG file, and the same with more
// colours than a palette holds.
#include "display/png_file.h"
#include "raster/ellipse.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace vuro::display {
namespace {

raster::surface sample_screen() {
    raster::surface screen{1024, 768, 0x808080};
    const raster::box window{100, 100, 748, 527};
    raster::fill_rect(screen.view(), window, window, 0xffffff);
    for (int i = 1; i < 255; ++i) {
        const raster::box b{424 - i, 323 - i, 425 + i, 324 + i};
        raster::draw_ellipse(screen.view(), b, window, static_cast<raster::pixel>(i * 0x010203));
    }
    return screen;
}

// The same with a caption-like gradient across the window's top: more colours than a palette holds.
raster::surface gradient_screen() {
    raster::surface screen = sample_screen();
    for (int y = 100; y < 118; ++y)
        for (int x = 100; x < 748; ++x)
            screen.view().row(y)[x] = static_cast<raster::pixel>(x * 0x0103);
    return screen;
}

void write_snapshot(benchmark::State& state, raster::surface screen) {
    const std::string path = "/tmp/vuro_bench_snapshot_" + std::to_string(::getpid()) + ".png";
    for (auto _ : state) {
        if (auto failure = write_png(path, screen.view())) state.SkipWithError(failure->c_str());
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) {
        std::fseek(file, 0, SEEK_END);
        state.counters["bytes"] = static_cast<double>(std::ftell(file));
        std::fclose(file);
    }
    std::remove(path.c_str());
}
void snapshot_png(benchmark::State& state) {
    write_snapshot(state, sample_screen());
}
BENCHMARK(snapshot_png)->Unit(benchmark::kMillisecond);

void snapshot_png_many_colours(benchmark::State& state) {
    write_snapshot(state, gradient_screen());
}
BENCHMARK(snapshot_png_many_colours)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vuro::display
