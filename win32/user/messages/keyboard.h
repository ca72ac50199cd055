// Keys from the display become keyboard messages for the window with the focus, and characters.
#pragma once

#include "display/display.h"

#include <windows.h>

namespace vuro::user {

// WM_KEYDOWN and WM_KEYUP for the focus window; WM_SYSKEYDOWN and WM_SYSKEYUP while Alt is held,
// or for the active window when no window has the focus. False when no window takes keys.
bool key_message(const display::input_event& event, MSG& message);

// The character a key gives with the modifiers and locks as the thread has read them (US
// layout: Shift for capitals and the signs above the digits, Caps Lock for letters only, Ctrl for
// control characters); 0 for a key that gives none.
int character_of(int key);

} // namespace vuro::user
