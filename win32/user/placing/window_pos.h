// Moving, sizing, showing, hiding and re-stacking a top-level window with the messages Win32
// sends: WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, activation, WM_NCPAINT and WM_ERASEBKGND for what
// became invalid, WM_WINDOWPOSCHANGED (whose default handling sends WM_MOVE and WM_SIZE).
#pragma once

#include "user/windows/window_limits.h"

#include <windows.h>

namespace vuro::user {

struct window;

// Flags that Win32 reports in WINDOWPOS but does not publish.
constexpr UINT swp_noclientsize = 0x0800;
constexpr UINT swp_noclientmove = 0x1000;
constexpr UINT swp_statechanged = 0x8000;

// SetWindowPos; false for a window that does not exist.
bool set_window_pos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags);

// WM_GETMINMAXINFO with the system's defaults filled in, as the window procedure leaves it.
MINMAXINFO query_min_max(HWND window);

// DefWindowProcA's WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
void default_pos_changing(HWND window, WINDOWPOS& pos);
void default_pos_changed(HWND window, const WINDOWPOS& pos);

} // namespace vuro::user
