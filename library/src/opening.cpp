#include "vuro.h"
#include "window_class.h"

#include <cstdlib>

namespace {

bool register_window_class() {
    WNDCLASSA window_class = {};
    window_class.style = 0;
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_class.lpszClassName = vuro::window_class_name;
    return RegisterClassA(&window_class) != 0;
}

// The outer size for a client area of width x height, cut to the screen; sets the size limits.
SIZE set_size_limits(int width, int height) {
    RECT outer;
    SetRect(&outer, 0, 0, width, height);
    AdjustWindowRect(&outer, vuro::window_style, FALSE);
    SIZE size = {outer.right - outer.left, outer.bottom - outer.top};
    if (size.cx > screen_width()) size.cx = screen_width();
    if (size.cy > screen_height()) size.cy = screen_height();

    LibraryState& s = library_state;
    s.max_width = size.cx;
    s.max_height = size.cy;
    s.max_width_vbar = s.max_width + GetSystemMetrics(SM_CXVSCROLL);
    s.max_height_hbar = s.max_height + GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

} // namespace

// The window procedure runs inside CreateWindowExA, SetWindowPos, ShowWindow and BeginPaint; the
// run state and the size limits it reads are therefore set before the first of them.
int open_window(int width, int height) {
    if (!register_window_class()) return 1;
    LibraryState& s = library_state;
    s.run_state = RUN_DRAWING;
    SIZE outer = set_size_limits(width, height);

    char title[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, title, MAX_PATH);
    s.hwnd = CreateWindowExA(0, vuro::window_class_name, title, vuro::window_style, CW_USEDEFAULT,
                             CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    // The bars of the style would be in view until the first WM_SIZE hides them: the window
    // would first appear with them, its client area short by their width.
    ShowScrollBar(s.hwnd, SB_BOTH, FALSE);
    SetWindowPos(s.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(s.hwnd, SW_SHOWDEFAULT);
    s.canvas_width = client_width();
    s.canvas_height = client_height();
    s.draw_dc = BeginPaint(s.hwnd, &s.paint_info);
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));

    // Without a window or a paint there is nothing to draw on and nothing a viewer could show.
    return s.hwnd && s.draw_dc ? 0 : 1;
}

void init_graphics(int palette_swap) {
    int status = open_window(640, 400);
    set_palette_swap(palette_swap);
    // Only an opened window gets a viewer: a viewer without a window would wait forever.
    if (status == 0) std::atexit(view_at_exit);
}
