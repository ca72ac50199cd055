// Painting regions: FillRgn and PaintRgn with a brush through the DC's mix mode, FrameRgn's
// border inside the region, InvertRgn. Regions are given in logical units.
#include "gdi/drawing_tools.h"
#include "gdi/entry.h"
#include "gdi/figures.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace vuro::gdi {

namespace {

// The region in device units: each box's corners mapped and put in order.
std::optional<raster::region> device_region(const dc_object& d, const raster::region& logical) {
    raster::region device;
    for (const raster::box& b : logical.boxes()) {
        const auto mapped = device_rect(d, {b.left, b.top, b.right, b.bottom});
        if (!mapped) return std::nullopt;
        device.add(*mapped);
    }
    return device;
}

void paint_region(const dc_pixels& pixels, const raster::region& shape,
                  const raster::paint& paint) {
    for (const raster::box& b : shape.boxes()) raster::fill(pixels, b, paint);
    pixels.changed(shape.bounds());
}

// Paints `shape` (logical) with the paint that `make(pixels)` gives; FALSE without one.
template <class Make> BOOL paint_logical(const dc_object& d, HRGN region, Make make) {
    const auto* r = find<region_object>(region);
    if (!r) return FALSE;
    const auto shape = device_region(d, r->shape);
    if (!shape) return FALSE;
    const auto pixels = pixels_of(d);
    const std::optional<raster::paint> paint = make(pixels);
    if (!paint) return FALSE;
    paint_region(pixels, *shape, *paint);
    return TRUE;
}

// The border of a region: its pixels that do not stay inside it when moved `width` to either
// side or `height` up or down.
raster::region frame_of(const raster::region& shape, int width, int height) {
    raster::region inner = shape;
    const raster::point moves[] = {{-width, 0}, {width, 0}, {0, -height}, {0, height}};
    for (const raster::point m : moves) {
        raster::region moved = shape;
        moved.offset(m.x, m.y);
        raster::combine_into(inner, inner, moved, raster::region_op::and_op);
    }
    return raster::combine(shape, inner, raster::region_op::diff_op);
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace raster = vuro::raster;

extern "C" BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    return dc_call(
        "FillRgn", dc, FALSE,
        [&](dc_object& d) {
            if (!find<brush_object>(brush)) return FALSE;
            return paint_logical(d, region, [&](const dc_pixels& pixels) {
                // A null brush paints nothing, and that is done.
                return brush_paint(brush, d, pixels, d.attributes.mix_mode)
                    .value_or(raster::paint{});
            });
        },
        region, brush);
}

extern "C" BOOL WINAPI PaintRgn(HDC dc, HRGN region) {
    return dc_call(
        "PaintRgn", dc, FALSE,
        [&](dc_object& d) {
            return paint_logical(d, region, [&](const dc_pixels& pixels) {
                // A null brush paints nothing, and that is done.
                return tools_of(d, pixels).brush.value_or(raster::paint{});
            });
        },
        region);
}

extern "C" BOOL WINAPI InvertRgn(HDC dc, HRGN region) {
    return dc_call(
        "InvertRgn", dc, FALSE,
        [&](dc_object& d) {
            return paint_logical(d, region,
                                 [](const dc_pixels&) { return raster::paint::solid(0, R2_NOT); });
        },
        region);
}

extern "C" BOOL WINAPI FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
    return dc_call(
        "FrameRgn", dc, FALSE,
        [&](dc_object& d) {
            const auto* r = find<region_object>(region);
            if (!r || !find<brush_object>(brush)) return FALSE;
            const auto shape = device_region(d, r->shape);
            if (!shape) return FALSE;
            const auto pixels = pixels_of(d);
            const auto paint = brush_paint(brush, d, pixels, d.attributes.mix_mode);
            // A border of no width leaves nothing of the region's inside out; negative widths
            // count as their size.
            const auto magnitude = [](int n) { return n == INT_MIN ? INT_MAX : std::abs(n); };
            if (paint)
                paint_region(pixels, frame_of(*shape, magnitude(width), magnitude(height)), *paint);
            return TRUE;
        },
        region, brush, width, height);
}
