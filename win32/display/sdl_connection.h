// The connection to the display server that SDL opens.
#pragma once

namespace vuro::display {

// What the process says when another program destroyed one of its windows, before it ends with
// status 1.
inline constexpr const char* window_destroyed = "the window was destroyed by another program";

// Opens SDL's video on an X display server; false, with SDL's error set, when none answers.
// From then on, losing the server or a window ends the process with status 1 after one line on
// standard error.
bool connect_sdl_video();

} // namespace vuro::display
