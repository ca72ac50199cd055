// The display of a desktop session, through SDL2 on an X display server.
#pragma once

#include "display/display.h"

#include <memory>

namespace vuro::display {

// Opens SDL's video subsystem; returns null when no display server answers. Losing the server
// later ends the process with status 1 after a one-line message on standard error.
std::unique_ptr<display> open_sdl_display();

} // namespace vuro::display
