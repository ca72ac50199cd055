// Writing a surface as an 8-bit PNG file: a palette of its colours where it has at most 256, RGB
// otherwise.
#pragma once

#include "raster/surface.h"

#include <optional>
#include <string>

namespace vuro::display {

// Why the file could not be written ("No space left on device"), or nothing when it was.
std::optional<std::string> write_png(const std::string& path, raster::surface_view pixels);

} // namespace vuro::display
