// The tiles of the system's fixed patterns: the six hatches of hatched brushes and the
// checkerboard of two colours that scroll bar shafts are shaded with.
#pragma once

#include "raster/paint.h"

#include <optional>

namespace vuro::raster {

// The hatch styles in their Win32 numbering (HS_HORIZONTAL 0 to HS_DIAGCROSS 5).
inline constexpr int hatch_styles = 6;

// The 8 x 8 tile of hatch `style` (0 to 5): lines in `line`, the rest in `background`, or not
// drawn without one. Any other style gives an empty tile.
[[nodiscard]] tile hatch_tile(int style, pixel line, std::optional<pixel> background);

// A 2 x 2 checkerboard: `even` where x + y is even, `odd` elsewhere.
[[nodiscard]] tile checker_tile(pixel odd, pixel even);

} // namespace vuro::raster
