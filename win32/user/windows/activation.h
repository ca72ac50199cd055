// The active window, keyboard focus and mouse capture, with the messages that their changes send.
// Each names a live window or none: a window that dies is forgotten by all three.
#pragma once

#include <windows.h>

namespace vuro::user {

HWND active_window();
HWND focus_window();
HWND capture_window();

// Activates a top-level window (`how`: WA_ACTIVE or WA_CLICKACTIVE); nothing when it is active.
void activate(HWND window, WORD how);
// Takes activation away from a window that is hidden or destroyed; no other window follows.
void deactivate(HWND window);
// Moves the focus (WM_KILLFOCUS to the old window, WM_SETFOCUS to the new one).
void set_focus(HWND window);
// Gives the capture to a live window, or ends it for none; the window that loses it gets
// WM_CAPTURECHANGED with the new capture window in lParam. Answers the window that had it.
HWND set_capture(HWND window);
// Ends the capture: set_capture(nullptr).
void release_capture();
// A window dies: it is no longer active, focused or capturing, and is sent nothing about it.
void forget_activation(HWND window);

} // namespace vuro::user
