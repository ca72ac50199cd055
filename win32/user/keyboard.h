// Keys from the display become keyboard messages for the window with the focus.
#pragma once

#include "display/display.h"

#include <windows.h>

namespace vuro::user {

// WM_KEYDOWN and WM_KEYUP for the focus window; WM_SYSKEYDOWN and WM_SYSKEYUP while Alt is held,
// or for the active window when no window has the focus. False when no window takes keys.
bool key_message(const display::input_event& event, MSG& message);

} // namespace vuro::user
