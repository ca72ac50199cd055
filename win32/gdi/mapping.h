// The logical-to-device transform of a DC: mapping mode, window and viewport origins and extents,
// with GDI's rules for setting them and its rounding (half up) when converting.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace vuro::gdi {

struct mapping {
    int mode = MM_TEXT;
    POINT window_org{0, 0};
    POINT viewport_org{0, 0};
    SIZE window_ext{1, 1};
    SIZE viewport_ext{1, 1};
};

// What SetMapMode does to the extents; origins stay. False for an unknown mode.
bool set_map_mode(mapping& m, int mode);

// What SetWindowExtEx / SetViewportExtEx do: false (nothing changed) for a zero extent in the
// modes that take extents; the other modes ignore the call.
bool set_window_ext(mapping& m, int cx, int cy);
bool set_viewport_ext(mapping& m, int cx, int cy);

// One coordinate through the transform, exactly rounded half up; nothing when the result leaves
// the int range.
std::optional<int> x_to_device(const mapping& m, std::int64_t x);
std::optional<int> y_to_device(const mapping& m, std::int64_t y);
std::optional<int> x_to_logical(const mapping& m, std::int64_t x);
std::optional<int> y_to_logical(const mapping& m, std::int64_t y);

} // namespace vuro::gdi
