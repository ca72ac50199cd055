/*
 * Creates DIB sections and keeps their pixels in step with the program's memory. In the native
 * layout there is nothing to keep in step, as bitmap_view lays a view straight over that memory.
 * At another depth drawing works on a separate converted surface, which refresh_from_memory fills
 * before use and store_to_memory packs back afterwards; skipping either leaves one side stale.
 * Both do nothing for plain bitmaps and native sections, so callers need not tell the kinds apart.
 */
#include "gdi/dib_section.h"
#include "gdi/handle_table.h"
#include "gdi/dc.h"
#include "gdi/entry.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace vuro::gdi {

HBITMAP create_dib_bitmap(const dib_description& layout, bool section, void** bits) {
    void* handle = nullptr;
    try {
        bitmap_object bitmap;
        if (section) {
            auto s = std::make_shared<dib_section>();
            s->layout = layout;
            s->memory = raster::zeroed_block(layout.image_bytes());
            s->direct = layout.format.is_native();
            // 16-bit sections report their masks even when they were not named, as measured.
            s->compression =
                layout.format.bits_per_pixel == 16 || layout.bitfields ? BI_BITFIELDS : BI_RGB;
            // A native section gets no surface of its own, so its pixels have to be reached
            // through bitmap_view.
            if (!s->direct) bitmap.pixels = raster::surface(layout.width, layout.height);
            if (bits) *bits = s->bits();
            bitmap.section = std::move(s);
        } else {
            bitmap.pixels = raster::surface(layout.width, layout.height);
        }
        handle = add_object(std::move(bitmap));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    // The address was handed out before the bitmap had a handle; on failure it is taken back,
    // since the section's memory goes with the bitmap.
    if (!handle && bits) *bits = nullptr;
    return static_cast<HBITMAP>(handle);
}

raster::surface_view bitmap_view(bitmap_object& bitmap) {
    const dib_section* s = bitmap.section.get();
    if (!s || !s->direct) return bitmap.pixels.view();
    // Image row 0 is the first memory row of a top-down section and the last of a bottom-up one.
    const auto stride = static_cast<std::ptrdiff_t>(s->layout.stride / sizeof(raster::pixel));
    auto* first = reinterpret_cast<raster::pixel*>(s->image_row(0));
    // A bottom-up view starts at the last memory row and steps backwards: at 4 pixels wide and 3
    // high the stride is 16 bytes, image row 0 lies at byte 32 and the step is -4 pixels.
    return {first, s->layout.width, s->layout.height, s->layout.top_down ? stride : -stride};
}

void refresh_from_memory(bitmap_object& bitmap) {
    const dib_section* s = bitmap.section.get();
    if (!s || s->direct) return;
    const raster::surface_view view = bitmap.pixels.view();
    for (int y = 0; y < view.height; ++y)
        raster::unpack_row(s->layout.format, s->image_row(y), 0, view.width, view.row(y));
}

void store_to_memory(const bitmap_object& bitmap, raster::box area) {
    const dib_section* s = bitmap.section.get();
    if (!s || s->direct) return;
    raster::surface_view view = const_cast<raster::surface&>(bitmap.pixels).view();
    // Clipping first keeps the packing inside both the surface and the section's rows, whatever
    // area the caller names.
    area = raster::intersect(area, view.bounds());
    if (area.empty()) return;
    for (int y = area.top; y < area.bottom; ++y)
        raster::pack_row(s->layout.format, view.row(y) + area.left, area.left,
                         static_cast<int>(area.width()), s->image_row(y));
}

// The bitmap must hold a section, as the pointer is followed unchecked.
int section_info(const bitmap_object& bitmap, int size, void* buffer) {
    const dib_section& s = *bitmap.section;
    DIBSECTION ds{};
    ds.dsBm = {0,
               s.layout.width,
               s.layout.height,
               static_cast<LONG>(s.layout.stride),
               1,
               static_cast<WORD>(s.layout.format.bits_per_pixel),
               s.bits()};
    ds.dsBmih = header_of(s.layout);
    // The height is given positive whatever the orientation, as measured.
    ds.dsBmih.biHeight = s.layout.height;
    ds.dsBmih.biCompression = s.compression;
    // The table is reported at its full size whatever the header gave: 16 entries at 4 bits, 256
    // at 8.
    if (s.layout.format.bits_per_pixel <= 8)
        ds.dsBmih.biClrUsed = static_cast<DWORD>(1) << s.layout.format.bits_per_pixel;
    if (s.compression == BI_BITFIELDS)
        for (int i = 0; i < 3; ++i)
            ds.dsBitfields[i] = s.layout.format.channels[std::size_t(i)].mask;
    const bool whole = size >= static_cast<int>(sizeof ds);
    const std::size_t length = whole ? sizeof ds : sizeof(BITMAP);
    if (!buffer) return static_cast<int>(sizeof(BITMAP));
    // A size between the two structures gives just the BITMAP, which lies first in ds; a smaller
    // one cuts it short, and a negative one copies nothing and returns 0.
    const std::size_t copied = std::min(length, static_cast<std::size_t>(std::max(size, 0)));
    std::memcpy(buffer, &ds, copied);
    return static_cast<int>(copied);
}

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                           HANDLE section, DWORD offset) {
    return gdi_call(
        "CreateDIBSection",
        [&]() -> HBITMAP {
            // Cleared first, so that every refusal below leaves the caller a null address.
            if (bits) *bits = nullptr;
            // Palette indices need a DC whose palette they index; a file mapping is not offered.
            if ((usage == DIB_PAL_COLORS && !dc) || section || offset) return nullptr;
            if (dc && !resolve_dc(dc)) return nullptr;
            const auto layout = describe_dib(info, usage);
            // A section's memory holds plain rows.
            if (!layout || layout->compressed()) return nullptr;
            return create_dib_bitmap(*layout, true, bits);
        },
        dc, info, usage);
}

// Drawing is never deferred here: every call has reached the pixels when it returns.
extern "C" BOOL WINAPI GdiFlush(void) {
    return gdi_call("GdiFlush", [] { return TRUE; });
}
