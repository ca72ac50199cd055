// Enabling and disabling windows. A disabled window takes no pointer or keyboard input: it loses
// the focus and the capture when it is disabled.
#include "user/windows/activation.h"
#include "user/windows/send.h"
#include "user/windows/window_manager.h"
#include "kernel/layer_lock.h"

using namespace vuro::user;

extern "C" BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    if (!w) return FALSE;
    const BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && was_disabled) {
        w->style &= ~WS_DISABLED;
        send(handle, WM_ENABLE, TRUE, 0);
    } else if (!enable && !was_disabled) {
        send(handle, WM_CANCELMODE);
        w = still_alive(handle);
        if (!w) return was_disabled;
        w->style |= WS_DISABLED;
        if (capture_window() == handle) release_capture();
        if (focus_window() == handle) set_focus(nullptr);
        send(handle, WM_ENABLE, FALSE, 0);
    }
    return was_disabled;
}

extern "C" BOOL WINAPI IsWindowEnabled(HWND handle) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    return w && !(w->style & WS_DISABLED);
}
