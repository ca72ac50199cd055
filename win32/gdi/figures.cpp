/*
 * Maps logical corners to device boxes and draws rectangles and ellipses in them. figure_box and
 * device_rect sort the mapped corners, so swapped arguments or a mirrored mapping still give an
 * ordered box, and both give nothing when a corner cannot be mapped. A box's right and bottom
 * edges lie outside it, and a null pen or brush leaves out that part of the figure.
 */
#include "gdi/figures.h"

#include "gdi/handle_table.h"
#include "raster/ellipse.h"
#include "raster/ellipse_interior.h"

#include <algorithm>
#include <climits>

namespace vuro::gdi {

std::optional<raster::box> figure_box(const dc_object& dc, int left, int top, int right,
                                      int bottom) {
    const auto a = device_point(dc, left, top);
    const auto b = device_point(dc, right, bottom);
    if (!a || !b) return std::nullopt;
    std::int64_t l = std::min(a->x, b->x), r = std::max(a->x, b->x);
    std::int64_t t = std::min(a->y, b->y), bt = std::max(a->y, b->y);
    // Advanced mode takes in the right and bottom edges: corners at 10 and 20 give a box from 10
    // to 21. The sums are 64-bit so that an edge at INT_MAX is refused below rather than
    // overflowing.
    if (dc.attributes.graphics_mode == GM_ADVANCED) {
        ++r;
        ++bt;
    }
    if (r > INT_MAX || bt > INT_MAX) return std::nullopt;
    return raster::box{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r),
                       static_cast<int>(bt)};
}

std::optional<raster::box> device_rect(const dc_object& dc, const RECT& rect) {
    const auto a = device_point(dc, rect.left, rect.top);
    const auto b = device_point(dc, rect.right, rect.bottom);
    if (!a || !b) return std::nullopt;
    return raster::box{std::min(a->x, b->x), std::min(a->y, b->y), std::max(a->x, b->x),
                       std::max(a->y, b->y)};
}

void draw_box_figure(const raster::target& target, raster::box box, const raster::paint* pen,
                     const raster::paint* brush) {
    const std::int64_t width = box.width(), height = box.height();
    if (width <= 0 || height <= 0) return;
    if (!pen) {
        // Without a pen the figure loses its last column and row: a box from 0 to 10 fills 0 to 8.
        if (brush) raster::fill(target, {box.left, box.top, box.right - 1, box.bottom - 1}, *brush);
        return;
    }
    if (width == 1 && height == 1) return;
    // At two pixels or fewer across there is no interior, so the pen covers the whole box and the
    // brush goes unused.
    if (width <= 2 || height <= 2) {
        raster::fill(target, box, *pen);
        return;
    }
    draw_frame(target, box, *pen);
    if (brush)
        raster::fill(target, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, *brush);
}

void draw_frame(const raster::target& target, raster::box box, const raster::paint& paint) {
    raster::fill_frame(target, box, paint);
}

void draw_ellipse_figure(const raster::target& target, raster::box box, const raster::paint* pen,
                         const raster::paint* brush) {
    // An ellipse this thin is drawn as a box, with the same rules for a missing pen and a single
    // pixel.
    if (box.width() <= 2 || box.height() <= 2) {
        draw_box_figure(target, box, pen, brush);
        return;
    }
    // Each row's run is found once for the whole clip, then cut by its boxes.
    if (brush)
        raster::visit_ellipse_interior(box, target.bounds, [&](int y, int left, int right) {
            raster::fill(target, raster::span{y, left, right}, *brush);
        });
    // The outline comes after the interior, so the pen is drawn over the brush where they meet.
    if (pen) raster::draw_ellipse(target, box, *pen);
}

} // namespace vuro::gdi
