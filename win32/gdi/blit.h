// Raster operations between a source, the brush's pattern and the destination, on a DC's
// pixels. The operation is the ternary ROP code's truth table (bits 16-23 of the Win32 value).
#pragma once

#include "gdi/dc.h"

#include <cstdint>
#include <optional>

namespace vuro::gdi {

// Source pixels as the destination sees them: their surface, where the blit reads them from,
// and how their format is converted.
struct blit_source {
    raster::surface_view surface;
    raster::box readable; // source pixels outside it are never read
    raster::point origin; // source pixel for the destination box's top-left corner
    bool monochrome = false;
    raster::pixel bk = 0;   // colour source to monochrome: the source DC's background is white
    raster::pixel zero = 0; // monochrome source to colour: 0 and 1 become these
    raster::pixel one = 0xFFFFFF;
};

[[nodiscard]] bool rop_uses_source(std::uint8_t rop);
[[nodiscard]] bool rop_uses_pattern(std::uint8_t rop);

// Applies `rop` to the destination box (device units), cut to the DC's clip; destination pixels
// whose source lies outside `source->readable` keep their values. Without a pattern (null
// brush) a pattern operation changes nothing.
void blit(const dc_pixels& destination, raster::box box, const blit_source* source,
          std::optional<raster::pixel> pattern, std::uint8_t rop);

} // namespace vuro::gdi
