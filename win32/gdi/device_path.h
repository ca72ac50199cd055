// Logical points of a line or figure call in device units, with the limits every such call
// keeps: a count beyond what any program draws is refused before anything is allocated.
#pragma once

#include "gdi/dc.h"

#include <climits>
#include <optional>
#include <vector>

namespace vuro::gdi {

// The most points one call takes (Win32 leaves the limit to memory; 16 M points are 128 MiB).
inline constexpr std::size_t max_points = std::size_t{1} << 24;

// The points in device units; nothing (and ERROR_NOT_ENOUGH_MEMORY for too many) when a point
// leaves the int range.
std::optional<std::vector<raster::point>> device_points(const dc_object& dc, const POINT* points,
                                                        std::size_t count);

// The box of one device pixel; at the end of the int range it holds nothing past it.
inline raster::box pixel_box(raster::point p) {
    return {p.x, p.y, p.x == INT_MAX ? p.x : p.x + 1, p.y == INT_MAX ? p.y : p.y + 1};
}

// A device point back in logical units (for the current position a call leaves).
POINT logical_point(const dc_object& dc, raster::point p);

} // namespace vuro::gdi
