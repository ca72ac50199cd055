#include "gdi/stroked_figures.h"
#include "gdi/drawing_tools.h"
#include "gdi/figures.h"
#include "raster/radial_arc.h"
#include "raster/target.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace vuro::gdi {

bool strokes_figures(const pen_shape& shape) {
    return shape.kind == stroke_kind::dashed || shape.kind == stroke_kind::wide;
}

raster::box inside_frame_box(raster::box box, int width) {
    const std::int64_t before = width / 2, after = width - 1 - width / 2;
    // The outline's first and last pixels, put in order when the pen is wider than the box.
    std::int64_t l = box.left + before, r = std::int64_t{box.right} - 1 - after;
    std::int64_t t = box.top + before, b = std::int64_t{box.bottom} - 1 - after;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    const auto clamp = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    return {clamp(l), clamp(t), clamp(r + 1), clamp(b + 1)};
}

std::vector<raster::point> box_outline(raster::box b, int arc_direction) {
    const int l = b.left, t = b.top, r = b.right - 1, bt = b.bottom - 1;
    if (arc_direction == AD_CLOCKWISE) return {{r, bt}, {l, bt}, {l, t}, {r, t}};
    return {{r, t}, {l, t}, {l, bt}, {r, bt}};
}

std::vector<raster::point> ellipse_outline(raster::box box, int arc_direction, raster::box clip) {
    return raster::arc_outline(box, clip).whole(arc_direction == AD_CLOCKWISE);
}

raster::box draw_stroked_box(const dc_object& dc, const dc_pixels& pixels, raster::box box,
                             bool ellipse) {
    pen_stroke stroke(dc, pixels);
    const pen_shape& shape = stroke.shape();
    raster::box outline = box;
    if (shape.inside_frame) outline = inside_frame_box(box, shape.wide.width);
    // The brush fills inside the outline's path, where the band covers its edges: the corner
    // pixels that a round join leaves stay as they were.
    const raster::box inside = shape.kind == stroke_kind::wide ? outline : box;
    if (const auto& brush = tools_of(dc, pixels).brush) {
        if (ellipse)
            draw_ellipse_figure(pixels, inside, nullptr, &*brush);
        else
            draw_box_figure(pixels, inside, nullptr, &*brush);
    }
    if (outline.width() <= 0 || outline.height() <= 0) return box;
    const int direction = dc.attributes.arc_direction;
    const auto path = ellipse && outline.width() > 2 && outline.height() > 2
                          ? ellipse_outline(outline, direction, pixels.bounds)
                          : box_outline(outline, direction);
    stroke.path(path, true);
    return box.united(stroke.drawn());
}

} // namespace vuro::gdi
