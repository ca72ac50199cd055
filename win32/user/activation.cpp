/*
 * Keeps three handles in the shared window manager (active, focus, capture) and sends the messages
 * that go with each change. The exported functions hold the layer lock while they read or change
 * these handles; the internal ones take no lock themselves. Handlers can call back in, so the
 * moment a handle is stored, before or after a message, decides what they see.
 */
#include "user/activation.h"
#include "user/send.h"
#include "user/window_manager.h"
#include "kernel/layer_lock.h"

namespace vuro::user {

void activate(HWND handle, WORD how) {
    auto& m = manager();
    auto* w = m.find(handle);
    if (!w || m.active == handle) return;
    HWND previous = m.active;
    if (previous) {
        send(previous, WM_NCACTIVATE, FALSE, 0);
        send(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(handle));
    }
    // The old window was told while it was still recorded as active; from here on handlers see the
    // new one.
    m.active = handle;
    send(handle, WM_QUERYNEWPALETTE);
    // The program's first active window: the application itself becomes active.
    if (!previous) send(handle, WM_ACTIVATEAPP, TRUE, 0);
    send(handle, WM_NCACTIVATE, TRUE, 0);
    // Looked up again because the messages just sent may have destroyed the window, which would
    // leave the earlier pointer dangling.
    w = m.find(handle);
    if (!w) return;
    send(handle, WM_ACTIVATE, MAKEWPARAM(how, w->minimized() ? 1 : 0),
         reinterpret_cast<LPARAM>(previous));
}

void deactivate(HWND handle) {
    auto& m = manager();
    if (m.active != handle) return;
    send(handle, WM_NCACTIVATE, FALSE, 0);
    send(handle, WM_ACTIVATE, WA_INACTIVE, 0);
    // Cleared between the messages: the window still counts as active during WM_ACTIVATE, but no
    // longer during WM_ACTIVATEAPP.
    m.active = nullptr;
    send(handle, WM_ACTIVATEAPP, FALSE, 0);
    if (m.focus == handle) set_focus(nullptr);
}

void set_focus(HWND handle) {
    auto& m = manager();
    if (m.focus == handle) return;
    HWND previous = m.focus;
    // Stored before either message, so a handler that asks for the focus gets the new window, and
    // one that sets the same focus again returns at once.
    m.focus = handle;
    if (previous) send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (handle) send(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

void release_capture() {
    auto& m = manager();
    HWND previous = m.capture;
    if (!previous) return;
    // Cleared first, so a handler that releases the capture again finds none and the calls end.
    m.capture = nullptr;
    send(previous, WM_CAPTURECHANGED, 0, 0);
}

} // namespace vuro::user

using namespace vuro::user;

extern "C" HWND WINAPI GetActiveWindow(void) {
    const vuro::layer_lock::guard in_call;
    return manager().active;
}

extern "C" HWND WINAPI GetFocus(void) {
    const vuro::layer_lock::guard in_call;
    return manager().focus;
}

extern "C" HWND WINAPI SetFocus(HWND window) {
    const vuro::layer_lock::guard in_call;
    // Null is let through and leaves no window with the focus; an unknown window changes nothing.
    if (window && !window_of(window)) return nullptr;
    HWND previous = manager().focus;
    set_focus(window);
    return previous;
}

extern "C" HWND WINAPI GetCapture(void) {
    const vuro::layer_lock::guard in_call;
    return manager().capture;
}

extern "C" HWND WINAPI SetCapture(HWND window) {
    const vuro::layer_lock::guard in_call;
    auto& m = manager();
    HWND previous = m.capture;
    // A null or unknown window leaves the capture where it is.
    if (!window_of(window) || previous == window) return previous;
    m.capture = window;
    if (previous) send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return previous;
}

extern "C" BOOL WINAPI ReleaseCapture(void) {
    const vuro::layer_lock::guard in_call;
    release_capture();
    return TRUE;
}
