// Rectangular regions and the clip region of a DC.
#include "gdi/box_rect.h"
#include "gdi/dc.h"
#include "gdi/handle_table.h"
#include "kernel/trace.h"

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

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace raster = vuro::raster;
namespace trace = vuro::trace;

extern "C" HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    void* handle = add_object(region_object{raster::region({left, top, right, bottom})});
    trace::writef(trace::channel::gdi, "CreateRectRgn(%d, %d, %d, %d) -> %p", left, top, right,
                  bottom, handle);
    return static_cast<HRGN>(handle);
}

extern "C" int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    auto* out = find<region_object>(destination);
    const auto* a = find<region_object>(source1);
    if (!out || !a) return ERROR;
    if (mode == RGN_COPY) {
        out->shape = a->shape;
        return region_kind(out->shape);
    }
    const auto* b = find<region_object>(source2);
    const auto op = op_of(mode);
    if (!b || !op) return ERROR;
    combine_into(out->shape, a->shape, b->shape, *op);
    return region_kind(out->shape);
}

extern "C" int WINAPI GetRgnBox(HRGN rgn, LPRECT box) {
    const auto* r = find<region_object>(rgn);
    if (!r || !box) return ERROR;
    *box = rect_of(r->shape.bounds());
    return region_kind(r->shape);
}

extern "C" int WINAPI SelectClipRgn(HDC dc, HRGN rgn) {
    dc_object* d = find_dc(dc);
    const auto* r = find<region_object>(rgn);
    if (!d || (rgn && !r)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    // The DC keeps its own copy: the program may delete its region at once.
    if (r)
        d->attributes.clip = r->shape;
    else
        d->attributes.clip.reset();
    return region_kind(*device_clip(dc));
}

extern "C" int WINAPI GetClipBox(HDC dc, LPRECT box) {
    const auto clip = device_clip(dc);
    if (!clip || !box) return ERROR;
    // The corners go to logical units one by one and are not put back in order afterwards.
    const raster::box b = clip->bounds();
    POINT corners[2] = {{b.left, b.top}, {b.right, b.bottom}};
    if (!DPtoLP(dc, corners, 2)) return ERROR;
    *box = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return region_kind(*clip);
}
