// The icon that a desktop shows for a program's windows (taskbar, window list, Alt+Tab): a small
// window with a title bar and a picture of a sun over a hill, as the drawing library draws.
#pragma once

#include "raster/surface.h"

#include <SDL.h>

namespace vuro::display {

constexpr int icon_size = 32;

// The icon's pixels, 0xAARRGGBB: transparent around the window.
const raster::surface& program_icon();

void set_program_icon(SDL_Window* window);

} // namespace vuro::display
