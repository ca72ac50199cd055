// What the DIB calls share with the blits: a DC's pixels as a blit's source, and its stretch
// mode.
#pragma once

#include "gdi/blit.h"

namespace vuro::gdi {

// The source side of a blit: its pixels, its readable area (the bitmap, or a window DC's visible
// area, never its clip region) and the colours that convert between formats.
blit_source source_of(const dc_object& source_dc, raster::point origin,
                      const dc_object& destination_dc);

raster::stretch_mode stretch_mode_of(const dc_object& dc);

} // namespace vuro::gdi
