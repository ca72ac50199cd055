// Brushes beyond the solid ones: hatched, from a bitmap's pattern, from a LOGBRUSH; and the DC
// pen and brush colours of the stock DC_PEN and DC_BRUSH.
#include "gdi/entry.h"
#include "gdi/handle_table.h"
#include "gdi/stock_objects.h"
#include "raster/patterns.h"

#include <memory>
#include <utility>

namespace vuro::gdi {

namespace {

HBRUSH add_brush(brush_object brush) {
    return static_cast<HBRUSH>(add_object(std::move(brush)));
}

HBRUSH hatch_brush(int hatch, COLORREF colour) {
    // Only the six hatches exist; anything else makes no brush.
    if (hatch < 0 || hatch >= raster::hatch_styles) return nullptr;
    return add_brush(brush_object::made(BS_HATCHED, colour, hatch));
}

// The bitmap's pixels as they are now: later drawing into the bitmap, or deleting it, does not
// change the brush.
HBRUSH pattern_brush(HBITMAP bitmap) {
    auto* b = resolve<bitmap_object>(bitmap);
    if (!b) return nullptr;
    auto pattern = std::make_shared<brush_pattern>();
    const raster::surface_view from = b->pixels.view();
    pattern->pixels = raster::surface(from.width, from.height);
    const raster::surface_view to = pattern->pixels.view();
    raster::copy_rect(to, 0, 0, from, from.bounds(), to.bounds());
    pattern->monochrome = b->monochrome;
    brush_object brush = brush_object::made(BS_PATTERN, 0);
    brush.pattern = std::move(pattern);
    brush.pattern_bitmap = bitmap;
    return add_brush(std::move(brush));
}

HBRUSH brush_from(const LOGBRUSH* look) {
    if (!accepted(look)) return nullptr;
    switch (look->lbStyle) {
    case BS_SOLID:
        return add_brush(brush_object::made(BS_SOLID, look->lbColor));
    case BS_NULL:
        return static_cast<HBRUSH>(stock_object(NULL_BRUSH));
    case BS_HATCHED:
        return hatch_brush(static_cast<int>(look->lbHatch), look->lbColor);
    case BS_PATTERN:
        return pattern_brush(reinterpret_cast<HBITMAP>(look->lbHatch));
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF colour) {
    return gdi_call(
        "CreateHatchBrush", [&] { return hatch_brush(hatch, colour); }, hatch, colour);
}

extern "C" HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    return gdi_call(
        "CreatePatternBrush", [&] { return pattern_brush(bitmap); }, bitmap);
}

extern "C" HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* look) {
    return gdi_call(
        "CreateBrushIndirect", [&] { return brush_from(look); }, look);
}

extern "C" COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF colour) {
    return dc_call(
        "SetDCPenColor", dc, COLORREF{CLR_INVALID},
        [&](dc_object& d) { return std::exchange(d.attributes.dc_pen_colour, colour); }, colour);
}

extern "C" COLORREF WINAPI GetDCPenColor(HDC dc) {
    return dc_call("GetDCPenColor", dc, COLORREF{CLR_INVALID},
                   [](dc_object& d) { return d.attributes.dc_pen_colour; });
}

extern "C" COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF colour) {
    return dc_call(
        "SetDCBrushColor", dc, COLORREF{CLR_INVALID},
        [&](dc_object& d) { return std::exchange(d.attributes.dc_brush_colour, colour); }, colour);
}

extern "C" COLORREF WINAPI GetDCBrushColor(HDC dc) {
    return dc_call("GetDCBrushColor", dc, COLORREF{CLR_INVALID},
                   [](dc_object& d) { return d.attributes.dc_brush_colour; });
}
