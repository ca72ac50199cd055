// Rectangular regions and the clip region of a DC.
#include "gdi/entry.h"
#include "gdi/box_rect.h"
#include "gdi/dc.h"
#include "gdi/handle_table.h"

#include <algorithm>

namespace vuro::gdi {

std::optional<raster::region_op> region_op_of(int mode) {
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

int select_clip(dc_object& dc, const raster::region* shape) {
    // The DC keeps its own copy: the program may delete its region at once.
    if (shape)
        dc.attributes.clip = *shape;
    else
        dc.attributes.clip.reset();
    // effective_clip() compares only the visible area and the target's count, not the clip region,
    // so without this reset drawing would go on with the old clip. Any dc_pixels taken earlier
    // holds a span into this cache and must not be used afterwards.
    dc.cached_clip = {};
    // The kind describes the clip after cutting to the visible area: a rectangle wholly outside it
    // gives NULLREGION, not SIMPLEREGION.
    return region_kind(device_clip(dc));
}

raster::region own_clip_or_area(const dc_object& dc) {
    return dc.attributes.clip ? *dc.attributes.clip : raster::region(device_bounds(dc));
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
            const auto op = region_op_of(mode);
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

extern "C" BOOL WINAPI SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    return gdi_call(
        "SetRectRgn",
        [&]() -> BOOL {
            auto* r = resolve<region_object>(rgn);
            if (!r) return FALSE;
            r->shape = raster::region({left, top, right, bottom});
            return TRUE;
        },
        rgn, left, top, right, bottom);
}
