// Figures, lines and single pixels.
#include "raster/ellipse_interior.h"
#include "gdi/figures.h"
#include "gdi/handle_table.h"
#include "raster/line_raster.h"
#include "kernel/trace.h"
#include "raster/ellipse.h"
#include "kernel/layer_lock.h"

#include <algorithm>
#include <climits>

namespace vuro::gdi {

namespace {

// Paints the interior before the outline, so the pen wins wherever both touch a pixel. A missing
// pen or brush skips its own pass only.
void draw_ellipse_figure(const dc_pixels& pixels, raster::box box, std::optional<raster::pixel> pen,
                         std::optional<raster::pixel> brush) {
    // Up to 2 pixels across there is no room for an inside, so the rectangle rules apply: with a
    // pen, a 2 x 5 box is all frame.
    if (box.width() <= 2 || box.height() <= 2) {
        draw_box_figure(pixels, box, pen, brush);
        return;
    }
    // Each row's runs are found once for the whole clip, then cut by its boxes.
    const raster::box reach = pixels.clip_bounds();
    // The reach is one box around the whole clip and may take in pixels between the clip's boxes,
    // so each run still has to pass fill_clipped_run.
    if (brush)
        raster::visit_ellipse_interior(box, reach, [&](int y, int left, int right) {
            fill_clipped_run(pixels, y, left, right, *brush);
        });
    if (!pen) return;
    // One clip box: the outline is written straight into the pixels, with no call per run.
    if (pixels.clip.size() == 1)
        raster::draw_ellipse(pixels.surface, box, reach, *pen);
    else
        raster::visit_ellipse_outline(box, reach, [&](int y, int left, int right) {
            fill_clipped_run(pixels, y, left, right, *pen);
        });
}

using figure_drawer = void (*)(const dc_pixels&, raster::box, std::optional<raster::pixel>,
                               std::optional<raster::pixel>);

// The common path of Ellipse and Rectangle: corners become a device box, pen and brush become
// pixel values, and the given drawer paints them. An empty box still returns TRUE; a corner
// outside the int range returns FALSE before anything is drawn.
BOOL draw_figure(const char* name, HDC dc, int left, int top, int right, int bottom,
                 figure_drawer draw) {
    trace::writef(trace::channel::gdi, "%s(%p, %d, %d, %d, %d)", name, static_cast<void*>(dc), left,
                  top, right, bottom);
    const dc_object* d = resolve_dc(dc);
    if (!d) return FALSE;
    const auto box = figure_box(*d, left, top, right, bottom);
    if (!box) return FALSE;
    const auto pixels = pixels_of(*d);
    // The pixels must be fetched first, because pen and brush colours are converted by them.
    draw(pixels, *box, pen_pixel(*d, pixels), brush_pixel(d->attributes.brush, pixels));
    pixels.changed(*box);
    return TRUE;
}

// The column or row after n, staying in the int range.
int after(int n) {
    return n == INT_MAX ? n : n + 1;
}

// The pixel at a logical point, if it lies inside the DC's clip.
struct clipped_point {
    dc_pixels pixels;
    raster::point at;
};

// Finds the pixels and the device point for SetPixel and GetPixel. A failed conversion and a point
// outside every clip box give the same empty result, which both callers turn into CLR_INVALID.
std::optional<clipped_point> visible_point(const dc_object& dc, int x, int y) {
    const auto at = device_point(dc, x, y);
    if (!at) return std::nullopt;
    auto pixels = pixels_of(dc);
    // Moving pixels takes along the clip that this loop walks, so the function has to return at
    // once.
    for (const auto& clip : pixels.clip)
        if (clip.contains(at->x, at->y)) return clipped_point{std::move(pixels), *at};
    return std::nullopt;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace raster = vuro::raster;

extern "C" BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
    // Held until the return, since the DC pointer and its pixels are in use up to then.
    const vuro::layer_lock::guard in_call;
    return draw_figure("Ellipse", dc, left, top, right, bottom, draw_ellipse_figure);
}

extern "C" BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    const vuro::layer_lock::guard in_call;
    return draw_figure("Rectangle", dc, left, top, right, bottom, draw_box_figure);
}

extern "C" int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const vuro::layer_lock::guard in_call;
    const dc_object* d = resolve_dc(dc);
    if (!d) return FALSE;
    // The lookup find leaves the last error alone, so it is set here for a null rectangle as well
    // as for a bad brush.
    if (!rect || !find<brush_object>(brush)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A rectangle given with reversed edges covers nothing.
    if (rect->left >= rect->right || rect->top >= rect->bottom) return TRUE;
    const auto a = device_point(*d, rect->left, rect->top);
    const auto b = device_point(*d, rect->right, rect->bottom);
    if (!a || !b) return FALSE;
    // The order is restored after conversion, because a mapping that flips an axis swaps the
    // edges: y from 0 to 10 may become 0 to -10, giving top -10 and bottom 0. Unlike figure_box,
    // GM_ADVANCED adds nothing here.
    const raster::box area{std::min(a->x, b->x), std::min(a->y, b->y), std::max(a->x, b->x),
                           std::max(a->y, b->y)};
    const auto pixels = pixels_of(*d);
    // A null brush gives no colour; the call then succeeds without painting or reporting a change.
    if (const auto colour = brush_pixel(brush, pixels)) {
        for (const auto& clip : pixels.clip) raster::fill_rect(pixels.surface, area, clip, *colour);
        pixels.changed(area);
    }
    return TRUE;
}

extern "C" COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour) {
    const vuro::layer_lock::guard in_call;
    const dc_object* d = resolve_dc(dc);
    if (!d) return CLR_INVALID;
    const auto p = visible_point(*d, x, y);
    if (!p) return CLR_INVALID;
    const raster::pixel value = p->pixels.pixel_of(colour);
    raster::set_pixel(p->pixels.surface, p->at.x, p->at.y, value);
    // The right and bottom edges lie outside a box, so pixel (5, 7) is reported as 5, 7, 6, 8.
    p->pixels.changed({p->at.x, p->at.y, after(p->at.x), after(p->at.y)});
    // Converted back from the stored pixel value, not echoed from the argument.
    return pixel_to_colour(value);
}

extern "C" COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    const vuro::layer_lock::guard in_call;
    const dc_object* d = resolve_dc(dc);
    if (!d) return CLR_INVALID;
    const auto p = visible_point(*d, x, y);
    if (!p) return CLR_INVALID;
    // The result is dereferenced without a check, which relies on visible_point having found the
    // point inside the clip and on the clip staying within the surface.
    return pixel_to_colour(*raster::get_pixel(p->pixels.surface, p->at.x, p->at.y));
}

extern "C" BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    const vuro::layer_lock::guard in_call;
    return with_dc(dc, FALSE, [&](dc_object& d) {
        if (previous) *previous = d.attributes.position;
        // Kept in logical units and converted only by LineTo, so a mapping changed in between also
        // moves the start of the next line.
        d.attributes.position = {x, y};
        return TRUE;
    });
}

extern "C" BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT position) {
    const vuro::layer_lock::guard in_call;
    return with_dc(dc, FALSE, [&](dc_object& d) {
        if (!position) return FALSE;
        *position = d.attributes.position;
        return TRUE;
    });
}

extern "C" BOOL WINAPI LineTo(HDC dc, int x, int y) {
    const vuro::layer_lock::guard in_call;
    dc_object* d = resolve_dc(dc);
    if (!d) return FALSE;
    const auto from = device_point(*d, d->attributes.position.x, d->attributes.position.y);
    const auto to = device_point(*d, x, y);
    // Leaving here keeps the old position, so a failed call does not move it.
    if (!from || !to) return FALSE;
    const auto pixels = pixels_of(*d);
    if (const auto pen = pen_pixel(*d, pixels)) {
        for (const auto& clip : pixels.clip) draw_line(pixels.surface, *from, *to, clip, *pen);
        // Both end points are put inside the reported box: a line from (10, 20) to (4, 25) reports
        // 4, 20, 11, 26.
        pixels.changed({std::min(from->x, to->x), std::min(from->y, to->y),
                        after(std::max(from->x, to->x)), after(std::max(from->y, to->y))});
    }
    // The position moves even when a null pen drew nothing.
    d->attributes.position = {x, y};
    return TRUE;
}
