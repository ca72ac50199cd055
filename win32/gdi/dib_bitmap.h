// Bitmaps made whole from a DIB, as a .bmp file loader needs them: upright, at the DIB's size or
// stretched to another.
#pragma once

#include <windows.h>

#include <cstddef>

namespace vuro::gdi {

enum class dib_bitmap_kind {
    screen,     // a device-dependent bitmap of the screen's format (32 bits a pixel)
    monochrome, // a device-dependent bitmap of one bit a pixel
    section,    // a DIB section of the DIB's own depth and orientation
};

// `info` and `bits` (whose `bits_size` bytes must hold the whole image; a run-length stream is
// read as far as they go) as a new bitmap of `width` x `height` (0 for the DIB's own); `info`
// has room for a whole colour table after its header. Null, with the last error set, for a
// header the DIB calls refuse (ERROR_INVALID_DATA), rows too short for it (ERROR_INVALID_DATA),
// or memory that cannot be had (ERROR_NOT_ENOUGH_MEMORY). A run-length header that the DIB calls
// refuse at 4 or 8 bits (no stream size, top-down, the other depth's compression) still gives
// its bitmap, left empty, with ERROR_INVALID_PARAMETER, as the system's loader does.
HBITMAP bitmap_from_dib(const BITMAPINFO* info, const void* bits, std::size_t bits_size,
                        dib_bitmap_kind kind, int width, int height);

} // namespace vuro::gdi
