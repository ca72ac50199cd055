// The modal loops of the default window procedure, driven by the pointer while it holds the
// capture: the size/move loop, scroll bar tracking and the caption buttons.
#pragma once

#include <windows.h>

namespace vuro::user {

// WM_SYSCOMMAND SC_SIZE (edge in the low bits) and SC_MOVE (HTCAPTION in the low bits), with the
// pointer pressed at the screen point `at`.
void size_move(HWND window, WPARAM command, POINT at);

// WM_SYSCOMMAND SC_HSCROLL and SC_VSCROLL: the press on `bar` at the screen point `at`.
void track_scroll_bar(HWND window, int bar, POINT at);

// A caption button (HTMINBUTTON, HTMAXBUTTON, HTCLOSE) pressed at the screen point `at`: its
// command follows when the button is released over it.
void track_caption_button(HWND window, int hit, POINT at);

} // namespace vuro::user
