// The testing header's access to the window manager (testing/user_testing.h).
#include "testing/user_testing.h"
#include "display/compose.h"
#include "testing/trace_testing.h"
#include "user/messages/input.h"
#include "user/windows/window_manager.h"

#include <cinttypes>
#include <cstdio>

namespace vuro::user::testing {

void record_messages() {
    trace::start_recording(trace::channel::messages);
}

// Fills `record` only when all six fields parse, so a line that fails leaves it untouched. "window
// 0x1a sent depth 2 WM_SIZE wParam 0x0 lParam 0x5" gives window 0x1a, sent true, depth 2 and
// lparam 5; any word other than "sent" in second place gives sent false.
bool parse_message_line(const std::string& line, message_record& record) {
    std::uintptr_t window = 0, wparam = 0, lparam = 0;
    char how[8] = {}, name[64] = {};
    int depth = 0;
    // The widths 7 and 63 leave one byte for the closing NUL in `how` and `name`; change them
    // together with the array sizes.
    int fields = std::sscanf(line.c_str(),
                             "window 0x%" SCNxPTR " %7s depth %d %63s wParam 0x%" SCNxPTR
                             " lParam 0x%" SCNxPTR,
                             &window, how, &depth, name, &wparam, &lparam);
    if (fields != 6) return false;
    record.window = reinterpret_cast<HWND>(window);
    record.name = name;
    record.wparam = static_cast<WPARAM>(wparam);
    record.lparam = static_cast<LPARAM>(lparam);
    record.sent = std::string(how) == "sent";
    record.depth = depth;
    return true;
}

std::vector<message_record> recorded_messages() {
    std::vector<message_record> records;
    for (const auto& line : trace::recorded(trace::channel::messages)) {
        message_record record;
        // A line of another shape is skipped, so the result can be shorter than the trace, in the
        // same order.
        if (parse_message_line(line, record)) records.push_back(record);
    }
    return records;
}

void inject(const display::input_event& event) {
    queue_raw_input(event);
}

std::optional<raster::point> part_point(std::string_view name) {
    raster::point at{};
    // Every lookup result other than found becomes an empty optional, so callers cannot tell the
    // failures apart.
    if (manager().locate(name, at) != display::part_lookup::found) return std::nullopt;
    return at;
}

raster::surface_view window_pixels(HWND window) {
    auto* w = manager().find(window);
    // An unknown handle gives a default-constructed view.
    return w ? w->pixels.view() : raster::surface_view{};
}

raster::surface screen_pixels() {
    auto& m = manager();
    // The manager serves twice: as the scene to compose and as the source of the screen.
    return display::compose_screen(m, m.screen().screen());
}

std::vector<HWND> z_order() {
    std::vector<HWND> order;
    for (auto* w : manager().in_z_order()) order.push_back(w->handle);
    return order;
}

frame_shape shape_of(HWND window) {
    auto* w = manager().find(window);
    return w ? w->shape() : frame_shape{};
}

} // namespace vuro::user::testing
