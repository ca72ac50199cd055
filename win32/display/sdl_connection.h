// The connection to the display server that SDL opens.
#pragma once

namespace vuro::display {

// Opens SDL's video on an X display server; false, with SDL's error set, when none answers.
bool connect_sdl_video();

} // namespace vuro::display
