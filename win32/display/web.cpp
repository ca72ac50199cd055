#include "display/web.h"
#include "display/compose.h"
#include "display/settings.h"
#include "display/web_page.h"
#include "kernel/trace.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vuro::display {

namespace {

// The largest screen the page holds, as the layer's windows are at most this large: the canvas,
// its pixels as the page takes them and the composed screen are each 256 MiB then.
constexpr int most_page_side = 8192;

screen_size page_screen_setting() {
    auto size = headless_screen_setting();
    if (size.width > most_page_side || size.height > most_page_side) {
        std::fprintf(stderr, "vuro: the page's screen is at most %d x %d pixels, not %d x %d\n",
                     most_page_side, most_page_side, size.width, size.height);
        std::fflush(stderr);
        std::_Exit(2);
    }
    return size;
}

void to_rgba(raster::pixel from, std::uint8_t* to) {
    to[0] = static_cast<std::uint8_t>(from >> 16);
    to[1] = static_cast<std::uint8_t>(from >> 8);
    to[2] = static_cast<std::uint8_t>(from);
    to[3] = 0xFF;
}

} // namespace

web_display::web_display(screen_size size)
    : size_(size), rgba_(static_cast<std::size_t>(size.width) * size.height * 4) {
    page::size_canvas(size);
    changed({0, 0, size.width, size.height});
}

void web_display::changed(const raster::box& area) {
    auto shown = raster::intersect(area, {0, 0, size_.width, size_.height});
    if (shown.empty()) return;
    if (pending_.empty()) page::request_frame();
    pending_ = pending_.united(shown);
    // A program that draws without waiting gets no frame from the worker's event loop: what it
    // has drawn so far is shown from here once a frame's time has passed since the last picture.
    // The area stays pending, as the call that reported it may not have finished drawing it.
    if (page::frame_due()) show(pending_);
}

void web_display::present() {
    if (pending_.empty()) return;
    auto rows = pending_;
    pending_ = {};
    show(rows);
}

void web_display::show(const raster::box& rows) {
    raster::surface screen = scene_ ? compose_screen(*scene_, size_)
                                    : raster::surface(size_.width, size_.height, desktop_colour);
    auto view = screen.view();
    for (int y = rows.top; y < rows.bottom; ++y) {
        std::uint8_t* out = rgba_.data() + static_cast<std::size_t>(y) * size_.width * 4;
        const raster::pixel* in = view.row(y);
        for (int x = 0; x < size_.width; ++x) to_rgba(in[x], out + x * 4);
    }
    page::show_rows(rgba_.data(), size_.width, rows.top, rows.bottom);
    show_minimized();
}

// A minimized window has no place on the screen, and the page has no desktop to keep it: the
// page shows the layer's own picture of it (its title) at the canvas's foot, where a click
// brings it back.
void web_display::show_minimized() {
    std::vector<std::uint8_t> rgba;
    std::string title;
    int width = 0, height = 0;
    for (const layer& l : scene_ ? scene_->layers() : std::vector<layer>{}) {
        if (!l.minimized) continue;
        raster::surface picture = scene_->minimized_picture(l.id);
        auto view = picture.view();
        width = view.width;
        height = view.height;
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                to_rgba(view.row(y)[x],
                        rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4);
        title = l.title;
        break;
    }
    if (rgba == minimized_rgba_ && title == minimized_title_) return;
    minimized_rgba_ = rgba;
    minimized_title_ = title;
    page::show_minimized(rgba.data(), width, height, title);
}

milliseconds web_display::now() const {
    return page::clock();
}

bool web_display::poll(input_event& event) {
    // A program that polls in a loop that never waits gets no frame from the worker's event loop
    // either: what it drew is shown from here once a frame's time has passed.
    if (!pending_.empty() && page::frame_due()) present();
    return page::take_input(event);
}

wait_result web_display::wait(std::optional<milliseconds> deadline, input_event& event) {
    for (;;) {
        if (page::take_input(event)) return wait_result::input;
        auto at = now();
        if (deadline && at >= *deadline) return wait_result::deadline;
        page::sleep_for_input(deadline ? static_cast<double>(*deadline - at) : -1.0);
    }
}

// Where the page shares its input, a sleep with a deadline blocks the worker instead of yielding
// to its event loop: it ends on time to the millisecond (Sleep(1) sleeps 1 ms, not the 4 ms of
// timers that follow each other) and costs no unwinding of the program's stack. Meanwhile no
// frame of the worker's comes, so what changed is shown from here once a frame's time has
// passed. A program that only sleeps still lets the worker's event loop run now and then
// (page::can_block), for the page's questions; a sleep for ever yields as a wait does.
wait_result web_display::sleep(std::optional<milliseconds> deadline, input_event& event) {
    if (!deadline) return wait(deadline, event);
    for (;;) {
        if (page::take_input(event)) return wait_result::input;
        auto at = now();
        if (at >= *deadline) return wait_result::deadline;
        auto left = static_cast<double>(*deadline - at);
        if (!page::can_block()) {
            page::sleep_for_input(left);
            continue;
        }
        if (!pending_.empty() && page::frame_due()) present();
        if (!pending_.empty()) left = std::min(left, page::until_frame_due());
        page::block_for_input(left);
    }
}

web_display& web_display_of_page() {
    // Never destroyed: windows are still drawn and shown from exit handlers.
    static web_display& shown = []() -> web_display& {
        auto size = page_screen_setting();
        trace::check_setting();
        return *new web_display(size);
    }();
    return shown;
}

display& current() {
    return web_display_of_page();
}

// The page's console field is standard input: no script types there.
bool scripted_headless_setting() {
    return false;
}

} // namespace vuro::display

// The worker calls this at its next frame after a change.
extern "C" EMSCRIPTEN_KEEPALIVE void vuro_web_present() {
    vuro::display::web_display_of_page().present();
}

// The page asks where a named part of the first window is (its tests aim the pointer there):
// true and its screen point in at[0], at[1], or false when it is not on the screen.
extern "C" EMSCRIPTEN_KEEPALIVE bool vuro_web_locate(const char* name, int* at) {
    vuro::raster::point point;
    auto found = vuro::display::web_display_of_page().locate(name, point);
    if (found != vuro::display::part_lookup::found) return false;
    at[0] = point.x;
    at[1] = point.y;
    return true;
}
