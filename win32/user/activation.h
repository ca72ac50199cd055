// The active window, keyboard focus and mouse capture, with the messages that their changes send.
#pragma once

#include <windows.h>

namespace vuro::user {

// Activates a top-level window (`how`: WA_ACTIVE or WA_CLICKACTIVE); nothing when it is active.
void activate(HWND window, WORD how);
// Takes activation away from a window that is hidden or destroyed; no other window follows.
void deactivate(HWND window);
// Moves the focus (WM_KILLFOCUS to the old window, WM_SETFOCUS to the new one).
void set_focus(HWND window);
// Ends the capture (WM_CAPTURECHANGED to the window that had it).
void release_capture();

} // namespace vuro::user
