// Changing a DC's clip region by rectangles and regions, reading it back, and asking what it lets
// through. Rectangles and points come in logical units; the clip region is kept in device units.
#include "gdi/box_rect.h"
#include "gdi/dc.h"
#include "gdi/entry.h"
#include "gdi/figures.h"
#include "gdi/handle_table.h"

#include <algorithm>

namespace vuro::gdi {

namespace {

// Gives the DC `shape` as its clip region; the kind of the region itself, which the calls that
// change a region by a rectangle answer (not that of the effective clip).
int replace_clip(dc_object& dc, const raster::region& shape) {
    select_clip(dc, &shape);
    return region_kind(shape);
}

int intersect_clip(dc_object& dc, const RECT& rect) {
    const auto box = device_rect(dc, rect);
    if (!box) return ERROR;
    // A DC without a clip region takes the rectangle as it is, even one outside its pixels or
    // without area, and says SIMPLEREGION whatever it got.
    if (!dc.attributes.clip) {
        replace_clip(dc, raster::region(*box));
        return SIMPLEREGION;
    }
    raster::region shape = *dc.attributes.clip;
    shape.limit(*box);
    return replace_clip(dc, shape);
}

int exclude_clip(dc_object& dc, const RECT& rect) {
    const auto box = device_rect(dc, rect);
    if (!box) return ERROR;
    raster::region shape = own_clip_or_area(dc);
    shape.remove(*box);
    return replace_clip(dc, shape);
}

int combine_clip(dc_object& dc, HRGN rgn, int mode) {
    if (mode == RGN_COPY) {
        const auto* r = rgn ? resolve<region_object>(rgn) : nullptr;
        if (rgn && !r) return ERROR;
        return select_clip(dc, r ? &r->shape : nullptr);
    }
    const auto op = region_op_of(mode);
    const auto* r = rgn && op ? resolve<region_object>(rgn) : nullptr;
    if (!r) return ERROR;
    const raster::region shape = combine(own_clip_or_area(dc), r->shape, *op);
    return select_clip(dc, &shape);
}

int offset_clip(dc_object& dc, int x, int y) {
    if (!dc.attributes.clip) return NULLREGION;
    // A logical distance: scaled by the extents, its sign turned where an axis is reversed.
    const mapping& m = dc.attributes.map;
    const auto dx = detail::convert(x, 0, m.window_ext.cx, m.viewport_ext.cx, 0);
    const auto dy = detail::convert(y, 0, m.window_ext.cy, m.viewport_ext.cy, 0);
    if (!dx || !dy) return ERROR;
    raster::region shape = *dc.attributes.clip;
    shape.offset(*dx, *dy);
    return replace_clip(dc, shape);
}

// 1 with a copy of the DC's clip region in `out`, 0 when the DC has none, -1 on bad handles.
int copy_clip(const dc_object& dc, HRGN out) {
    auto* r = out ? resolve<region_object>(out) : nullptr;
    if (!r) return -1;
    if (!dc.attributes.clip) return 0;
    r->shape = *dc.attributes.clip;
    return 1;
}

BOOL point_visible(const dc_object& dc, int x, int y) {
    const auto p = device_point(dc, x, y);
    if (!p) return FALSE;
    const raster::region clip = device_clip(dc);
    const auto& boxes = clip.boxes();
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const raster::box& b) { return b.contains(p->x, p->y); });
}

// Whether any pixel of the rectangle (its edges in either order) is inside the clip.
BOOL rect_visible(const dc_object& dc, const RECT& rect) {
    const auto box = device_rect(dc, rect);
    if (!box || box->empty()) return FALSE;
    const raster::region clip = device_clip(dc);
    const auto& boxes = clip.boxes();
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const raster::box& b) { return !raster::intersect(b, *box).empty(); });
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return dc_call(
        "IntersectClipRect", dc, ERROR,
        [&](dc_object& d) {
            return intersect_clip(d, {left, top, right, bottom});
        },
        left, top, right, bottom);
}

extern "C" int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return dc_call(
        "ExcludeClipRect", dc, ERROR,
        [&](dc_object& d) {
            return exclude_clip(d, {left, top, right, bottom});
        },
        left, top, right, bottom);
}

extern "C" int WINAPI ExtSelectClipRgn(HDC dc, HRGN rgn, int mode) {
    return dc_call(
        "ExtSelectClipRgn", dc, ERROR, [&](dc_object& d) { return combine_clip(d, rgn, mode); },
        rgn, mode);
}

extern "C" int WINAPI OffsetClipRgn(HDC dc, int x, int y) {
    return dc_call(
        "OffsetClipRgn", dc, ERROR, [&](dc_object& d) { return offset_clip(d, x, y); }, x, y);
}

extern "C" int WINAPI GetClipRgn(HDC dc, HRGN rgn) {
    return dc_call(
        "GetClipRgn", dc, -1, [&](dc_object& d) { return copy_clip(d, rgn); }, rgn);
}

extern "C" BOOL WINAPI PtVisible(HDC dc, int x, int y) {
    return dc_call(
        "PtVisible", dc, FALSE, [&](dc_object& d) { return point_visible(d, x, y); }, x, y);
}

extern "C" BOOL WINAPI RectVisible(HDC dc, const RECT* rect) {
    return dc_call(
        "RectVisible", dc, FALSE,
        [&](dc_object& d) { return rect ? rect_visible(d, *rect) : FALSE; }, rect);
}
