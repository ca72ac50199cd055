// DIB sections: bitmaps whose pixels lie in memory the program reads and writes directly, in
// the layout of a DIB.
#pragma once

#include "gdi/dib_header.h"
#include "gdi/objects.h"
#include "raster/pages.h"

#include <windows.h>

namespace vuro::gdi {

struct dib_section {
    dib_description layout;
    raster::zeroed_block memory;
    // 32 bits a pixel in the native layout: drawing works on the memory itself.
    bool direct = false;
    DWORD compression = BI_RGB;

    [[nodiscard]] std::uint8_t* bits() const { return static_cast<std::uint8_t*>(memory.data()); }
    [[nodiscard]] std::uint8_t* image_row(int y) const {
        return bits() + static_cast<std::size_t>(layout.memory_row(y)) * layout.stride;
    }
};

// A new bitmap of the layout: a section (its memory zeroed, handed out through `bits`) or a
// plain bitmap of the screen's format; null and ERROR_NOT_ENOUGH_MEMORY when the memory cannot
// be had.
HBITMAP create_dib_bitmap(const dib_description& layout, bool section, void** bits);

// The pixels that drawing on the bitmap works on.
raster::surface_view bitmap_view(bitmap_object& bitmap);

// A section at another depth than 32 bits: its converted pixels made to agree with its memory
// before a call reads or draws them, and its memory with what a call drew in `area` after.
void refresh_from_memory(bitmap_object& bitmap);
void store_to_memory(const bitmap_object& bitmap, raster::box area);

// What GetObjectA writes for a section: a DIBSECTION, or its BITMAP part for a smaller buffer.
int section_info(const bitmap_object& bitmap, int size, void* buffer);

} // namespace vuro::gdi
