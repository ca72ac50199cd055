// In-process access to the window manager, for tests: the messages trace as records, raw input
// injection, window pixels and frame geometry.
#pragma once

#include "display/display.h"
#include "raster/surface.h"
#include "user/windows/frame_geometry.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::user::testing {

// One line of the messages trace.
struct message_record {
    HWND window = nullptr;
    std::string name; // "WM_SIZE", or "0x0285"
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    bool sent = true; // false: dispatched from the queue
    int depth = 0;
};

// Starts recording the messages trace, dropping what was recorded before.
void record_messages();
// The messages recorded so far, oldest first; parsed from the same lines VURO_TRACE prints.
std::vector<message_record> recorded_messages();
// Parses one trace line; false when it is not a message line.
bool parse_message_line(const std::string& line, message_record& record);

// Queues a raw input event as if the display had delivered it.
void inject(const display::input_event& event);

// Where a script's named part ("@hscroll-thumb") of the first window is on the screen now;
// nothing when it is not on the screen.
std::optional<raster::point> part_point(std::string_view name);

// The window's own surface (outer size), and the composed screen.
raster::surface_view window_pixels(HWND window);
raster::surface screen_pixels();

// The top-level windows, topmost first.
std::vector<HWND> z_order();

// The frame geometry the window has now.
frame_shape shape_of(HWND window);

} // namespace vuro::user::testing
