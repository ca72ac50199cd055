// GradientFill: rectangles shaded across or down, and triangles shaded between their corners, the
// corners given in logical units and the shading in device pixels.
#include "gdi/dc.h"
#include "gdi/entry.h"
#include "gdi/figures.h"
#include "raster/gradient.h"

#include <algorithm>

namespace vuro::gdi {

namespace {

// Only the position goes through the DC's mapping; the colour channels pass on as given and the
// vertex's alpha is dropped. A corner that leaves the int range gives nothing, and both fills then
// skip their whole figure.
std::optional<raster::shaded_point> device_corner(const dc_object& dc, const TRIVERTEX& v) {
    const auto p = device_point(dc, v.x, v.y);
    if (!p) return std::nullopt;
    return raster::shaded_point{p->x, p->y, {v.Red, v.Green, v.Blue}};
}

// A rectangle between two corners in either order: the colour of the corner nearer the left (or
// top) edge starts the shading.
bool fill_rect(const dc_object& dc, const dc_pixels& pixels, const TRIVERTEX& a, const TRIVERTEX& b,
               bool vertical) {
    // Both corners are converted before either is tested, so a rectangle with one bad corner draws
    // nothing.
    const auto first = device_corner(dc, a), second = device_corner(dc, b);
    if (!first || !second) return false;
    // Corners (30, 5) and (10, 20) become the box 10, 5, 30, 20. The casts lose nothing, since
    // device_corner started from int coordinates.
    const raster::box area{static_cast<int>(std::min(first->x, second->x)),
                           static_cast<int>(std::min(first->y, second->y)),
                           static_cast<int>(std::max(first->x, second->x)),
                           static_cast<int>(std::max(first->y, second->y))};
    // Only the axis of the shading decides. For those same corners a horizontal fill starts with
    // the second corner's colour, a vertical one with the first's. On a tie the given order
    // stands.
    const bool in_order = vertical ? first->y <= second->y : first->x <= second->x;
    const auto& from = in_order ? *first : *second;
    const auto& to = in_order ? *second : *first;
    raster::fill_gradient_box(pixels, area, from.colour, to.colour, vertical, pixels.monochrome);
    pixels.changed(area);
    return true;
}

bool fill_triangle(const dc_object& dc, const dc_pixels& pixels, const TRIVERTEX& a,
                   const TRIVERTEX& b, const TRIVERTEX& c) {
    const auto p = device_corner(dc, a), q = device_corner(dc, b), r = device_corner(dc, c);
    if (!p || !q || !r) return false;
    const raster::shaded_point corners[3] = {*p, *q, *r};
    raster::fill_gradient_triangle(pixels, corners, pixels.monochrome);
    // Given a braced list, std::minmax returns values and not references, so these names stay
    // valid after the list is gone. Together they give the triangle's bounding box, which is
    // reported as changed.
    const auto [left, right] = std::minmax({p->x, q->x, r->x});
    const auto [top, bottom] = std::minmax({p->y, q->y, r->y});
    pixels.changed({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                    static_cast<int>(bottom)});
    return true;
}

// Works in two passes, first over the indices of the whole mesh and then over its figures, so a
// bad index leaves the pixels untouched.
BOOL gradient_fill(const dc_object& dc, const TRIVERTEX* vertices, ULONG vertex_count,
                   const void* mesh, ULONG mesh_count, ULONG mode) {
    if (!vertices || !mesh || mesh_count == 0) return FALSE;
    // The mode is compared whole, because it also decides whether the mesh is read as triangles or
    // as rectangles.
    if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V &&
        mode != GRADIENT_FILL_TRIANGLE)
        return FALSE;
    // Every index is checked before anything is drawn.
    const auto valid = [&](ULONG i) { return i < vertex_count; };
    // With 4 vertices index 3 passes and 4 is refused; with a vertex count of 0 every index is
    // refused.
    if (mode == GRADIENT_FILL_TRIANGLE) {
        const auto* t = static_cast<const GRADIENT_TRIANGLE*>(mesh);
        for (ULONG i = 0; i < mesh_count; ++i)
            if (!valid(t[i].Vertex1) || !valid(t[i].Vertex2) || !valid(t[i].Vertex3)) return FALSE;
    } else {
        const auto* r = static_cast<const GRADIENT_RECT*>(mesh);
        for (ULONG i = 0; i < mesh_count; ++i)
            if (!valid(r[i].UpperLeft) || !valid(r[i].LowerRight)) return FALSE;
    }
    const dc_pixels pixels = pixels_of(dc);
    // A figure whose corners cannot be mapped makes the result FALSE, but &= does not stop the
    // loop: the figures after it are still drawn.
    bool drawn = true;
    for (ULONG i = 0; i < mesh_count; ++i) {
        if (mode == GRADIENT_FILL_TRIANGLE) {
            const auto& t = static_cast<const GRADIENT_TRIANGLE*>(mesh)[i];
            drawn &= fill_triangle(dc, pixels, vertices[t.Vertex1], vertices[t.Vertex2],
                                   vertices[t.Vertex3]);
        } else {
            const auto& r = static_cast<const GRADIENT_RECT*>(mesh)[i];
            drawn &= fill_rect(dc, pixels, vertices[r.UpperLeft], vertices[r.LowerRight],
                               mode == GRADIENT_FILL_RECT_V);
        }
    }
    return drawn ? TRUE : FALSE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" BOOL WINAPI GradientFill(HDC dc, PTRIVERTEX vertices, ULONG vertex_count, PVOID mesh,
                                    ULONG mesh_count, ULONG mode) {
    return dc_call(
        "GradientFill", dc, FALSE,
        [&](dc_object& d) {
            return gradient_fill(d, vertices, vertex_count, mesh, mesh_count, mode);
        },
        vertices, vertex_count, mesh, mesh_count, mode);
}
