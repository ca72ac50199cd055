// Win32 rectangles and the layer's boxes share their edges: the same half-open columns and rows.
#pragma once

#include "raster/surface.h"

#include <windows.h>

namespace vuro::gdi {

[[nodiscard]] inline raster::box box_of(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

[[nodiscard]] inline RECT rect_of(const raster::box& b) {
    return {b.left, b.top, b.right, b.bottom};
}

} // namespace vuro::gdi
