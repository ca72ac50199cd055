// Snapshots of the headless screen as PNG files: the whole screen composed, or the first
// window's surface, or its client area alone.
#pragma once

#include "display/headless_screen.h"

#include <functional>
#include <optional>
#include <string>

namespace vuro::display {

enum class snapshot_area { screen, window, client };

// Hands `use` the pixels of the area as they are now; or, when there are none, says why.
std::optional<std::string> with_area_pixels(const headless_screen& screen, snapshot_area area,
                                            const std::function<void(raster::surface_view)>& use);

// Writes the area to `file`; or, when it cannot, why (one line for the user, naming the file
// when writing failed).
std::optional<std::string> write_snapshot(const headless_screen& screen, snapshot_area area,
                                          const std::string& file);

} // namespace vuro::display
