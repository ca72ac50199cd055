// ExtFloodFill: the DC's brush over the 4-connected area around a point, bounded by a colour or
// made of one colour, and by the DC's clip.
#include "gdi/figures.h"
#include "kernel/trace.h"
#include "raster/flood_fill.h"
#include "kernel/layer_lock.h"

#include <algorithm>

namespace vuro::gdi {

namespace {

bool is_interior(raster::pixel value, raster::flood_kind kind, raster::pixel colour) {
    return kind == raster::flood_kind::border ? value != colour : value == colour;
}

// A clip of several boxes: the fill runs on a copy of their bounding box in which every pixel
// outside the clip is made a stopping pixel, and the clip's pixels are copied back.
bool fill_in_region(const dc_pixels& pixels, raster::point seed, raster::flood_kind kind,
                    raster::pixel colour, raster::pixel brush) {
    const raster::box bounds = pixels.clip_bounds();
    const raster::pixel stop = kind == raster::flood_kind::border ? colour : colour ^ 1;
    raster::surface scratch(static_cast<int>(bounds.width()), static_cast<int>(bounds.height()),
                            stop);
    raster::surface_view view = scratch.view();
    for (const auto& clip : pixels.clip)
        raster::copy_rect(view, clip.left - bounds.left, clip.top - bounds.top, pixels.surface,
                          clip, view.bounds());
    const raster::point local{seed.x - bounds.left, seed.y - bounds.top};
    if (!raster::flood_fill(view, view.bounds(), local, kind, colour, brush)) return false;
    for (const auto& clip : pixels.clip)
        raster::copy_rect(pixels.surface, clip.left, clip.top, view,
                          {clip.left - bounds.left, clip.top - bounds.top, clip.right - bounds.left,
                           clip.bottom - bounds.top},
                          clip);
    return true;
}

bool flood(const dc_pixels& pixels, raster::point seed, raster::flood_kind kind,
           raster::pixel colour, std::optional<raster::pixel> brush) {
    const auto inside = [&](const raster::box& b) { return b.contains(seed.x, seed.y); };
    if (std::none_of(pixels.clip.begin(), pixels.clip.end(), inside)) return false;
    // A null brush paints nothing, but the fill still succeeds where it could start.
    if (!brush)
        return is_interior(*raster::get_pixel(pixels.surface, seed.x, seed.y), kind, colour);
    if (pixels.clip.size() == 1)
        return raster::flood_fill(pixels.surface, pixels.clip.front(), seed, kind, colour, *brush);
    return fill_in_region(pixels, seed, kind, colour, *brush);
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace raster = vuro::raster;
namespace trace = vuro::trace;

extern "C" BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type) {
    const vuro::layer_lock::guard in_call;
    trace::writef(trace::channel::gdi, "ExtFloodFill(%p, %d, %d, %06x, %u)", static_cast<void*>(dc),
                  x, y, colour, type);
    const dc_object* d = resolve_dc(dc);
    if (!d) return FALSE;
    if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE) return FALSE;
    const auto seed = device_point(*d, x, y);
    if (!seed) return FALSE;
    const auto pixels = pixels_of(*d);
    const auto kind =
        type == FLOODFILLBORDER ? raster::flood_kind::border : raster::flood_kind::surface;
    if (!flood(pixels, *seed, kind, pixels.pixel_of(colour),
               brush_pixel(d->attributes.brush, pixels)))
        return FALSE;
    pixels.changed(pixels.clip_bounds());
    return TRUE;
}
