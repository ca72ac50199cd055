#include "handlers.h"

#include <cstdlib>

using namespace vuro;

// Handlers whose message then goes on to DefWindowProcA break out of the switch; the others
// answer themselves.
LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        on_create();
        break;
    case WM_SIZE:
        on_size(hwnd, lparam);
        resume_drawing_when_shown(hwnd);
        return 0;
    case WM_PAINT:
        on_paint(hwnd);
        return 0;
    case WM_CLOSE:
        on_close(hwnd);
        return 0;
    case WM_ERASEBKGND:
        if (!erase_needed()) return 0;
        break;
    case WM_GETMINMAXINFO:
        on_get_min_max_info(reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case WM_NCHITTEST:
        library_state.line_repeat = 0;
        break;
    case WM_SYSCOMMAND:
        on_sys_command(hwnd, wparam);
        break;
    case WM_HSCROLL:
        on_hscroll(hwnd, wparam);
        return 0;
    case WM_VSCROLL:
        on_vscroll(hwnd, wparam);
        return 0;
    case WM_SIZING:
        on_sizing(wparam);
        break;
    case WM_EXITSIZEMOVE:
        on_exit_size_move();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

namespace vuro {

void on_create() {
    LibraryState& s = library_state;
    s.scroll_x = s.scroll_y = 0;
    s.scroll_range_x = s.scroll_range_y = 0;
    s.hbar_on = s.vbar_on = 0;
    s.line_repeat = 0;
}

// One copy of the stored repaint rectangle from the picture, shifted by the scroll position.
// Without a picture bitmap (its creation failed) the same area is painted black instead.
void on_paint(HWND hwnd) {
    ValidateRect(hwnd, nullptr);
    const LibraryState& s = library_state;
    if (s.run_state == RUN_DRAWING) return;
    const RECT& r = s.paint_info.rcPaint;
    DWORD operation = s.picture_bitmap ? SRCCOPY : BLACKNESS;
    BitBlt(s.draw_dc, r.left, r.top, r.right - r.left, r.bottom - r.top, s.memory_dc,
           r.left + s.scroll_x, r.top + s.scroll_y, operation);
}

// The picture covers the whole client area unless the window is larger than the picture needs.
bool erase_needed() {
    const LibraryState& s = library_state;
    if (s.run_state == RUN_DRAWING) return true;
    if (window_width() > s.max_width) return true;
    return window_height() > s.max_height;
}

void on_get_min_max_info(MINMAXINFO* info) {
    info->ptMaxSize.x = library_state.max_width;
    info->ptMaxSize.y = library_state.max_height;
}

// Outside the viewer a close ends the program; the exit handlers then keep the picture on view.
void on_close(HWND hwnd) {
    if (library_state.run_state != RUN_VIEWING) std::exit(0);
    DestroyWindow(hwnd);
    PostQuitMessage(0);
}

} // namespace vuro
