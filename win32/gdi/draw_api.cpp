// Figures, lines and single pixels, drawn with the DC's realised pen and brush.
#include "gdi/attribute_calls.h"
#include "gdi/drawing_tools.h"
#include "gdi/entry.h"
#include "gdi/figures.h"
#include "gdi/pen_stroke.h"
#include "gdi/stroked_figures.h"
#include "raster/line_raster.h"
#include "raster/mix.h"

#include <algorithm>
#include <climits>

namespace vuro::gdi {

namespace {

using figure_drawer = void (*)(const raster::target&, raster::box, const raster::paint*,
                               const raster::paint*);

// Whether the DC's pen may draw as a band or a dash pattern, from the pen alone: the solid
// one-pixel pens that most calls draw with skip working out the pen's shape.
bool may_stroke(const dc_object& d) {
    const auto* pen = find<pen_object>(d.attributes.pen);
    if (!pen) return false;
    const int style = pen->base_style();
    return pen->extended || pen->geometric() ||
           (style != PS_SOLID && style != PS_INSIDEFRAME && style != PS_NULL);
}

BOOL draw_figure(const dc_object& d, int left, int top, int right, int bottom, figure_drawer draw) {
    const auto box = figure_box(d, left, top, right, bottom);
    if (!box) return FALSE;
    const auto pixels = pixels_of(d);
    if (may_stroke(d) && strokes_figures(pen_shape_of(d))) {
        const bool ellipse = draw == draw_ellipse_figure;
        if (box->width() > 0 && box->height() > 0)
            pixels.changed(draw_stroked_box(d, pixels, *box, ellipse));
        return TRUE;
    }
    const drawing_tools& tools = tools_of(d, pixels);
    draw(pixels, *box, tools.pen ? &*tools.pen : nullptr, tools.brush ? &*tools.brush : nullptr);
    pixels.changed(*box);
    return TRUE;
}

// A line drawn with a dashed or wide pen, its shape worked out once; false, with nothing
// drawn, when the pen draws it as a one-pixel line.
bool stroke_line(const dc_object& d, const dc_pixels& pixels, raster::point from,
                 raster::point to) {
    pen_stroke stroke(d, pixels);
    if (!strokes_figures(stroke.shape())) return false;
    const raster::point path[] = {from, to};
    stroke.path(path, false);
    pixels.changed(stroke.drawn());
    return true;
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

std::optional<clipped_point> visible_point(const dc_object& dc, int x, int y) {
    const auto at = device_point(dc, x, y);
    if (!at) return std::nullopt;
    auto pixels = pixels_of(dc);
    if (!pixels.shows(*at)) return std::nullopt;
    return clipped_point{pixels, *at};
}

// SetPixel and SetPixelV: the colour through the DC's mix mode; the pixel drawn, if visible.
std::optional<raster::pixel> set_pixel(const dc_object& d, int x, int y, COLORREF colour) {
    const auto p = visible_point(d, x, y);
    if (!p) return std::nullopt;
    const raster::pixel value = p->pixels.pixel_of(colour);
    // The clip shows the point: its one pixel is mixed in place.
    raster::pixel& at = p->pixels.surface.row(p->at.y)[p->at.x];
    at = raster::mix_of(d.attributes.mix_mode, value)(at);
    p->pixels.changed({p->at.x, p->at.y, after(p->at.x), after(p->at.y)});
    return value;
}

} // namespace

BOOL draw_rectangle(const dc_object& dc, int left, int top, int right, int bottom) {
    return draw_figure(dc, left, top, right, bottom, draw_box_figure);
}

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace raster = vuro::raster;

extern "C" BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return dc_call(
        "Ellipse", dc, FALSE,
        [&](dc_object& d) { return draw_figure(d, left, top, right, bottom, draw_ellipse_figure); },
        left, top, right, bottom);
}

extern "C" BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return dc_call(
        "Rectangle", dc, FALSE,
        [&](dc_object& d) { return draw_rectangle(d, left, top, right, bottom); }, left, top, right,
        bottom);
}

extern "C" COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour) {
    return dc_call(
        "SetPixel", dc, COLORREF{CLR_INVALID},
        [&](dc_object& d) {
            const auto value = set_pixel(d, x, y, colour);
            return value ? pixel_to_colour(*value) : COLORREF{CLR_INVALID};
        },
        x, y, colour);
}

extern "C" BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF colour) {
    return dc_call(
        "SetPixelV", dc, FALSE,
        [&](dc_object& d) { return set_pixel(d, x, y, colour) ? TRUE : FALSE; }, x, y, colour);
}

extern "C" COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    return dc_call(
        "GetPixel", dc, COLORREF{CLR_INVALID},
        [&](dc_object& d) {
            const auto p = visible_point(d, x, y);
            if (!p) return COLORREF{CLR_INVALID};
            return pixel_to_colour(*raster::get_pixel(p->pixels.surface, p->at.x, p->at.y));
        },
        x, y);
}

extern "C" BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    return dc_call(
        "MoveToEx", dc, FALSE,
        [&](dc_object& d) {
            return replace(d.attributes.position, {x, y}, previous);
        },
        x, y, previous);
}

extern "C" BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT position) {
    return dc_call(
        "GetCurrentPositionEx", dc, FALSE,
        [&](dc_object& d) { return give_back(d.attributes.position, position); }, position);
}

extern "C" BOOL WINAPI LineTo(HDC dc, int x, int y) {
    return dc_call(
        "LineTo", dc, FALSE,
        [&](dc_object& d) {
            const auto from = device_point(d, d.attributes.position.x, d.attributes.position.y);
            const auto to = device_point(d, x, y);
            if (!from || !to) return FALSE;
            const auto pixels = pixels_of(d);
            const bool stroked = may_stroke(d) && stroke_line(d, pixels, *from, *to);
            const auto& pen = tools_of(d, pixels).pen;
            if (!stroked && pen) {
                raster::draw_line(pixels, *from, *to, *pen);
                pixels.changed({std::min(from->x, to->x), std::min(from->y, to->y),
                                after(std::max(from->x, to->x)), after(std::max(from->y, to->y))});
            }
            d.attributes.position = {x, y};
            return TRUE;
        },
        x, y);
}
