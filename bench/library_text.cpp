// The library's draw_text with the drawing sample's arguments (the sample line at (70, 100),
// scales 3 and 10: a font 150 high, 21 wide, created and deleted on every call) on a 640 x 400
// memory DC: the first call of a fresh process, calls with every cache warm, and calls whose
// glyphs are rendered again each time. Glyph rates count the 14 characters of the line.
#include "text/text_glyphs.h"
#include "vuro.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// "Windowsプログラム見本" in Shift-JIS.
constexpr char sample[] = "\x57\x69\x6E\x64\x6F\x77\x73\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"
                          "\x8C\xA9\x96\x7B";
constexpr int sample_glyphs = 14;
constexpr const char* first_call_variable = "VURO_BENCH_FIRST_TEXT_CALL";

// draw_dc as after opening the window: a black 640 x 400 colour bitmap in a memory DC.
class picture {
  public:
    picture() {
        library_state.draw_dc = dc_;
        library_state.canvas_width = 640;
        library_state.canvas_height = 400;
    }
    ~picture() {
        library_state.draw_dc = nullptr;
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    picture(const picture&) = delete;
    picture& operator=(const picture&) = delete;

  private:
    HDC dc_ = CreateCompatibleDC(nullptr);
    HBITMAP bitmap_ = CreateBitmap(640, 400, 1, 32, nullptr);
    HGDIOBJ old_ = SelectObject(dc_, bitmap_);
};

void draw_sample() {
    draw_text(70, 100, sample, 7, 3.0, 10.0);
}

void count_glyphs(benchmark::State& state) {
    state.counters["glyphs/s"] =
        benchmark::Counter(double(state.iterations()) * sample_glyphs, benchmark::Counter::kIsRate);
}

// In the process that the first-call benchmark starts: time the very first draw_text (fontconfig
// loaded, the face opened, the font realised, every glyph rendered), print it in seconds, and end
// before the benchmarks would run.
[[maybe_unused]] const bool first_call_child = [] {
    if (!std::getenv(first_call_variable)) return false;
    picture p;
    const auto start = std::chrono::steady_clock::now();
    draw_sample();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.9f\n", took.count());
    std::fflush(stdout);
    _exit(0);
}();

void library_text_first_call(benchmark::State& state) {
    const std::string command = std::string(first_call_variable) + "=1 '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() + "'";
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        double seconds = 0;
        const bool read = child && std::fscanf(child, "%lf", &seconds) == 1;
        if (child) pclose(child);
        if (!read) {
            state.SkipWithError("the first-call process reported nothing");
            return;
        }
        state.SetIterationTime(seconds);
    }
    count_glyphs(state);
}
BENCHMARK(library_text_first_call)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void library_text_repeated(benchmark::State& state) {
    picture p;
    draw_sample();
    for (auto _ : state) draw_sample();
    count_glyphs(state);
}
BENCHMARK(library_text_repeated)->Unit(benchmark::kMicrosecond);

// The font realised already, its glyphs rendered by FreeType again on every call.
void library_text_glyphs_rendered_each_call(benchmark::State& state) {
    picture p;
    draw_sample();
    for (auto _ : state) {
        vuro::text::glyph_cache().clear();
        draw_sample();
    }
    count_glyphs(state);
}
BENCHMARK(library_text_glyphs_rendered_each_call)->Unit(benchmark::kMicrosecond);

} // namespace
