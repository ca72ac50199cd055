/*
 * Turns logical coordinates and the DC's selected pen and brush into device boxes and pixel
 * values, then paints with them through the clip. Conversions return nothing on failure, and
 * callers must test that before they draw. The painting functions write pixels but do not report
 * them, so the caller calls changed afterwards.
 */
#include "gdi/figures.h"
#include "gdi/handle_table.h"

#include <algorithm>
#include <climits>

namespace vuro::gdi {

namespace {

void fill(const dc_pixels& pixels, raster::box area, raster::pixel colour) {
    for (const auto& clip : pixels.clip) raster::fill_rect(pixels.surface, area, clip, colour);
}

} // namespace

std::optional<raster::point> device_point(const dc_object& dc, int x, int y) {
    const auto dx = x_to_device(dc.attributes.map, x);
    const auto dy = y_to_device(dc.attributes.map, y);
    if (!dx || !dy) return std::nullopt;
    return raster::point{*dx, *dy};
}

std::optional<raster::box> figure_box(const dc_object& dc, int left, int top, int right,
                                      int bottom) {
    const auto a = device_point(dc, left, top);
    const auto b = device_point(dc, right, bottom);
    if (!a || !b) return std::nullopt;
    // Held in 64 bits so that the growth below cannot overflow. Corners (10, 50) and (30, 20) give
    // 10, 20, 30, 50, or 10, 20, 31, 51 in GM_ADVANCED; an edge pushed past INT_MAX is refused.
    std::int64_t l = std::min(a->x, b->x), r = std::max(a->x, b->x);
    std::int64_t t = std::min(a->y, b->y), bt = std::max(a->y, b->y);
    if (dc.attributes.graphics_mode == GM_ADVANCED) {
        ++r;
        ++bt;
    }
    if (r > INT_MAX || bt > INT_MAX) return std::nullopt;
    return raster::box{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r),
                       static_cast<int>(bt)};
}

std::optional<raster::pixel> pen_pixel(const dc_object& dc, const dc_pixels& pixels) {
    const auto* pen = find<pen_object>(dc.attributes.pen);
    if (!pen || pen->style == PS_NULL) return std::nullopt;
    return pixels.pixel_of(pen->colour);
}

std::optional<raster::pixel> brush_pixel(HBRUSH brush, const dc_pixels& pixels) {
    const auto* b = find<brush_object>(brush);
    // Any style other than BS_SOLID counts as no brush.
    if (!b || b->style != BS_SOLID) return std::nullopt;
    return pixels.pixel_of(b->colour);
}

void fill_clipped_run(const dc_pixels& pixels, int y, int left, int right, raster::pixel colour) {
    const auto& clip = pixels.clip;
    // Bands are y-sorted, so the bottoms never fall: the first box not above y starts its band.
    auto at = std::partition_point(clip.begin(), clip.end(),
                                   [y](const raster::box& b) { return b.bottom <= y; });
    // Row y lies below the last band or in a gap between two.
    if (at == clip.end() || at->top > y) return;
    const int band_top = at->top;
    // Skips the band's boxes that end before the run. With boxes 0 to 5 and 8 to 12, a run from 2
    // to 10 fills 2 to 5 and 8 to 10.
    at = std::partition_point(
        at, clip.end(), [&](const raster::box& b) { return b.top == band_top && b.right <= left; });
    for (; at != clip.end() && at->top == band_top && at->left < right; ++at)
        raster::fill_span(pixels.surface, y, std::max(left, at->left), std::min(right, at->right),
                          colour);
}

void draw_box_figure(const dc_pixels& pixels, raster::box box, std::optional<raster::pixel> pen,
                     std::optional<raster::pixel> brush) {
    const std::int64_t width = box.width(), height = box.height();
    if (width <= 0 || height <= 0) return;
    if (!pen) {
        if (brush) fill(pixels, {box.left, box.top, box.right - 1, box.bottom - 1}, *brush);
        return;
    }
    if (width == 1 && height == 1) return;
    if (width <= 2 || height <= 2) {
        fill(pixels, box, *pen);
        return;
    }
    // The top and bottom rows take the corners and the sides leave them out, so no pixel is
    // written twice: a 5 x 4 box has 14 frame pixels and 6 inside.
    fill(pixels, {box.left, box.top, box.right, box.top + 1}, *pen);
    fill(pixels, {box.left, box.bottom - 1, box.right, box.bottom}, *pen);
    fill(pixels, {box.left, box.top + 1, box.left + 1, box.bottom - 1}, *pen);
    fill(pixels, {box.right - 1, box.top + 1, box.right, box.bottom - 1}, *pen);
    if (brush) fill(pixels, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, *brush);
}

} // namespace vuro::gdi
