// How far a window's place and size may go, and the rectangles of programs and window procedures
// held to that.
#pragma once

#include <windows.h>

namespace vuro::user {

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

} // namespace vuro::user
