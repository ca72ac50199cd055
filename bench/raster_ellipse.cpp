// Ellipse outlines on the 640x400 client surface.
#include "raster/ellipse.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vuro::raster {
namespace {

constexpr box client{0, 0, 640, 400};

// Draws `boxes` once per iteration and counts the pixels lit.
template <std::size_t count> void draw_boxes(benchmark::State& state, const box (&boxes)[count]) {
    surface s(640, 400);
    std::int64_t lit = 0;
    for (const box b : boxes) lit += static_cast<std::int64_t>(ellipse_pixels(b, client).size());
    for (auto _ : state) {
        pixel colour = 0;
        for (const box b : boxes) draw_ellipse(s.view(), b, client, ++colour);
        benchmark::DoNotOptimize(s.view().pixels);
    }
    state.SetItemsProcessed(state.iterations() * lit);
    state.counters["pixels_per_iteration"] = static_cast<double>(lit);
}

// The fan of the drawing sample: centre (320-i, 200-i), radii (320+i, 200+i), i = 1..254.
struct fan_boxes {
    box boxes[254];
    fan_boxes() {
        for (int i = 1; i <= 254; ++i) boxes[i - 1] = {-2 * i, -2 * i, 641, 401};
    }
};

void raster_ellipse_fan(benchmark::State& state) {
    draw_boxes(state, fan_boxes().boxes);
}
BENCHMARK(raster_ellipse_fan);

// The limit for the fan: the same pixels in the same order, from a list made beforehand of each
// outline's runs, stored with nothing to find.
void raster_ellipse_fan_stores_only(benchmark::State& state) {
    struct run {
        std::ptrdiff_t offset; // of the first pixel from the surface's first
        std::ptrdiff_t length;
    };
    surface s(640, 400);
    std::vector<std::vector<run>> outlines;
    std::int64_t lit = 0;
    for (const box b : fan_boxes().boxes) {
        auto& runs = outlines.emplace_back();
        visit_ellipse_outline(b, client, [&](int y, int left, int right) {
            runs.push_back({s.view().row(y) + left - s.view().pixels, right - left});
            lit += right - left;
        });
    }
    for (auto _ : state) {
        pixel colour = 0;
        pixel* const pixels = s.view().pixels;
        for (const auto& runs : outlines) {
            ++colour;
            for (const run r : runs)
                for (pixel* p = pixels + r.offset; p != pixels + r.offset + r.length; ++p)
                    *p = colour;
        }
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * lit);
    state.counters["pixels_per_iteration"] = static_cast<double>(lit);
}
BENCHMARK(raster_ellipse_fan_stores_only);

void raster_ellipse_circle_61(benchmark::State& state) {
    const box circle[] = {{470, 270, 531, 331}};
    draw_boxes(state, circle);
}
BENCHMARK(raster_ellipse_circle_61);

// Radius 2^31-1: a circle whose box covers the surface without crossing it, and an ellipse
// whose flat top runs along row 0.
void raster_ellipse_radius_2_31_covering(benchmark::State& state) {
    const box circle[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
    draw_boxes(state, circle);
}
BENCHMARK(raster_ellipse_radius_2_31_covering);

void raster_ellipse_radius_2_31_flat_top(benchmark::State& state) {
    const box ellipse[] = {{INT_MIN, 0, INT_MAX, 401}};
    draw_boxes(state, ellipse);
}
BENCHMARK(raster_ellipse_radius_2_31_flat_top);

// Radius 2^30, its 45-degree point at the centre of the surface.
void raster_ellipse_radius_2_30_diagonal(benchmark::State& state) {
    const int r = 1 << 30;
    const int offset = static_cast<int>(std::lround(r / std::sqrt(2.0)));
    const int cx = 320 - offset, cy = 200 + offset;
    const box circle[] = {{cx - r, cy - r, cx + r + 1, cy + r + 1}};
    draw_boxes(state, circle);
}
BENCHMARK(raster_ellipse_radius_2_30_diagonal);

} // namespace
} // namespace vuro::raster
