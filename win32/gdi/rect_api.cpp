// Rectangles painted with a brush given by handle, as USER does: FillRect, FrameRect and
// InvertRect, and the dotted focus frame of DrawFocusRect. They ignore the DC's mix mode.
#include "gdi/drawing_tools.h"
#include "gdi/entry.h"
#include "gdi/figures.h"
#include "raster/dotted_frame.h"

#include <climits>
#include <cstdint>
#include <utility>

namespace vuro::gdi {

namespace {

// The rectangle's device box. Edges in reverse order cover what a blit of the negative extent
// covers, as measured: from the right (bottom) edge's next column (row) to the left (top) edge's
// column (row), both included: (12, 8)-(2, 2) covers columns 3 to 12 and rows 3 to 8.
std::optional<raster::box> blit_box(const dc_object& d, const RECT& rect) {
    const auto covered = [](LONG from, LONG to) {
        const std::int64_t a = from, b = to;
        return a <= b ? std::pair{a, b} : std::pair{b + 1, a + 1};
    };
    const auto [left, right] = covered(rect.left, rect.right);
    const auto [top, bottom] = covered(rect.top, rect.bottom);
    if (left == right || top == bottom || right > INT_MAX || bottom > INT_MAX) return raster::box{};
    return device_rect(d, {static_cast<LONG>(left), static_cast<LONG>(top),
                           static_cast<LONG>(right), static_cast<LONG>(bottom)});
}

BOOL paint_rect(const dc_object& d, const RECT* rect, HBRUSH brush, bool frame) {
    // FillRect without a brush has nothing to do; FrameRect fails.
    if (!brush && !frame) return TRUE;
    if (!rect || !find<brush_object>(brush)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // FrameRect refuses an empty or reversed rectangle.
    if (frame && (rect->left >= rect->right || rect->top >= rect->bottom)) return FALSE;
    const auto area = blit_box(d, *rect);
    if (!area) return FALSE;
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
            if (!accepted(rect)) return FALSE;
            const auto area = blit_box(d, *rect);
            if (!area) return FALSE;
            const auto pixels = pixels_of(d);
            raster::fill(pixels, *area, raster::paint::solid(0, R2_NOT));
            pixels.changed(*area);
            return TRUE;
        },
        rect);
}

extern "C" BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect) {
    return dc_call(
        "DrawFocusRect", dc, FALSE,
        [&](dc_object& d) {
            if (!accepted(rect)) return FALSE;
            // Inverted dots, whatever the colours and mix mode of the DC: drawn twice, gone.
            const auto area = device_rect(d, *rect);
            if (!area) return FALSE;
            const auto pixels = pixels_of(d);
            raster::plot_dotted_frame(pixels, *area, raster::paint::solid(0, R2_NOT));
            pixels.changed(*area);
            return TRUE;
        },
        rect);
}
