/*
 * Converts points between logical and device units for drawing calls, all or nothing towards the
 * device and with a fallback on the way back.
 */
#include "gdi/device_path.h"
#include "gdi/figures.h"

namespace vuro::gdi {

std::optional<std::vector<raster::point>> device_points(const dc_object& dc, const POINT* points,
                                                        std::size_t count) {
    if (count > max_points) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return std::nullopt;
    }
    std::vector<raster::point> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto p = device_point(dc, points[i].x, points[i].y);
        // One point that cannot be mapped discards the whole list.
        if (!p) return std::nullopt;
        out.push_back(*p);
    }
    return out;
}

POINT logical_point(const dc_object& dc, raster::point p) {
    const auto& m = dc.attributes.map;
    const auto x = x_to_logical(m, p.x);
    const auto y = y_to_logical(m, p.y);
    // Each axis falls back to its device value on its own.
    return {x ? *x : p.x, y ? *y : p.y};
}

} // namespace vuro::gdi
