// Arcs and the figures made of them: Arc, ArcTo, Chord, Pie, AngleArc, RoundRect, and the arc
// direction (SetArcDirection, GetArcDirection).
#include "gdi/device_path.h"
#include "gdi/drawing_tools.h"
#include "gdi/entry.h"
#include "gdi/figures.h"
#include "gdi/pen_stroke.h"
#include "gdi/stroked_figures.h"
#include "raster/polygon_scan.h"
#include "raster/radial_arc.h"
#include "raster/round_rect.h"
#include "raster/span_set.h"
#include "raster/target.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace vuro::gdi {

namespace {

enum class arc_figure { arc, arc_to, chord, pie };

// The last ellipse's outline sorted by direction, kept for the next arc of the same ellipse.
const raster::arc_outline& outline_of(raster::box bounds, raster::box clip) {
    static auto& last = *new std::optional<raster::arc_outline>;
    if (!last || !last->serves(bounds, clip)) last.emplace(bounds, clip);
    return *last;
}

struct arc_request {
    int left, top, right, bottom;
    int x_start, y_start, x_end, y_end;
};

// One-pixel arcs are their pixels; other pens stroke them as a path.
void stroke_pixels(pen_stroke& stroke, const dc_pixels& pixels, const raster::paint* pen,
                   const std::vector<raster::point>& points, bool closed) {
    if (stroke.shape().kind != stroke_kind::line || closed || !pen) {
        stroke.path(points, closed);
        return;
    }
    std::vector<raster::span> spans;
    spans.reserve(points.size());
    for (const raster::point p : points) spans.push_back({p.y, p.x, p.x + 1});
    raster::merge_spans(spans);
    raster::fill(pixels, spans, *pen);
}

BOOL draw_arc(dc_object& d, const arc_request& r, arc_figure figure) {
    auto box = figure_box(d, r.left, r.top, r.right, r.bottom);
    const auto start = device_point(d, r.x_start, r.y_start);
    const auto end = device_point(d, r.x_end, r.y_end);
    if (!box || !start || !end) return FALSE;
    const auto pixels = pixels_of(d);
    pen_stroke stroke(d, pixels);
    if (stroke.shape().inside_frame) box = inside_frame_box(*box, stroke.shape().wide.width);
    const bool clockwise = d.attributes.arc_direction == AD_CLOCKWISE;
    const raster::radial_arc arc{*box, start->x, start->y, end->x, end->y, clockwise};
    raster::arc_walk walk = outline_of(*box, pixels.bounds).walk(arc);
    std::vector<raster::point>& points = walk.pixels;
    const raster::point first = raster::arc_end(*box, start->x, start->y);
    const raster::point last = raster::arc_end(*box, end->x, end->y);
    const auto& tools = tools_of(d, pixels);
    const raster::paint* pen = tools.pen ? &*tools.pen : nullptr;
    raster::box changed = *box;
    if (figure == arc_figure::arc_to) {
        const auto from = device_point(d, d.attributes.position.x, d.attributes.position.y);
        if (!from) return FALSE;
        const raster::point line[] = {*from, !points.empty() ? points.front()
                                                             : (walk.has_last ? walk.last : first)};
        stroke.path(line, false);
        changed = changed.united(pixel_box(*from));
    }
    if (figure == arc_figure::chord || figure == arc_figure::pie) {
        // The arc up to where it stops, then back to its start: through the centre for a pie,
        // by the chord.
        std::vector<raster::point> outline = points;
        if (walk.has_last) outline.push_back(walk.last);
        if (!raster::lists_whole_outline(*box)) outline = raster::arc_samples(arc, 4096);
        if (figure == arc_figure::pie) outline.push_back(raster::arc_centre(*box));
        if (tools.brush && outline.size() >= 3) {
            std::vector<raster::span> inside;
            raster::scan_polygon(outline, raster::fill_rule::winding, pixels.bounds, inside);
            raster::fill(pixels, inside, *tools.brush);
        }
        // A chord of an arc of no pixel has nothing to close.
        if (!outline.empty() && (figure == arc_figure::pie || !points.empty())) {
            if (stroke.shape().kind == stroke_kind::line) {
                stroke_pixels(stroke, pixels, pen, points, false);
                std::vector<raster::point> rest;
                if (walk.has_last) rest.push_back(walk.last);
                if (figure == arc_figure::pie) rest.push_back(raster::arc_centre(*box));
                if (!points.empty())
                    rest.push_back(points.front());
                else if (walk.has_last)
                    rest.push_back(walk.last);
                stroke.path(rest, false);
            } else {
                stroke.path(outline, true);
            }
        }
    } else {
        // A wide or styled pen strokes a path on to the pixel where the arc stops: a wide line
        // covers that end point, a styled one leaves it out as a line does. An arc of no pixel
        // draws nothing.
        if (stroke.shape().kind != stroke_kind::line && walk.has_last && !points.empty())
            points.push_back(walk.last);
        stroke_pixels(stroke, pixels, pen, points, false);
    }
    if (figure == arc_figure::arc_to) d.attributes.position = logical_point(d, last);
    pixels.changed(changed.united(stroke.drawn()));
    return TRUE;
}

BOOL angle_arc(dc_object& d, int x, int y, DWORD radius, FLOAT start_angle, FLOAT sweep_angle) {
    if (radius > static_cast<DWORD>(INT_MAX)) return FALSE;
    const std::int64_t r = radius;
    if (x - r < INT_MIN || x + r > INT_MAX || y - r < INT_MIN || y + r > INT_MAX) return FALSE;
    const double to_radians = std::numbers::pi / 180;
    const double a0 = static_cast<double>(start_angle) * to_radians;
    const double a1 = (static_cast<double>(start_angle) + sweep_angle) * to_radians;
    const auto at = [&](double a) {
        return POINT{static_cast<LONG>(std::floor(x + r * std::cos(a) + 0.5)),
                     static_cast<LONG>(std::floor(y - r * std::sin(a) + 0.5))};
    };
    const POINT s = at(a0), e = at(a1);
    if (radius == 0) {
        // Nothing is drawn but the line to the centre, where the position is left.
        const auto from = device_point(d, d.attributes.position.x, d.attributes.position.y);
        const auto to = device_point(d, x, y);
        if (!from || !to) return FALSE;
        const auto pixels = pixels_of(d);
        pen_stroke stroke(d, pixels);
        const raster::point line[] = {*from, *to};
        stroke.path(line, false);
        pixels.changed(stroke.drawn());
        d.attributes.position = {x, y};
        return TRUE;
    }
    // AngleArc keeps its own direction: the sign of the sweep.
    const int direction = std::exchange(d.attributes.arc_direction,
                                        sweep_angle < 0 ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
    arc_request req{static_cast<int>(x - r),
                    static_cast<int>(y - r),
                    static_cast<int>(x + r),
                    static_cast<int>(y + r),
                    s.x,
                    s.y,
                    e.x,
                    e.y};
    // The arc runs between the two points on the circle: a sweep past a whole turn draws only
    // what it sweeps beyond it.
    const BOOL drawn = draw_arc(d, req, arc_figure::arc_to);
    d.attributes.arc_direction = direction;
    if (drawn) d.attributes.position = e;
    return drawn;
}

BOOL round_rect(const dc_object& d, int left, int top, int right, int bottom, int width,
                int height) {
    const auto box = figure_box(d, left, top, right, bottom);
    if (!box) return FALSE;
    if (box->width() <= 0 || box->height() <= 0) return TRUE;
    const auto& m = d.attributes.map;
    const auto w0 = x_to_device(m, 0), w1 = x_to_device(m, width);
    const auto h0 = y_to_device(m, 0), h1 = y_to_device(m, height);
    if (!w0 || !w1 || !h0 || !h1) return FALSE;
    // Corners are held at 2^14 pixels, beyond any surface, so that their outline can be listed.
    constexpr std::int64_t largest_corner = 1 << 14;
    const std::int64_t corner_width =
        std::min<std::int64_t>(std::llabs(std::int64_t{*w1} - *w0), largest_corner);
    const std::int64_t corner_height =
        std::min<std::int64_t>(std::llabs(std::int64_t{*h1} - *h0), largest_corner);
    // Corners under 3 pixels either way, once held to the box, are square: the figure is the
    // rectangle, with all that Rectangle does (a null pen's fill one pixel short right and below,
    // wide pens' joins).
    if (std::min(corner_width, box->width()) < 3 || std::min(corner_height, box->height()) < 3)
        return draw_rectangle(d, left, top, right, bottom);
    const auto pixels = pixels_of(d);
    pen_stroke stroke(d, pixels);
    // A wide inside-frame pen draws the figure of the box it shrinks to, corners held to that
    // box, as a plain pen of its width would.
    const raster::box figure =
        stroke.shape().inside_frame ? inside_frame_box(*box, stroke.shape().wide.width) : *box;
    const std::int64_t cw = std::min(corner_width, figure.width());
    const std::int64_t ch = std::min(corner_height, figure.height());
    const raster::round_rect shape{figure, static_cast<int>(cw), static_cast<int>(ch)};
    const auto& tools = tools_of(d, pixels);
    const auto outline = raster::round_rect_outline(shape, pixels.bounds);
    if (tools.brush) raster::fill(pixels, raster::inside_of_outline(outline), *tools.brush);
    if (stroke.shape().kind == stroke_kind::line && tools.pen) {
        raster::fill(pixels, outline, *tools.pen);
    } else if (stroke.draws()) {
        stroke.path(round_rect_path(shape, pixels.bounds, stroke.shape().wide.width), true);
    }
    pixels.changed(box->united(stroke.drawn()));
    return TRUE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int x_start,
                           int y_start, int x_end, int y_end) {
    return dc_call(
        "Arc", dc, FALSE,
        [&](dc_object& d) {
            return draw_arc(d, {left, top, right, bottom, x_start, y_start, x_end, y_end},
                            arc_figure::arc);
        },
        left, top, right, bottom, x_start, y_start, x_end, y_end);
}

extern "C" BOOL WINAPI ArcTo(HDC dc, int left, int top, int right, int bottom, int x_start,
                             int y_start, int x_end, int y_end) {
    return dc_call(
        "ArcTo", dc, FALSE,
        [&](dc_object& d) {
            return draw_arc(d, {left, top, right, bottom, x_start, y_start, x_end, y_end},
                            arc_figure::arc_to);
        },
        left, top, right, bottom, x_start, y_start, x_end, y_end);
}

extern "C" BOOL WINAPI Chord(HDC dc, int left, int top, int right, int bottom, int x_start,
                             int y_start, int x_end, int y_end) {
    return dc_call(
        "Chord", dc, FALSE,
        [&](dc_object& d) {
            return draw_arc(d, {left, top, right, bottom, x_start, y_start, x_end, y_end},
                            arc_figure::chord);
        },
        left, top, right, bottom, x_start, y_start, x_end, y_end);
}

extern "C" BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int x_start,
                           int y_start, int x_end, int y_end) {
    return dc_call(
        "Pie", dc, FALSE,
        [&](dc_object& d) {
            return draw_arc(d, {left, top, right, bottom, x_start, y_start, x_end, y_end},
                            arc_figure::pie);
        },
        left, top, right, bottom, x_start, y_start, x_end, y_end);
}

extern "C" BOOL WINAPI AngleArc(HDC dc, int x, int y, DWORD radius, FLOAT start_angle,
                                FLOAT sweep_angle) {
    return dc_call(
        "AngleArc", dc, FALSE,
        [&](dc_object& d) { return angle_arc(d, x, y, radius, start_angle, sweep_angle); }, x, y,
        radius);
}

extern "C" BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int width,
                                 int height) {
    return dc_call(
        "RoundRect", dc, FALSE,
        [&](dc_object& d) { return round_rect(d, left, top, right, bottom, width, height); }, left,
        top, right, bottom, width, height);
}

extern "C" int WINAPI SetArcDirection(HDC dc, int direction) {
    return dc_call(
        "SetArcDirection", dc, 0,
        [&](dc_object& d) {
            if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            return std::exchange(d.attributes.arc_direction, direction);
        },
        direction);
}

extern "C" int WINAPI GetArcDirection(HDC dc) {
    return dc_call("GetArcDirection", dc, 0,
                   [](dc_object& d) { return d.attributes.arc_direction; });
}
