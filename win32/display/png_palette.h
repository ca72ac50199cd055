// The colours of a picture as a PNG palette, for pictures of at most 256 colours: a snapshot is
// mostly a few flat colours, and one byte a pixel deflates in a third of the time of three.
#pragma once

#include "raster/surface.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vuro::display {

struct indexed_picture {
    std::vector<raster::pixel> colours; // 0x00RRGGBB, in order of first appearance
    std::vector<std::uint8_t> indices;  // one a pixel, row after row, no padding
};

// Nothing when the picture has more than 256 colours.
std::optional<indexed_picture> index_colours(raster::surface_view pixels);

} // namespace vuro::display
