/*
 * Draws boxes and ellipses whose outline is stroked along a path of points, for dashed and wide
 * pens. draw_stroked_box fills the inside with the DC's brush first, then picks an outline builder
 * by the pen's kind and the figure's size and hands its points to one pen_stroke. An inside-frame
 * pen first has its outline moved inwards by inside_frame_box. The builders work on pixel centres,
 * so they turn a box's exclusive right and bottom edges into its last column and row.
 */
#include "gdi/stroked_figures.h"
#include "gdi/drawing_tools.h"
#include "gdi/figures.h"
#include "raster/radial_arc.h"
#include "raster/round_rect.h"
#include "raster/target.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vuro::gdi {

bool strokes_figures(const pen_shape& shape) {
    return shape.kind == stroke_kind::dashed || shape.kind == stroke_kind::wide ||
           shape.kind == stroke_kind::wide_dashed;
}

// The pen takes width / 2 pixels before its path and the rest after it. For a pen of 4 on columns
// 0 to 9, before is 2 and after is 1: the path runs from column 2 to 8, and the box returned has
// left 2 and right 9.
raster::box inside_frame_box(raster::box box, int width) {
    const std::int64_t before = width / 2, after = width - 1 - width / 2;
    // The outline's first and last pixels, put in order when the pen is wider than the box.
    std::int64_t l = box.left + before, r = std::int64_t{box.right} - 1 - after;
    std::int64_t t = box.top + before, b = std::int64_t{box.bottom} - 1 - after;
    // A pen of 20 on columns 0 to 9 gives l = 10 and r = 0; swapped, the path runs from column 0
    // to 10.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    const auto clamp = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    return {clamp(l), clamp(t), clamp(r + 1), clamp(b + 1)};
}

// Lists each corner once, without returning to the first. The order matters to a dashed pen, whose
// pattern follows the path.
std::vector<raster::point> box_outline(raster::box b, int arc_direction) {
    const int l = b.left, t = b.top, r = b.right - 1, bt = b.bottom - 1;
    if (arc_direction == AD_CLOCKWISE) return {{r, bt}, {l, bt}, {l, t}, {r, t}};
    return {{r, t}, {l, t}, {l, bt}, {r, bt}};
}

std::vector<raster::point> ellipse_outline(raster::box box, int arc_direction, raster::box clip) {
    return raster::arc_outline(box, clip).whole(arc_direction == AD_CLOCKWISE);
}

// Takes the outline's pixels row by row, sorts them by their angle around the middle and so turns
// them into one path. Only rows and columns near the clip are visited, which bounds the work for a
// huge figure.
std::vector<raster::point> round_rect_path(const raster::round_rect& shape, raster::box clip,
                                           int width) {
    // The margin exceeds the pen's reach from its path, so points moved to the margin's edge do
    // not bring ink into the clip.
    const std::int64_t reach = std::int64_t{width} + 2;
    const auto held = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    const raster::box band{shape.bounds.left, held(clip.top - reach), shape.bounds.right,
                           held(clip.bottom + reach)};
    const int first = held(clip.left - reach), last = held(clip.right + reach - 1);
    // The middle may fall between pixels: columns 0 to 9 give 4.5.
    const double cx = (static_cast<double>(shape.bounds.left) + shape.bounds.right - 1) / 2;
    const double cy = (static_cast<double>(shape.bounds.top) + shape.bounds.bottom - 1) / 2;
    const auto angle = [&](int x, int y) { return std::atan2(cy - y, x - cx); };
    std::vector<std::pair<double, raster::point>> around;
    for (const auto& s : raster::round_rect_outline(shape, band)) {
        // Pixels beyond the margin shrink to one point at its edge column, which keeps the angle
        // of the span's real end and so its place in the order.
        if (s.x0 < first) around.push_back({angle(s.x0, s.y), {first, s.y}});
        for (int x = std::max(s.x0, first); x <= std::min(s.x1 - 1, last); ++x)
            around.push_back({angle(x, s.y), {x, s.y}});
        if (s.x1 - 1 > last) around.push_back({angle(s.x1 - 1, s.y), {last, s.y}});
    }
    // With y turned upwards in the angle, rising order runs from the left through the bottom,
    // right and top: counterclockwise on screen, whatever the DC's arc direction.
    std::sort(around.begin(), around.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<raster::point> path;
    path.reserve(around.size() * 2);
    // Pixels in the same direction from the middle lie on the middle row, at an end of a flat
    // outline: the path goes out along them to the outermost and comes back.
    for (std::size_t i = 0; i < around.size();) {
        std::size_t end = i + 1;
        while (end < around.size() && around[end].first == around[i].first) ++end;
        const auto from_middle = [&](const auto& a, const auto& b) {
            return std::fabs(a.second.x - cx) < std::fabs(b.second.x - cx);
        };
        std::sort(around.begin() + static_cast<std::ptrdiff_t>(i),
                  around.begin() + static_cast<std::ptrdiff_t>(end), from_middle);
        // Columns 7, 8 and 9 in one direction give 7, 8, 9, 8, 7; a lone pixel is added once.
        for (std::size_t k = i; k < end; ++k) path.push_back(around[k].second);
        for (std::size_t k = end - 1; k > i; --k) path.push_back(around[k - 1].second);
        i = end;
    }
    return path;
}

// Returns the box that may have changed, for the caller to report: the figure's own box joined
// with what the stroke drew, since a wide pen can reach outside it.
raster::box draw_stroked_box(const dc_object& dc, const dc_pixels& pixels, raster::box box,
                             bool ellipse) {
    pen_stroke stroke(dc, pixels);
    const pen_shape& shape = stroke.shape();
    raster::box outline = box;
    if (shape.inside_frame) outline = inside_frame_box(box, shape.wide.width);
    // The brush fills inside the outline's path, where the band covers its edges: the corner
    // pixels that a round join leaves stay as they were.
    const bool wide = shape.kind == stroke_kind::wide || shape.kind == stroke_kind::wide_dashed;
    const raster::box inside = wide ? outline : box;
    // The fill comes before the stroke, so the pen's pixels end up on top.
    if (const auto& brush = tools_of(dc, pixels).brush) {
        if (ellipse)
            draw_ellipse_figure(pixels, inside, nullptr, &*brush);
        else
            draw_box_figure(pixels, inside, nullptr, &*brush);
    }
    if (outline.width() <= 0 || outline.height() <= 0) return box;
    const int direction = dc.attributes.arc_direction;
    // An ellipse of two pixels or less either way is stroked as a box.
    const bool round = ellipse && outline.width() > 2 && outline.height() > 2;
    // A wide pen strokes an ellipse as the round rectangle whose corners are the whole box.
    constexpr int largest_corner = 1 << 14;
    // Dashed pens and larger ellipses take the other branch, where the outline follows the arc
    // direction.
    if (round && shape.kind == stroke_kind::wide && outline.width() <= largest_corner &&
        outline.height() <= largest_corner) {
        const raster::round_rect whole{outline, static_cast<int>(outline.width()),
                                       static_cast<int>(outline.height())};
        stroke.path(round_rect_path(whole, pixels.bounds, shape.wide.width), true);
    } else {
        stroke.path(round ? ellipse_outline(outline, direction, pixels.bounds)
                          : box_outline(outline, direction),
                    true);
    }
    return box.united(stroke.drawn());
}

} // namespace vuro::gdi
