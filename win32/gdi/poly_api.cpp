// Polylines, polygons and Bézier curves: Polyline, PolylineTo, PolyPolyline, Polygon,
// PolyPolygon, SetPolyFillMode, GetPolyFillMode, PolyBezier, PolyBezierTo.
#include "gdi/device_path.h"
#include "raster/scratch.h"
#include "gdi/drawing_tools.h"
#include "gdi/entry.h"
#include "gdi/pen_stroke.h"
#include "raster/bezier.h"
#include "raster/polygon_scan.h"
#include "raster/target.h"

#include <span>
#include <utility>
#include <vector>

namespace vuro::gdi {

namespace {

// These calls turn logical points into device points, draw them through one pen_stroke per call,
// and then report the touched area once. Points are converted before drawing begins, so a failed
// conversion leaves the surface and the current position alone. Curves are flattened into
// polylines and join the same path, and polygons are filled first and outlined afterwards. The
// forms ending in "To" put the current position in front of the given points and move it to the
// last one when done.
raster::fill_rule fill_rule_of(const dc_object& dc) {
    return dc.attributes.poly_fill_mode == WINDING ? raster::fill_rule::winding
                                                   : raster::fill_rule::alternate;
}

// Draws open polylines of device points, one after the other; the dash pattern starts again
// for each.
BOOL stroke_open(const dc_object& d, const std::vector<std::vector<raster::point>>& lines) {
    // The stroke keeps a reference to `pixels`, so `pixels` must be declared first and outlive it.
    const auto pixels = pixels_of(d);
    pen_stroke stroke(d, pixels);
    for (const auto& line : lines) {
        stroke.restart();
        stroke.path(line, false);
    }
    // The stroke unites the extents of its paths, so one report covers every line. With a null pen
    // nothing is drawn, yet the call still succeeds.
    pixels.changed(stroke.drawn());
    return TRUE;
}

// One open polyline of device points.
BOOL stroke_open(const dc_object& d, std::span<const raster::point> line) {
    const auto pixels = pixels_of(d);
    pen_stroke stroke(d, pixels);
    stroke.path(line, false);
    pixels.changed(stroke.drawn());
    return TRUE;
}

BOOL polyline(const dc_object& d, const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    auto line = device_points(d, points, static_cast<std::size_t>(count));
    if (!line) return FALSE;
    return stroke_open(d, std::span<const raster::point>(*line));
}

// One point is enough, because the current position supplies the start. From (0,0), the points
// (10,0) and (10,10) make a line of three points and leave the position at (10,10).
BOOL polyline_to(dc_object& d, const POINT* points, DWORD count) {
    if (!points || count == 0) return FALSE;
    const POINT from = d.attributes.position;
    auto line = device_points(d, &from, 1);
    auto rest = device_points(d, points, count);
    if (!line || !rest) return FALSE;
    // Joined into one path, so that the dash pattern and the pen's joins run on through the first
    // given point.
    line->insert(line->end(), rest->begin(), rest->end());
    stroke_open(d, std::span<const raster::point>(*line));
    // The position is kept in logical units, so the caller's point is stored, not the converted
    // one.
    d.attributes.position = points[count - 1];
    return TRUE;
}

BOOL poly_polyline(const dc_object& d, const POINT* points, const DWORD* counts, DWORD polylines) {
    if (!points || !counts || polylines == 0 || polylines > max_points) return FALSE;
    // All the lines are gathered before any is drawn, so a count below 2 late in the list refuses
    // the whole call with nothing on the surface. With counts 2 and 3, `at` is 0 for the first
    // line and 2 for the second.
    std::vector<std::vector<raster::point>> lines;
    std::size_t at = 0;
    for (DWORD i = 0; i < polylines; ++i) {
        if (counts[i] < 2 || at + counts[i] > max_points) return FALSE;
        auto line = device_points(d, points + at, counts[i]);
        if (!line) return FALSE;
        lines.push_back(std::move(*line));
        at += counts[i];
    }
    return stroke_open(d, lines);
}

// Polygons filled together by the DC's fill mode with its brush, each then outlined.
BOOL poly_polygon(const dc_object& d, const POINT* points, const INT* counts, int polygons) {
    // Tested ahead of the pointers, so zero polygons succeed even with null arrays; poly_polyline
    // refuses zero.
    if (polygons == 0) return TRUE;
    if (!points || !counts || polygons < 0 || static_cast<std::size_t>(polygons) > max_points)
        return FALSE;
    std::size_t total = 0;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2) return FALSE;
        total += static_cast<std::size_t>(counts[i]);
        // Checked after each addition rather than at the end, so the sum stops growing as soon as
        // it passes the limit.
        if (total > max_points) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
    }
    const auto all = device_points(d, points, total);
    if (!all) return FALSE;
    const auto pixels = pixels_of(d);
    const auto& tools = tools_of(d, pixels);
    const std::span<const int> sizes(counts, static_cast<std::size_t>(polygons));
    raster::box changed{};
    if (tools.brush) {
        std::vector<raster::span> inside;
        // All polygons go through one scan, so the fill rule also settles where they overlap:
        // under ALTERNATE, a square inside another leaves a hole.
        raster::scan_polygons(*all, sizes, fill_rule_of(d), pixels.bounds, inside);
        raster::fill(pixels, inside, *tools.brush);
        // A polygon's inside never reaches past its vertices, so the box around them covers the
        // fill.
        for (const raster::point p : *all) changed = changed.united(pixel_box(p));
    }
    // Stroked after the fill, so that the outline lies on top of the brush.
    pen_stroke stroke(d, pixels);
    std::size_t at = 0;
    for (const int count : sizes) {
        stroke.restart();
        stroke.path(std::span(*all).subspan(at, static_cast<std::size_t>(count)), true);
        at += static_cast<std::size_t>(count);
    }
    pixels.changed(changed.united(stroke.drawn()));
    return TRUE;
}

// The polyline through the curves of `points`: the first point, then three per curve.
// Kept from call to call, so that a curve allocates nothing once it has grown.
std::vector<raster::point>& flattened_line() {
    // One buffer per thread, so threads drawing at the same time do not share it.
    thread_local std::vector<raster::point> line;
    return line;
}

// `points` must not be empty. The result views the thread's buffer and holds only until the next
// call on this thread.
std::span<const raster::point> flattened(const std::vector<raster::point>& points) {
    std::vector<raster::point>& line = flattened_line();
    line.assign(1, points.front());
    // Neighbouring curves share an end point, hence steps of three: 7 points give curves 0 to 3
    // and 3 to 6, and the loop stops at i = 6.
    for (std::size_t i = 0; i + 3 < points.size(); i += 3)
        raster::flatten_bezier(points[i], points[i + 1], points[i + 2], points[i + 3], line);
    return line;
}

// A first point and three per curve make 4, 7, 10 and so on, which is what the remainder of 1
// tests.
BOOL poly_bezier(const dc_object& d, const POINT* points, DWORD count) {
    if (!points || count < 4 || count % 3 != 1) return FALSE;
    const auto device = device_points(d, points, count);
    if (!device) return FALSE;
    // Held until the stroke is finished, because the span being drawn points into this buffer.
    const raster::scratch_scope trim(flattened_line());
    return stroke_open(d, flattened(*device));
}

// The current position is the first curve's start, so the count is a multiple of three: 6 given
// points become 7 and make two curves.
BOOL poly_bezier_to(dc_object& d, const POINT* points, DWORD count) {
    if (!points || count < 3 || count % 3 != 0 || count > max_points) return FALSE;
    const POINT from = d.attributes.position;
    auto device = device_points(d, &from, 1);
    const auto rest = device_points(d, points, count);
    if (!device || !rest) return FALSE;
    device->insert(device->end(), rest->begin(), rest->end());
    const raster::scratch_scope trim(flattened_line());
    stroke_open(d, flattened(*device));
    d.attributes.position = points[count - 1];
    return TRUE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
    return dc_call(
        "Polyline", dc, FALSE, [&](dc_object& d) { return polyline(d, points, count); }, points,
        count);
}

extern "C" BOOL WINAPI PolylineTo(HDC dc, const POINT* points, DWORD count) {
    return dc_call(
        "PolylineTo", dc, FALSE, [&](dc_object& d) { return polyline_to(d, points, count); },
        points, count);
}

extern "C" BOOL WINAPI PolyPolyline(HDC dc, const POINT* points, const DWORD* counts,
                                    DWORD polylines) {
    return dc_call(
        "PolyPolyline", dc, FALSE,
        [&](dc_object& d) { return poly_polyline(d, points, counts, polylines); }, points, counts,
        polylines);
}

// A single polygon is passed as a list of one, with the address of `count` as its array of sizes.
extern "C" BOOL WINAPI Polygon(HDC dc, const POINT* points, int count) {
    return dc_call(
        "Polygon", dc, FALSE,
        [&](dc_object& d) { return count < 2 ? FALSE : poly_polygon(d, points, &count, 1); },
        points, count);
}

extern "C" BOOL WINAPI PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
    return dc_call(
        "PolyPolygon", dc, FALSE,
        [&](dc_object& d) { return poly_polygon(d, points, counts, polygons); }, points, counts,
        polygons);
}

// Returns the previous mode. Neither valid mode is 0, so 0 can stand for failure, and a bad mode
// leaves the old one set.
extern "C" int WINAPI SetPolyFillMode(HDC dc, int mode) {
    return dc_call(
        "SetPolyFillMode", dc, 0,
        [&](dc_object& d) {
            if (mode != ALTERNATE && mode != WINDING) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            return std::exchange(d.attributes.poly_fill_mode, mode);
        },
        mode);
}

extern "C" int WINAPI GetPolyFillMode(HDC dc) {
    return dc_call("GetPolyFillMode", dc, 0,
                   [](dc_object& d) { return d.attributes.poly_fill_mode; });
}

extern "C" BOOL WINAPI PolyBezier(HDC dc, const POINT* points, DWORD count) {
    return dc_call(
        "PolyBezier", dc, FALSE, [&](dc_object& d) { return poly_bezier(d, points, count); },
        points, count);
}

// A successful call moves the current position, so a later PolylineTo or PolyBezierTo carries on
// from the curve's end.
extern "C" BOOL WINAPI PolyBezierTo(HDC dc, const POINT* points, DWORD count) {
    return dc_call(
        "PolyBezierTo", dc, FALSE, [&](dc_object& d) { return poly_bezier_to(d, points, count); },
        points, count);
}
