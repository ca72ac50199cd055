// Regions of figure shapes: CreateEllipticRgn, CreateEllipticRgnIndirect, CreateRoundRectRgn and
// CreatePolygonRgn, CreatePolyPolygonRgn. Their corners are logical units taken as device units (a
// region has no DC); an elliptic or rounded region is the figure's inside on a box one pixel
// smaller to the right and below, as GDI makes them.
#include "gdi/device_path.h"
#include "gdi/entry.h"
#include "gdi/handle_table.h"
#include "gdi/objects.h"
#include "raster/ellipse_interior.h"
#include "raster/polygon_scan.h"
#include "raster/round_rect.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace vuro::gdi {

namespace {

HRGN make_region(raster::region shape) {
    return static_cast<HRGN>(add_object(region_object{std::move(shape)}));
}

// The box of a region shape: corners in order, right and bottom edges left out. Both corners at
// INT_MIN make an empty side already, with nothing to leave out.
raster::box shape_box(int left, int top, int right, int bottom) {
    const auto far_edge = [](int a, int b) {
        const int edge = std::max(a, b);
        return edge == INT_MIN ? edge : edge - 1;
    };
    return {std::min(left, right), std::min(top, bottom), far_edge(left, right),
            far_edge(top, bottom)};
}

HRGN elliptic_region(int left, int top, int right, int bottom) {
    const raster::box b = shape_box(left, top, right, bottom);
    std::vector<raster::span> spans;
    constexpr int reach = 1 << 20;
    if (b.width() >= 3 && b.height() >= 3) {
        raster::visit_ellipse_interior(b, {-reach, -reach, reach, reach},
                                       [&](int y, int x0, int x1) {
                                           spans.push_back({y, x0, x1});
                                       });
        return make_region(raster::region::of_spans(spans));
    }
    // A box of no width or height holds nothing (Wine makes a strip of a zero-width one).
    return make_region(b.empty() ? raster::region() : raster::region(b));
}

HRGN round_rect_region(int left, int top, int right, int bottom, int width, int height) {
    const raster::box b = shape_box(left, top, right, bottom);
    if (b.empty()) return make_region(raster::region());
    const auto corner = [](int size, std::int64_t limit) {
        const std::int64_t magnitude = std::llabs(std::int64_t{size});
        return static_cast<int>(std::min(magnitude, limit));
    };
    // Regions reach 2^20 pixels from the origin, and their corners 2^14 pixels.
    constexpr int reach = 1 << 20;
    constexpr std::int64_t largest_corner = 1 << 14;
    const raster::round_rect shape{b, corner(width, std::min(b.width(), largest_corner)),
                                   corner(height, std::min(b.height(), largest_corner))};
    return make_region(
        raster::region::of_spans(raster::round_rect_inside(shape, {-reach, -reach, reach, reach})));
}

// Polygons of fewer than two points add nothing; none at all make an empty region.
HRGN poly_polygon_region(const POINT* points, const INT* counts, int polygons, int mode) {
    if (!accepted(points && counts && polygons >= 0)) return nullptr;
    std::size_t total = 0;
    std::vector<int> sizes;
    for (int i = 0; i < polygons; ++i) {
        if (!accepted(counts[i] >= 0)) return nullptr;
        total += static_cast<std::size_t>(counts[i]);
        if (!accepted(total <= max_points)) return nullptr;
        sizes.push_back(counts[i]);
    }
    std::vector<raster::point> corners;
    corners.reserve(total);
    for (std::size_t i = 0; i < total; ++i) corners.push_back({points[i].x, points[i].y});
    constexpr int reach = 1 << 20;
    std::vector<raster::span> spans;
    raster::scan_polygons(
        corners, sizes, mode == WINDING ? raster::fill_rule::winding : raster::fill_rule::alternate,
        {-reach, -reach, reach, reach}, spans);
    return make_region(raster::region::of_spans(spans));
}

HRGN polygon_region(const POINT* points, int count, int mode) {
    if (!accepted(points && count > 0 && static_cast<std::size_t>(count) <= max_points))
        return nullptr;
    std::vector<raster::point> corners;
    corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) corners.push_back({points[i].x, points[i].y});
    // Regions reach 2^20 pixels from the origin: far beyond any surface, and a bound on the
    // rows scanned and kept.
    constexpr int reach = 1 << 20;
    const raster::box all{-reach, -reach, reach, reach};
    std::vector<raster::span> spans;
    raster::scan_polygon(
        corners, mode == WINDING ? raster::fill_rule::winding : raster::fill_rule::alternate, all,
        spans);
    return make_region(raster::region::of_spans(spans));
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" HRGN WINAPI CreateEllipticRgn(int left, int top, int right, int bottom) {
    return gdi_call(
        "CreateEllipticRgn", [&] { return elliptic_region(left, top, right, bottom); }, left, top,
        right, bottom);
}

extern "C" HRGN WINAPI CreateEllipticRgnIndirect(const RECT* rect) {
    return gdi_call(
        "CreateEllipticRgnIndirect",
        [&]() -> HRGN {
            if (!accepted(rect)) return nullptr;
            return elliptic_region(rect->left, rect->top, rect->right, rect->bottom);
        },
        rect);
}

extern "C" HRGN WINAPI CreateRoundRectRgn(int left, int top, int right, int bottom, int width,
                                          int height) {
    return gdi_call(
        "CreateRoundRectRgn",
        [&] { return round_rect_region(left, top, right, bottom, width, height); }, left, top,
        right, bottom, width, height);
}

extern "C" HRGN WINAPI CreatePolygonRgn(const POINT* points, int count, int mode) {
    return gdi_call(
        "CreatePolygonRgn", [&] { return polygon_region(points, count, mode); }, points, count,
        mode);
}

extern "C" HRGN WINAPI CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons,
                                            int mode) {
    return gdi_call(
        "CreatePolyPolygonRgn", [&] { return poly_polygon_region(points, counts, polygons, mode); },
        points, counts, polygons, mode);
}
