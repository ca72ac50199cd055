// The screen as a picture: the desktop, then the scene's windows from the bottom up. The headless
// screen is this picture, and tests hold any display's windows up against it.
#pragma once

#include "display/display.h"

namespace vuro::display {

constexpr raster::pixel desktop_colour = 0x008080;

raster::surface compose_screen(scene& shown, screen_size size);

} // namespace vuro::display
