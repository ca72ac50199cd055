// Rectangles painted with a brush given by handle, as USER does: FillRect, FrameRect and
// InvertRect. They ignore the DC's mix mode.
#include "gdi/drawing_tools.h"
#include "gdi/entry.h"
#include "gdi/figures.h"

namespace vuro::gdi {

namespace {

// The rectangle's device box, if its edges are in order; `ordered` false for reversed edges.
std::optional<raster::box> ordered_box(const dc_object& d, const RECT& rect) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return std::nullopt;
    return device_rect(d, rect);
}

BOOL paint_rect(const dc_object& d, const RECT* rect, HBRUSH brush, bool frame) {
    // FillRect without a brush has nothing to do; FrameRect fails.
    if (!brush && !frame) return TRUE;
    if (!rect || !find<brush_object>(brush)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A rectangle given with reversed edges covers nothing: FillRect succeeds, FrameRect not.
    const auto area = ordered_box(d, *rect);
    if (!area) return frame ? FALSE : TRUE;
    const auto pixels = pixels_of(d);
    if (const auto paint = brush_paint(brush, d, pixels, R2_COPYPEN)) {
        if (frame)
            draw_frame(pixels, *area, *paint);
        else
            raster::fill(pixels, *area, *paint);
        pixels.changed(*area);
    }
    return TRUE;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace raster = vuro::raster;

extern "C" int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return dc_call(
        "FillRect", dc, FALSE, [&](dc_object& d) { return paint_rect(d, rect, brush, false); },
        rect, brush);
}

extern "C" int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return dc_call(
        "FrameRect", dc, FALSE, [&](dc_object& d) { return paint_rect(d, rect, brush, true); },
        rect, brush);
}

extern "C" BOOL WINAPI InvertRect(HDC dc, const RECT* rect) {
    return dc_call(
        "InvertRect", dc, FALSE,
        [&](dc_object& d) {
            if (!rect) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            const auto area = ordered_box(d, *rect);
            if (!area) return TRUE;
            const auto pixels = pixels_of(d);
            raster::fill(pixels, *area, raster::paint::solid(0, R2_NOT));
            pixels.changed(*area);
            return TRUE;
        },
        rect);
}
