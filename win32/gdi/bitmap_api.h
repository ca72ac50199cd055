// What the DIB calls share with the blits: a DC's pixels as a blit's source, its stretch mode,
// and new bitmaps of the DC formats.
#pragma once

#include "gdi/blit.h"

namespace vuro::gdi {

// The source side of a blit: its pixels, its readable area (the bitmap, or a window DC's visible
// area, never its clip region) and the colours that convert between formats.
blit_source source_of(const dc_object& source_dc, raster::point origin,
                      const dc_object& destination_dc);

raster::stretch_mode stretch_mode_of(const dc_object& dc);

// A new bitmap of 32 bits a pixel, or of one; null with the last error set for a size below 0
// (ERROR_INVALID_PARAMETER) or too large (ERROR_NOT_ENOUGH_MEMORY), the stock 1 x 1 monochrome
// bitmap for a size of 0.
HBITMAP new_bitmap(int width, int height, bool monochrome);

} // namespace vuro::gdi
