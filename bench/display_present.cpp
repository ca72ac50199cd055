// What presenting on the SDL display costs a drawing program: the fan of 254 ellipses of the
// drawing sample on a window surface, drawn once (shorter than a frame: one present, before
// waiting for input) or a hundred times over (the paced presents while drawing), without a
// display and with the SDL display told of every call (as the layer does). The difference per
// ellipse is the present cost per drawing call; and the pace at which a Sleep(16) animation is
// shown. Needs an X server: run it as
// scripts/xvfb_run build/linux/bench/vuro_bench --benchmark_filter=display_.
#include "display/sdl.h"
#include "kernel/layer_lock.h"
#include "raster/ellipse.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace vuro::display {
namespace {

// One window of the drawing sample's outer size at (100, 100).
class one_window final : public scene {
  public:
    raster::surface pixels{648, 427, 0xffffff};
    raster::point origin{100, 100};

    std::vector<layer> layers() override { return {{1, pixels.view(), origin}}; }
    std::optional<window_view> first_window() override { return std::nullopt; }
    part_lookup locate(std::string_view, raster::point&) override {
        return part_lookup::unknown_name;
    }
    raster::box screen_box() const {
        return {origin.x, origin.y, origin.x + pixels.width(), origin.y + pixels.height()};
    }
};

constexpr raster::box client{4, 23, 644, 423};

void draw_fan(one_window& w, display* screen) {
    for (int i = 1; i < 255; ++i) {
        raster::box b{client.left + 320 - i, client.top + 200 - i, client.left + 321 + i,
                      client.top + 201 + i};
        // As a drawing call of the layer does: the display's thread reads the pixels between calls.
        const layer_lock::guard in_call;
        raster::draw_ellipse(w.pixels.view(), b, client, static_cast<raster::pixel>(i * 0x10203));
        if (screen) screen->changed(w.screen_box());
    }
}

display* sdl_screen(one_window& w) {
    static std::string why;
    static display* screen = open_sdl_display(why).release();
    static bool attached = false;
    if (screen && !attached) {
        screen->attach(w);
        attached = true;
    }
    return screen;
}

void display_fan_without_display(benchmark::State& state) {
    one_window w;
    for (auto _ : state)
        for (int round = 0; round < state.range(0); ++round) draw_fan(w, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 254);
}
BENCHMARK(display_fan_without_display)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void display_fan_presented_on_sdl(benchmark::State& state) {
    static one_window w;
    display* screen = sdl_screen(w);
    if (!screen) {
        state.SkipWithError("no X server: run under scripts/xvfb_run");
        return;
    }
    input_event event;
    for (auto _ : state) {
        for (int round = 0; round < state.range(0); ++round) draw_fan(w, screen);
        screen->wait(screen->now(), event);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 254);
}
BENCHMARK(display_fan_presented_on_sdl)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// A change of the whole window and a wait for input: what a program that waited after every call
// pays on its own thread (the present itself runs on the display's thread).
void display_present_whole_window(benchmark::State& state) {
    static one_window w;
    display* screen = sdl_screen(w);
    if (!screen) {
        state.SkipWithError("no X server: run under scripts/xvfb_run");
        return;
    }
    input_event event;
    for (auto _ : state) {
        screen->changed(w.screen_box());
        screen->wait(screen->now(), event);
    }
}
BENCHMARK(display_present_whole_window)->Unit(benchmark::kMicrosecond);

// An animation paced with Sleep(16), as learners write one: each frame changes the window, then
// the program sleeps. What the screen shows: frames a second of wall time over a 60-frame second,
// and how many drawn frames at most were not yet shown when a sleep ended (0: each frame reached
// the screen within its own sleep).
void display_sleep_paced_animation(benchmark::State& state) {
    static one_window w;
    display* screen = sdl_screen(w);
    if (!screen) {
        state.SkipWithError("no X server: run under scripts/xvfb_run");
        return;
    }
    constexpr int frames = 60;
    input_event event;
    double shown_per_second = 0;
    std::uint64_t most_behind = 0;
    for (auto _ : state) {
        auto first = screen->frames_shown();
        auto start = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= frames; ++frame) {
            {
                const layer_lock::guard in_call;
                raster::fill_pixels(w.pixels.view().pixels, w.pixels.width() * 40,
                                    static_cast<raster::pixel>(frame * 0x040404));
                screen->changed(w.screen_box());
            }
            auto deadline = screen->now() + 16;
            while (screen->sleep(deadline, event) == wait_result::input) {
            }
            auto shown = screen->frames_shown() - first;
            if (shown < static_cast<std::uint64_t>(frame))
                most_behind = std::max<std::uint64_t>(most_behind, frame - shown);
        }
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        shown_per_second = static_cast<double>(screen->frames_shown() - first) / took.count();
    }
    state.counters["shown_fps"] = shown_per_second;
    state.counters["most_frames_behind"] = static_cast<double>(most_behind);
}
BENCHMARK(display_sleep_paced_animation)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vuro::display
