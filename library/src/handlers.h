// The message handlers behind window_proc.
#pragma once

#include "vuro.h"

namespace vuro {

// Painting, closing and size limits.
void on_create();
void on_paint(HWND hwnd);
bool erase_needed();
void on_get_min_max_info(MINMAXINFO* info);
void on_close(HWND hwnd);

// Scroll bars and size snapping.
void on_size(HWND hwnd, LPARAM lparam);
void on_hscroll(HWND hwnd, WPARAM wparam);
void on_vscroll(HWND hwnd, WPARAM wparam);
void on_sys_command(HWND hwnd, WPARAM wparam);
void on_sizing(WPARAM edge);
void on_exit_size_move();

// A picture that would be lost while the window is minimized during drawing.
void keep_picture_before_minimize();
void resume_drawing_when_shown(HWND hwnd);

} // namespace vuro
