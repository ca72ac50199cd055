// Rectangular regions and the clip region of a DC.
#include "gdi/entry.h"
#include "gdi/box_rect.h"
#include "gdi/dc.h"
#include "gdi/handle_table.h"

#include <algorithm>

namespace vuro::gdi {

namespace {

std::optional<raster::region_op> op_of(int mode) {
    switch (mode) {
    case RGN_AND:
        return raster::region_op::and_op;
    case RGN_OR:
        return raster::region_op::or_op;
    case RGN_XOR:
        return raster::region_op::xor_op;
    case RGN_DIFF:
        return raster::region_op::diff_op;
    default:
        return std::nullopt;
    }
}

// NULLREGION, SIMPLEREGION or COMPLEXREGION: a canonical region of one box is a rectangle.
int region_kind(const raster::region& r) {
    if (r.empty()) return NULLREGION;
    return r.boxes().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The DC's clip region to combine with: its own, or, without one, the whole of its surface.
raster::region current_clip(const dc_object& dc) {
    if (dc.attributes.clip) return *dc.attributes.clip;
    return raster::region(readable_area(dc));
}

// A rectangle of logical units in device units, its edges put in order (a mapping may turn it).
std::optional<raster::box> device_box(const mapping& m, int left, int top, int right, int bottom) {
    const auto x0 = x_to_device(m, left), y0 = y_to_device(m, top);
    const auto x1 = x_to_device(m, right), y1 = y_to_device(m, bottom);
    if (!x0 || !y0 || !x1 || !y1) return std::nullopt;
    return raster::box{std::min(*x0, *x1), std::min(*y0, *y1), std::max(*x0, *x1),
                       std::max(*y0, *y1)};
}

// The clip region combined with one rectangle of logical units: kept (and) or cut out (diff).
int clip_with_rect(HDC dc, int left, int top, int right, int bottom, raster::region_op op) {
    dc_object* d = resolve_dc(dc);
    if (!d) return ERROR;
    const auto rect = device_box(d->attributes.map, left, top, right, bottom);
    if (!rect) return ERROR;
    const raster::region shape(*rect);
    // Without a clip region of its own, the rectangle alone is what is kept.
    if (op == raster::region_op::and_op && !d->attributes.clip) return select_clip(*d, &shape);
    const raster::region combined = combine(current_clip(*d), shape, op);
    return select_clip(*d, &combined);
}

} // namespace

int select_clip(dc_object& dc, const raster::region* shape) {
    // The DC keeps its own copy: the program may delete its region at once.
    if (shape)
        dc.attributes.clip = *shape;
    else
        dc.attributes.clip.reset();
    dc.cached_clip = {};
    return region_kind(device_clip(dc));
}

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace raster = vuro::raster;

extern "C" HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    return gdi_call(
        "CreateRectRgn",
        [&]() -> HRGN {
            void* handle = add_object(region_object{raster::region({left, top, right, bottom})});
            return static_cast<HRGN>(handle);
        },
        left, top, right, bottom);
}

extern "C" int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    return gdi_call(
        "CombineRgn",
        [&]() -> int {
            auto* out = resolve<region_object>(destination);
            const auto* a = out ? resolve<region_object>(source1) : nullptr;
            if (!a) return ERROR;
            if (mode == RGN_COPY) {
                out->shape = a->shape;
                return region_kind(out->shape);
            }
            const auto* b = resolve<region_object>(source2);
            const auto op = op_of(mode);
            if (!b || !op) return ERROR;
            combine_into(out->shape, a->shape, b->shape, *op);
            return region_kind(out->shape);
        },
        destination, source1, source2, mode);
}

extern "C" int WINAPI GetRgnBox(HRGN rgn, LPRECT box) {
    return gdi_call(
        "GetRgnBox",
        [&]() -> int {
            const auto* r = resolve<region_object>(rgn);
            if (!r || !box) return ERROR;
            *box = rect_of(r->shape.bounds());
            return region_kind(r->shape);
        },
        rgn, box);
}

extern "C" int WINAPI SelectClipRgn(HDC dc, HRGN rgn) {
    return gdi_call(
        "SelectClipRgn",
        [&]() -> int {
            dc_object* d = resolve_dc(dc);
            const auto* r = d && rgn ? resolve<region_object>(rgn) : nullptr;
            if (!d || (rgn && !r)) return ERROR;
            return select_clip(*d, r ? &r->shape : nullptr);
        },
        dc, rgn);
}

extern "C" int WINAPI ExtSelectClipRgn(HDC dc, HRGN rgn, int mode) {
    return gdi_call(
        "ExtSelectClipRgn",
        [&]() -> int {
            dc_object* d = resolve_dc(dc);
            if (!d) return ERROR;
            if (!rgn) return mode == RGN_COPY ? select_clip(*d, nullptr) : ERROR;
            const auto* r = resolve<region_object>(rgn);
            if (!r) return ERROR;
            if (mode == RGN_COPY) return select_clip(*d, &r->shape);
            const auto op = op_of(mode);
            if (!op) return ERROR;
            const raster::region combined = combine(current_clip(*d), r->shape, *op);
            return select_clip(*d, &combined);
        },
        dc, rgn, mode);
}

extern "C" int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return gdi_call(
        "IntersectClipRect",
        [&]() -> int {
            return clip_with_rect(dc, left, top, right, bottom, raster::region_op::and_op);
        },
        dc, left, top, right, bottom);
}

extern "C" int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return gdi_call(
        "ExcludeClipRect",
        [&]() -> int {
            return clip_with_rect(dc, left, top, right, bottom, raster::region_op::diff_op);
        },
        dc, left, top, right, bottom);
}

extern "C" int WINAPI OffsetClipRgn(HDC dc, int x, int y) {
    return gdi_call(
        "OffsetClipRgn",
        [&]() -> int {
            dc_object* d = resolve_dc(dc);
            if (!d) return ERROR;
            if (!d->attributes.clip) return region_kind(device_clip(*d));
            // The offsets are logical sizes: scaled by the mapping, not moved by its origins.
            const mapping& m = d->attributes.map;
            const auto dx = detail::convert(x, 0, m.window_ext.cx, m.viewport_ext.cx, 0);
            const auto dy = detail::convert(y, 0, m.window_ext.cy, m.viewport_ext.cy, 0);
            if (!dx || !dy) return ERROR;
            raster::region moved = *d->attributes.clip;
            moved.offset(*dx, *dy);
            return select_clip(*d, &moved);
        },
        dc, x, y);
}

extern "C" int WINAPI GetClipBox(HDC dc, LPRECT box) {
    return gdi_call(
        "GetClipBox",
        [&]() -> int {
            const dc_object* d = resolve_dc(dc);
            if (!d || !box) return ERROR;
            const raster::region clip = device_clip(*d);
            // The corners go to logical units one by one and are not put back in order afterwards.
            const raster::box b = clip.bounds();
            const mapping& m = d->attributes.map;
            const auto left = x_to_logical(m, b.left), top = y_to_logical(m, b.top);
            const auto right = x_to_logical(m, b.right), bottom = y_to_logical(m, b.bottom);
            if (!left || !top || !right || !bottom) return ERROR;
            *box = {*left, *top, *right, *bottom};
            return region_kind(clip);
        },
        dc, box);
}

extern "C" HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
    return gdi_call(
        "CreateRectRgnIndirect",
        [&]() -> HRGN {
            if (!accepted(rect)) return nullptr;
            return static_cast<HRGN>(add_object(region_object{raster::region(box_of(*rect))}));
        },
        rect);
}

extern "C" int WINAPI OffsetRgn(HRGN rgn, int x, int y) {
    return gdi_call(
        "OffsetRgn",
        [&]() -> int {
            auto* r = find<region_object>(rgn);
            if (!r) return ERROR;
            r->shape.offset(x, y);
            return region_kind(r->shape);
        },
        rgn, x, y);
}

extern "C" BOOL WINAPI PtInRegion(HRGN rgn, int x, int y) {
    return gdi_call(
        "PtInRegion",
        [&]() -> BOOL {
            const auto* r = find<region_object>(rgn);
            if (!r) return FALSE;
            const auto& boxes = r->shape.boxes();
            return std::any_of(boxes.begin(), boxes.end(),
                               [&](const raster::box& b) { return b.contains(x, y); });
        },
        rgn, x, y);
}

extern "C" BOOL WINAPI RectInRegion(HRGN rgn, const RECT* rect) {
    return gdi_call(
        "RectInRegion",
        [&]() -> BOOL {
            const auto* r = find<region_object>(rgn);
            if (!r || !rect) return FALSE;
            // The rectangle's edges may come in either order.
            const raster::box wanted{
                std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
            const auto& boxes = r->shape.boxes();
            return std::any_of(boxes.begin(), boxes.end(), [&](const raster::box& b) {
                return !raster::intersect(b, wanted).empty();
            });
        },
        rgn, rect);
}

extern "C" BOOL WINAPI EqualRgn(HRGN a, HRGN b) {
    return gdi_call(
        "EqualRgn",
        [&]() -> BOOL {
            const auto* first = find<region_object>(a);
            const auto* second = find<region_object>(b);
            if (!first || !second) return ERROR;
            return first->shape == second->shape;
        },
        a, b);
}
