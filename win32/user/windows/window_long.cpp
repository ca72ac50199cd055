#include "user/windows/window_manager.h"
#include "kernel/layer_lock.h"

#include <windows.h>

using vuro::user::window_of;

// The style words and the procedure of a window; other indexes fail as Win32's do.
extern "C" LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->ex_style);
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}
