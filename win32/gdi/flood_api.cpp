// ExtFloodFill and FloodFill: the DC's brush over the 4-connected area around a point, bounded by a
// colour or made of one colour, and by the DC's clip.
#include "gdi/drawing_tools.h"
#include "gdi/entry.h"
#include "gdi/figures.h"
#include "raster/flood_fill.h"

#include <algorithm>

namespace vuro::gdi {

namespace {

bool is_interior(raster::pixel value, raster::flood_kind kind, raster::pixel colour) {
    return kind == raster::flood_kind::border ? value != colour : value == colour;
}

// A clip of several boxes: the fill runs on a copy of their bounding box in which every pixel
// outside the clip is made a stopping pixel, and the clip's pixels are copied back.
bool fill_in_region(const dc_pixels& pixels, raster::point seed, raster::flood_kind kind,
                    raster::pixel colour, const raster::paint& brush) {
    const raster::box bounds = pixels.clip_bounds();
    const raster::pixel stop = kind == raster::flood_kind::border ? colour : colour ^ 1;
    raster::surface scratch(static_cast<int>(bounds.width()), static_cast<int>(bounds.height()),
                            stop);
    raster::surface_view view = scratch.view();
    for (const auto& clip : pixels.clip)
        raster::copy_rect(view, clip.left - bounds.left, clip.top - bounds.top, pixels.surface,
                          clip, view.bounds());
    const raster::point local{seed.x - bounds.left, seed.y - bounds.top};
    if (!raster::flood_fill(view, view.bounds(), local, kind, colour,
                            brush.shifted(bounds.left, bounds.top)))
        return false;
    for (const auto& clip : pixels.clip)
        raster::copy_rect(pixels.surface, clip.left, clip.top, view,
                          {clip.left - bounds.left, clip.top - bounds.top, clip.right - bounds.left,
                           clip.bottom - bounds.top},
                          clip);
    return true;
}

bool flood(const dc_pixels& pixels, raster::point seed, raster::flood_kind kind,
           raster::pixel colour, const std::optional<raster::paint>& brush) {
    const auto inside = [&](const raster::box& b) { return b.contains(seed.x, seed.y); };
    if (std::none_of(pixels.clip.begin(), pixels.clip.end(), inside)) return false;
    // A null brush paints nothing, but the fill still succeeds where it could start.
    if (!brush)
        return is_interior(*raster::get_pixel(pixels.surface, seed.x, seed.y), kind, colour);
    if (pixels.clip.size() == 1)
        return raster::flood_fill(pixels.surface, pixels.clip.front(), seed, kind, colour, *brush);
    return fill_in_region(pixels, seed, kind, colour, *brush);
}

// The fill of both calls; FALSE for an unknown kind, a seed out of reach or nothing filled.
BOOL flood_call(dc_object& d, int x, int y, COLORREF colour, UINT type) {
    if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE) return FALSE;
    const auto seed = device_point(d, x, y);
    if (!seed) return FALSE;
    const auto pixels = pixels_of(d);
    const auto kind =
        type == FLOODFILLBORDER ? raster::flood_kind::border : raster::flood_kind::surface;
    if (!flood(pixels, *seed, kind, pixels.pixel_of(colour), tools_of(d, pixels).brush))
        return FALSE;
    pixels.changed(pixels.clip_bounds());
    return TRUE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace raster = vuro::raster;

extern "C" BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type) {
    return dc_call(
        "ExtFloodFill", dc, FALSE, [&](dc_object& d) { return flood_call(d, x, y, colour, type); },
        x, y, colour, type);
}

// The older call: always up to a border of the colour.
extern "C" BOOL WINAPI FloodFill(HDC dc, int x, int y, COLORREF colour) {
    return dc_call(
        "FloodFill", dc, FALSE,
        [&](dc_object& d) { return flood_call(d, x, y, colour, FLOODFILLBORDER); }, x, y, colour);
}
