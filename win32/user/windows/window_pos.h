// Moving, sizing, showing, hiding and re-stacking a top-level window with the messages Win32
// sends: WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, activation, WM_NCPAINT and WM_ERASEBKGND for what
// became invalid, WM_WINDOWPOSCHANGED (whose default handling sends WM_MOVE and WM_SIZE).
#pragma once

#include <windows.h>

namespace vuro::user {

struct window;

// Flags that Win32 reports in WINDOWPOS but does not publish.
constexpr UINT swp_noclientsize = 0x0800;
constexpr UINT swp_noclientmove = 0x1000;
constexpr UINT swp_statechanged = 0x8000;

// Win32 keeps a window's position within -32768..32767 and its size within 0..32767, whatever
// a program or a window procedure asks; every rectangle the layer takes from either is held
// to these first, so that arithmetic on window rectangles stays well inside int.
constexpr int least_coordinate = -32768;
constexpr int most_coordinate = 32767;
constexpr int most_size = 32767;
int held_position(long long position);
int held_size(long long size);
// A rectangle held so: its left and top as positions, its width and height as sizes.
RECT held_rect(const RECT& r);
// A client rectangle that WM_NCCALCSIZE gave, held inside the outer rectangle.
RECT held_client(const RECT& client, const RECT& outer);

// The most pixels a window's surface may have: a window larger than this is refused
// (ERROR_NOT_ENOUGH_MEMORY) rather than given gigabytes of pixels. 8192 x 8192 is well past
// ordinary screens; a window as large as the tracking maximum (a very large headless screen
// plus the frame) is allowed all the same.
constexpr long long most_window_pixels = 8192LL * 8192;
bool surface_affordable(const RECT& outer);

// SetWindowPos; false for a window that does not exist.
bool set_window_pos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags);

// WM_GETMINMAXINFO with the system's defaults filled in, as the window procedure leaves it.
MINMAXINFO query_min_max(HWND window);

// DefWindowProcA's WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
void default_pos_changing(HWND window, WINDOWPOS& pos);
void default_pos_changed(HWND window, const WINDOWPOS& pos);

} // namespace vuro::user
