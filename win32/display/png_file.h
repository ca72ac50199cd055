// Writing a surface as an 8-bit RGB PNG file.
#pragma once

#include "raster/surface.h"

#include <string>

namespace vuro::display {

// False when the file cannot be written.
bool write_png(const std::string& path, raster::surface_view pixels);

} // namespace vuro::display
