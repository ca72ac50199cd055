// The display of a desktop session, through SDL2.
#pragma once

#include "display/display.h"

#include <memory>

namespace vuro::display {

// Opens SDL's video subsystem; returns null when no display server answers.
std::unique_ptr<display> open_sdl_display();

} // namespace vuro::display
