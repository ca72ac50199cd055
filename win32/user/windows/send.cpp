/*
 * Runs a window's procedure for one message and returns its result. SendMessageA rejects a dead
 * handle through window_of(), then goes by send() to deliver(), which looks the window up itself.
 */
#include "user/windows/send.h"
#include "user/windows/window_manager.h"
#include "kernel/layer_lock.h"

namespace vuro::user {

namespace {

int depth = 0; // window procedures currently running

} // namespace

LRESULT deliver(HWND handle, UINT message, WPARAM wparam, LPARAM lparam, delivery how) {
    auto* w = manager().find(handle);
    if (!w || !w->procedure) return 0;
    WNDPROC procedure = w->procedure;
    // Traced before the count rises: an outermost message shows depth 0, one sent from inside its
    // procedure depth 1.
    trace_message(handle, message, wparam, lparam, how, depth);
    ++depth;
    LRESULT result = procedure(handle, message, wparam, lparam);
    --depth;
    return result;
}

window* still_alive(HWND handle) {
    return manager().find(handle);
}

} // namespace vuro::user

extern "C" LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const vuro::layer_lock::guard in_call;
    if (!vuro::user::window_of(window)) return 0;
    return vuro::user::send(window, message, wparam, lparam);
}
