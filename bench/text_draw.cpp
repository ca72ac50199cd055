// The cost of the library's text call at the engine level: a font realised for the request
// (as CreateFontA + SelectObject would) and the sample text drawn at cell 150, width 21, into
// a 640 x 400 surface, once per iteration, with and without the layer's caches.
#include "text/font_set.h"
#include "text/text_draw.h"
#include "text/text_glyphs.h"
#include "testing/font_testing.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <fstream>
#include <string>

namespace {

using namespace vuro;

// "Windowsプログラム見本" in Shift-JIS.
constexpr char sample[] = "\x57\x69\x6E\x64\x6F\x77\x73\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"
                          "\x8C\xA9\x96\x7B";
constexpr raster::box everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

void draw_sample(text::font_set& fonts, raster::surface& target) {
    const auto f = fonts.find(text::mincho_request(150, 21));
    if (!f) return;
    text::text_style style;
    style.opaque = false;
    style.text_colour = 0xC0C0C0;
    auto drawn = text::draw_text(target.view(), {&everywhere, 1}, *f, 70, 100, sample,
                                 sizeof sample - 1, style);
    benchmark::DoNotOptimize(drawn);
}

// Every cache warm: what each call of the library costs after the first.
void text_sample_cached(benchmark::State& state) {
    raster::surface target(640, 400);
    for (auto _ : state) draw_sample(text::fonts(), target);
}
BENCHMARK(text_sample_cached);

// Glyphs rendered by FreeType on every call; the font itself still realised once.
void text_sample_without_glyph_cache(benchmark::State& state) {
    raster::surface target(640, 400);
    for (auto _ : state) {
        text::glyph_cache().clear();
        draw_sample(text::fonts(), target);
    }
}
BENCHMARK(text_sample_without_glyph_cache);

// Nothing kept: the face matched with fontconfig, opened and sized, and every glyph rendered,
// on every call.
void text_sample_without_caches(benchmark::State& state) {
    raster::surface target(640, 400);
    for (auto _ : state) {
        text::glyph_cache().clear();
        text::font_set fresh(FcConfigReference(nullptr));
        draw_sample(fresh, target);
    }
}
BENCHMARK(text_sample_without_caches)->Unit(benchmark::kMillisecond);

long resident_kilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// A program that writes at ever new sizes: what the kept fonts cost in memory, in kB of
// resident memory gained over 50,000 distinct sizes.
void text_at_distinct_sizes(benchmark::State& state) {
    for (auto _ : state) {
        const long before = resident_kilobytes();
        int realised = 0;
        for (int height = 8; height < 8 + 50'000; ++height)
            realised += text::fonts().find(text::mincho_request(height, 0)) != nullptr;
        state.counters["rss_growth_kB"] = static_cast<double>(resident_kilobytes() - before);
        state.counters["fonts_realised"] = realised;
    }
}
BENCHMARK(text_at_distinct_sizes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
