// The display of a desktop session, through SDL2 on an X display server.
#pragma once

#include "display/display.h"

#include <memory>
#include <string>

namespace vuro::display {

// Loads SDL2 and opens its video; returns null, with the reason in `why`, when SDL2 cannot be
// loaded or no display server answers. Losing the server later ends the process with status 1
// after a one-line message on standard error.
std::unique_ptr<display> open_sdl_display(std::string& why);

} // namespace vuro::display
