// The logical-to-device transform of a DC: mapping mode, window and viewport origins and extents,
// with GDI's rules for setting them and its rounding (half up) when converting.
#pragma once

#include <windows.h>

#include <climits>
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

namespace detail {
std::optional<int> scale(std::int64_t v, std::int64_t from_org, std::int64_t from_ext,
                         std::int64_t to_ext, std::int64_t to_org);

// (v - from_org) * to_ext / from_ext + to_org, rounded half up, computed exactly. Equal extents
// (MM_TEXT among them) only move the point: the half added before rounding down is dropped again.
inline std::optional<int> convert(std::int64_t v, std::int64_t from_org, std::int64_t from_ext,
                                  std::int64_t to_ext, std::int64_t to_org) {
    if (from_ext != to_ext) return scale(v, from_org, from_ext, to_ext, to_org);
    const std::int64_t moved = v - from_org + to_org;
    if (moved < INT_MIN || moved > INT_MAX) return std::nullopt;
    return static_cast<int>(moved);
}
} // namespace detail

// One coordinate through the transform, exactly rounded half up; nothing when the result leaves
// the int range.
inline std::optional<int> x_to_device(const mapping& m, std::int64_t x) {
    return detail::convert(x, m.window_org.x, m.window_ext.cx, m.viewport_ext.cx, m.viewport_org.x);
}
inline std::optional<int> y_to_device(const mapping& m, std::int64_t y) {
    return detail::convert(y, m.window_org.y, m.window_ext.cy, m.viewport_ext.cy, m.viewport_org.y);
}
inline std::optional<int> x_to_logical(const mapping& m, std::int64_t x) {
    return detail::convert(x, m.viewport_org.x, m.viewport_ext.cx, m.window_ext.cx, m.window_org.x);
}
inline std::optional<int> y_to_logical(const mapping& m, std::int64_t y) {
    return detail::convert(y, m.viewport_org.y, m.viewport_ext.cy, m.window_ext.cy, m.window_org.y);
}

} // namespace vuro::gdi
