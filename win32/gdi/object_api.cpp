// Creating, selecting, querying and deleting GDI objects.
#include "gdi/entry.h"
#include "gdi/dc.h"
#include "gdi/dib_section.h"
#include "gdi/handle_table.h"
#include "gdi/pen_info.h"
#include "gdi/stock_objects.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vuro::gdi {

// Each call here resolves a handle to its handle-table entry and then acts on the kind of object
// found there. Selection is tracked in two ways: pens, brushes and fonts raise a count on their
// entry, while a bitmap records the one memory DC that holds it. DeleteObject reads both marks, so
// code that changes a DC's slots must keep them in step. GetObjectA goes through object_info,
// which builds the Windows structure for the kind and copies out as much as the caller's size
// allows.
const raster::surface* bitmap_pixels(HBITMAP bitmap) {
    const auto* b = find<bitmap_object>(bitmap);
    return b ? &b->pixels : nullptr;
}

namespace {

// Swaps the DC's pen, brush or font for `object` (whose entry is `selected`) and returns the one
// it held.
template <class H> H swap_selection(H& slot, const void* object, object_entry& selected) {
    // The new object is counted before the old one is released, so selecting the same object again
    // goes from 1 to 2 and back to 1 without touching 0. The release must come before the
    // exchange, while `slot` still names the old handle.
    ++selected.selections;
    add_selection(slot, -1);
    return std::exchange(slot, static_cast<H>(const_cast<void*>(object)));
}

// The caller has already seen that the entry is a bitmap, so `b` is used unchecked. Null means
// refused: the DC is not a memory DC, or another DC holds the bitmap. Selecting it again into the
// same DC is allowed.
HGDIOBJ select_bitmap(HDC dc, dc_object& d, HBITMAP bitmap) {
    auto* b = find<bitmap_object>(bitmap);
    if (!d.memory() || (b->selected_in && b->selected_in != dc)) return nullptr;
    HBITMAP previous = d.bitmap;
    // Unmark the old bitmap before marking the new one. When both are the same bitmap, the reverse
    // order would leave it selected but unmarked, and DeleteObject would then accept it.
    if (auto* old = find<bitmap_object>(previous)) old->selected_in = nullptr;
    if (!is_stock(bitmap)) b->selected_in = dc;
    d.bitmap = bitmap;
    return previous;
}

// Without a buffer the answer is the full length. Otherwise the copy is cut to `size`, with a
// negative size taken as 0: a 60-byte LOGFONTA with size 28 gives the fields before the face name
// and returns 28.
int store(const void* source, std::size_t length, int size, void* buffer) {
    if (!buffer) return static_cast<int>(length);
    const std::size_t copied = std::min(length, static_cast<std::size_t>(std::max(size, 0)));
    std::memcpy(buffer, source, copied);
    return static_cast<int>(copied);
}

int object_info(const void* object, int size, void* buffer) {
    if (const auto* pen = find<pen_object>(object)) return pen_info(*pen, size, buffer);
    if (const auto* brush = find<brush_object>(object)) {
        // One field serves two uses: the bitmap handle for a pattern brush, the HS_ value for the
        // others.
        const ULONG_PTR hatch = brush->style == BS_PATTERN
                                    ? reinterpret_cast<ULONG_PTR>(brush->pattern_bitmap)
                                    : static_cast<ULONG_PTR>(brush->hatch);
        const LOGBRUSH lb{brush->style, brush->colour, hatch};
        return store(&lb, sizeof lb, size, buffer);
    }
    if (const auto* font = find<logical_font>(object)) {
        const LOGFONTA lf = logfont_of(*font);
        return store(&lf, sizeof lf, size, buffer);
    }
    if (const auto* b = find<bitmap_object>(object)) {
        if (b->section) return section_info(*b, size, buffer);
        const int width = b->pixels.width();
        // Monochrome rows are reported rounded up to whole 16-bit words: width 17 gives (17 + 15)
        // / 16 * 2 = 4 bytes, against 17 * 4 = 68 for a colour bitmap. The stored pixels are
        // 32-bit in both cases.
        const BITMAP bm{0,
                        width,
                        b->pixels.height(),
                        b->monochrome ? (width + 15) / 16 * 2 : width * 4,
                        1,
                        static_cast<WORD>(b->monochrome ? 1 : 32),
                        nullptr};
        return store(&bm, sizeof bm, size, buffer);
    }
    return 0;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" HBRUSH WINAPI CreateSolidBrush(COLORREF colour) {
    return gdi_call(
        "CreateSolidBrush",
        [&]() -> HBRUSH {
            void* handle = add_object(brush_object::made(BS_SOLID, colour));
            return static_cast<HBRUSH>(handle);
        },
        colour);
}

extern "C" DWORD WINAPI GetObjectType(HGDIOBJ object) {
    return gdi_call(
        "GetObjectType",
        [&]() -> DWORD {
            const object_entry* e = resolve_entry(object);
            if (!e) return 0;
            switch (e->kind()) {
            case object_kind::dc:
                return std::get<dc_object>(e->object).memory() ? OBJ_MEMDC : OBJ_DC;
            case object_kind::pen:
                return OBJ_PEN;
            case object_kind::brush:
                return OBJ_BRUSH;
            case object_kind::font:
                return OBJ_FONT;
            case object_kind::bitmap:
                return OBJ_BITMAP;
            case object_kind::region:
                return OBJ_REGION;
            }
            return 0;
        },
        object);
}

// Only reads the slots, so no selection count changes. Regions have no case here and give null.
extern "C" HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
    return gdi_call(
        "GetCurrentObject",
        [&]() -> HGDIOBJ {
            const dc_object* d = resolve_dc(dc);
            if (!d) return nullptr;
            switch (type) {
            case OBJ_PEN:
                return d->attributes.pen;
            case OBJ_BRUSH:
                return d->attributes.brush;
            case OBJ_FONT:
                return d->attributes.font;
            case OBJ_BITMAP:
                return d->bitmap;
            default:
                return nullptr;
            }
        },
        dc, type);
}

namespace {

// Both handles are resolved before anything changes, so a bad object leaves the DC as it was.
HGDIOBJ select_object(HDC dc, HGDIOBJ object) {
    dc_object* d = resolve_dc(dc);
    if (!d) return nullptr;
    object_entry* e = resolve_entry(object);
    if (!e) return nullptr;
    auto& a = d->attributes;
    switch (e->kind()) {
    case object_kind::pen:
        return swap_selection(a.pen, object, *e);
    case object_kind::brush:
        return swap_selection(a.brush, object, *e);
    case object_kind::font:
        return swap_selection(a.font, object, *e);
    case object_kind::bitmap:
        return select_bitmap(dc, *d, static_cast<HBITMAP>(object));
    case object_kind::region: {
        // A region yields the number from select_clip dressed as a handle, not the previous
        // object, so callers must not select it back. No selection is counted on the region's
        // entry.
        const int kind_selected = select_clip(*d, &std::get<region_object>(e->object).shape);
        return reinterpret_cast<HGDIOBJ>(std::intptr_t{kind_selected});
    }
    case object_kind::dc:
        break;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

} // namespace

extern "C" HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    return gdi_call(
        "SelectObject",
        [&]() -> HGDIOBJ {
            HGDIOBJ previous = select_object(dc, object);
            return previous;
        },
        dc, object);
}

extern "C" BOOL WINAPI DeleteObject(HGDIOBJ object) {
    return gdi_call(
        "DeleteObject",
        [&]() -> BOOL {
            const object_entry* e = resolve_entry(object);
            if (!e) return FALSE;
            // A DC is deleted with DeleteDC.
            if (e->kind() == object_kind::dc) {
                SetLastError(ERROR_INVALID_HANDLE);
                return FALSE;
            }
            // Stock objects belong to the system: deleting one is harmless and does nothing.
            if (e->stock) return TRUE;
            // Bitmaps are tested by `selected_in`, since select_bitmap never raises `selections`.
            const auto* bitmap = std::get_if<bitmap_object>(&e->object);
            if (e->selections > 0 || (bitmap && bitmap->selected_in)) return FALSE;
            return remove_object(object);
        },
        object);
}

extern "C" int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    return gdi_call(
        "GetObjectA",
        [&]() -> int { return resolve_entry(object) ? object_info(object, size, buffer) : 0; },
        object, size, buffer);
}
