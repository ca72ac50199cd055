// Creating and deleting DCs, and the modes and colours that a DC keeps.
#include "gdi/attribute_calls.h"
#include "gdi/dc.h"
#include "gdi/entry.h"
#include "gdi/handle_table.h"
#include "gdi/objects.h"
#include "kernel/trace.h"

#include <utility>

namespace vuro::gdi {

HDC create_target_dc(std::shared_ptr<dc_target_source> source) {
    // A null source would leave target empty, and the DC would then pass for a memory DC without a
    // bitmap.
    if (!source) return nullptr;
    dc_object object;
    object.target = std::move(source);
    auto* dc = static_cast<HDC>(add_object(std::move(object)));
    // The defaults are selected in the stored object, and only once it has a handle, because this
    // raises the selection counts of the stock pen, brush and font.
    if (dc) reset_attributes(*find_dc(dc));
    trace::writef(trace::channel::gdi, "create_target_dc -> %p", static_cast<void*>(dc));
    return dc;
}

void release_target_dc(HDC dc) {
    // find_dc rather than resolve_dc, so a handle that is already gone is passed over without an
    // error being set.
    dc_object* d = find_dc(dc);
    if (!d || d->memory()) return;
    // Must come before remove_object, since it reads the selected handles from the DC to lower
    // their counts.
    release_selections(*d);
    trace::writef(trace::channel::gdi, "release_target_dc(%p)", static_cast<void*>(dc));
    remove_object(dc);
}

std::optional<raster::pixel> solid_brush_pixel(HBRUSH brush) {
    const auto* b = find<brush_object>(brush);
    if (!b || b->style != BS_SOLID) return std::nullopt;
    // False keeps the full colour instead of choosing black or white. Red, 0x0000FF as a COLORREF,
    // becomes pixel 0xFF0000: the two layouts hold red and blue at opposite ends.
    return colour_to_pixel(b->colour, false);
}

} // namespace vuro::gdi

using namespace vuro::gdi;
namespace trace = vuro::trace;

extern "C" HDC WINAPI CreateCompatibleDC(HDC dc) {
    return gdi_call(
        "CreateCompatibleDC",
        [&]() -> HDC {
            // Every DC here has the screen's format, so only the handle's validity matters.
            if (dc && !resolve_dc(dc)) return nullptr;
            // Nothing is copied from dc: the new DC has default attributes and the default bitmap,
            // whatever dc holds.
            HDC memory = create_memory_dc();
            return memory;
        },
        dc);
}

extern "C" BOOL WINAPI DeleteDC(HDC dc) {
    return dc_call("DeleteDC", dc, FALSE, [&](dc_object& d) -> BOOL {
        // A window's DC is given back by its owner (EndPaint, ReleaseDC), never deleted.
        if (!d.memory()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Also clears the bitmap's selected_in, so that it does not stay marked by a DC that is
        // gone.
        release_selections(d);
        return remove_object(dc);
    });
}

extern "C" int WINAPI SetGraphicsMode(HDC dc, int mode) {
    return dc_call(
        "SetGraphicsMode", dc, 0,
        [mode](dc_object& d) {
            // Neither mode is 0, so a result of 0 means failure; a refused mode leaves the current
            // one in place.
            if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
            return std::exchange(d.attributes.graphics_mode, mode);
        },
        mode);
}

extern "C" int WINAPI GetGraphicsMode(HDC dc) {
    return dc_call("GetGraphicsMode", dc, 0,
                   [](dc_object& d) { return d.attributes.graphics_mode; });
}

extern "C" int WINAPI SetBkMode(HDC dc, int mode) {
    return dc_call(
        "SetBkMode", dc, 0,
        [mode](dc_object& d) {
            if (mode != TRANSPARENT && mode != OPAQUE) return 0;
            return std::exchange(d.attributes.bk_mode, mode);
        },
        mode);
}

extern "C" int WINAPI GetBkMode(HDC dc) {
    return dc_call("GetBkMode", dc, 0, [](dc_object& d) { return d.attributes.bk_mode; });
}

// The colour is stored as given, a palette index included: 0x01000002 reads back unchanged and
// becomes 0x008000 only when colour_to_pixel resolves it. Failure is CLR_INVALID because 0 is
// black.
extern "C" COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour) {
    return dc_call(
        "SetBkColor", dc, COLORREF{CLR_INVALID},
        [colour](dc_object& d) { return std::exchange(d.attributes.bk_colour, colour); }, colour);
}

extern "C" COLORREF WINAPI GetBkColor(HDC dc) {
    return dc_call("GetBkColor", dc, COLORREF{CLR_INVALID},
                   [](dc_object& d) { return d.attributes.bk_colour; });
}

extern "C" COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour) {
    return dc_call(
        "SetTextColor", dc, COLORREF{CLR_INVALID},
        [colour](dc_object& d) { return std::exchange(d.attributes.text_colour, colour); }, colour);
}

extern "C" COLORREF WINAPI GetTextColor(HDC dc) {
    return dc_call("GetTextColor", dc, COLORREF{CLR_INVALID},
                   [](dc_object& d) { return d.attributes.text_colour; });
}

// The default alignment is itself 0, so failure needs GDI_ERROR; the flags are stored unchecked.
extern "C" UINT WINAPI SetTextAlign(HDC dc, UINT align) {
    return dc_call(
        "SetTextAlign", dc, UINT{GDI_ERROR},
        [align](dc_object& d) { return std::exchange(d.attributes.text_align, align); }, align);
}

extern "C" UINT WINAPI GetTextAlign(HDC dc) {
    return dc_call("GetTextAlign", dc, UINT{GDI_ERROR},
                   [](dc_object& d) { return d.attributes.text_align; });
}

extern "C" int WINAPI SetROP2(HDC dc, int mode) {
    return dc_call(
        "SetROP2", dc, 0,
        [mode](dc_object& d) {
            // R2_BLACK to R2_WHITE are the consecutive values 1 to 16, which leaves 0 free for
            // failure.
            if (!accepted(mode >= R2_BLACK && mode <= R2_WHITE)) return 0;
            return std::exchange(d.attributes.mix_mode, mode);
        },
        mode);
}

extern "C" int WINAPI GetROP2(HDC dc) {
    return dc_call("GetROP2", dc, 0, [](dc_object& d) { return d.attributes.mix_mode; });
}

extern "C" BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return dc_call(
        "SetBrushOrgEx", dc, FALSE,
        [&](dc_object& d) {
            // The origin is in device units, so x and y skip the DC's mapping.
            return replace(d.attributes.brush_origin, {x, y}, previous);
        },
        x, y, previous);
}

extern "C" BOOL WINAPI GetBrushOrgEx(HDC dc, LPPOINT origin) {
    return dc_call(
        "GetBrushOrgEx", dc, FALSE,
        [&](dc_object& d) { return give_back(d.attributes.brush_origin, origin); }, origin);
}

// The colour goes to a pixel and back, and the DC stays as it was. On a monochrome DC 0x808080
// sums to 384, above 382, and gives white, while 0x7F7F7F sums to 381 and gives black.
extern "C" COLORREF WINAPI GetNearestColor(HDC dc, COLORREF colour) {
    return dc_call(
        "GetNearestColor", dc, CLR_INVALID,
        [&](dc_object& d) {
            // What the DC's pixels can hold: a colour of the palette resolved, one bit a pixel
            // the nearer of black and white.
            return pixel_to_colour(colour_to_pixel(colour, draws_monochrome(d)));
        },
        colour);
}
