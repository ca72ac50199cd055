/*
 * Tracks the active window, the focus and the mouse capture, and sends the messages that go with
 * each change. The three handles live in one shared state, and the exported Win32 functions take
 * the layer lock before they read or change it through the plain functions. Sending runs window
 * procedures that may call back in here, so the order of storing and sending decides what they
 * see.
 */
#include "user/windows/activation.h"
#include "user/windows/send.h"
#include "user/windows/window_manager.h"
#include "kernel/layer_lock.h"

namespace vuro::user {

namespace {

struct activation_state {
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
};

activation_state& state() {
    // Never destroyed: exit handlers still run message loops.
    static activation_state& s = *new activation_state;
    return s;
}

} // namespace

HWND active_window() {
    return state().active;
}

HWND focus_window() {
    return state().focus;
}

HWND capture_window() {
    return state().capture;
}

void activate(HWND handle, WORD how) {
    auto& s = state();
    auto* w = manager().find(handle);
    // An unknown handle, or the window already active, sends nothing.
    if (!w || s.active == handle) return;
    HWND previous = s.active;
    if (previous) {
        send(previous, WM_NCACTIVATE, FALSE, 0);
        send(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(handle));
    }
    // Stored before the new window hears of it, so its procedure already finds itself active and a
    // nested activate of the same handle returns at once.
    s.active = handle;
    send(handle, WM_QUERYNEWPALETTE);
    // The program's first active window: the application itself becomes active.
    if (!previous) send(handle, WM_ACTIVATEAPP, TRUE, 0);
    send(handle, WM_NCACTIVATE, TRUE, 0);
    // The messages above may have destroyed the window, so it is looked up again before
    // minimized() reads it.
    w = still_alive(handle);
    if (!w) return;
    send(handle, WM_ACTIVATE, MAKEWPARAM(how, w->minimized() ? 1 : 0),
         reinterpret_cast<LPARAM>(previous));
}

void deactivate(HWND handle) {
    auto& s = state();
    if (s.active != handle) return;
    send(handle, WM_NCACTIVATE, FALSE, 0);
    send(handle, WM_ACTIVATE, WA_INACTIVE, 0);
    // Cleared between the messages: during WM_ACTIVATE the window still counts as active, during
    // WM_ACTIVATEAPP none does.
    s.active = nullptr;
    send(handle, WM_ACTIVATEAPP, FALSE, 0);
    if (s.focus == handle) set_focus(nullptr);
}

void set_focus(HWND handle) {
    auto& s = state();
    if (s.focus == handle) return;
    HWND previous = s.focus;
    s.focus = handle;
    if (previous) send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (handle) send(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

HWND set_capture(HWND handle) {
    auto& s = state();
    HWND previous = s.capture;
    // Null passes this check, which is how release_capture works; setting the same holder again
    // sends no WM_CAPTURECHANGED.
    if (previous == handle || (handle && !manager().find(handle))) return previous;
    s.capture = handle;
    if (previous) send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return previous;
}

void release_capture() {
    set_capture(nullptr);
}

// Clears whichever roles the window holds without sending any message, unlike set_focus(nullptr)
// or release_capture.
void forget_activation(HWND handle) {
    auto& s = state();
    for (HWND* kept : {&s.active, &s.focus, &s.capture})
        if (*kept == handle) *kept = nullptr;
}

} // namespace vuro::user

using namespace vuro::user;

extern "C" HWND WINAPI GetActiveWindow(void) {
    const vuro::layer_lock::guard in_call;
    return active_window();
}

// The program's windows are the only ones: its active window is the foreground window.
extern "C" HWND WINAPI GetForegroundWindow(void) {
    const vuro::layer_lock::guard in_call;
    return active_window();
}

extern "C" HWND WINAPI GetFocus(void) {
    const vuro::layer_lock::guard in_call;
    return focus_window();
}

extern "C" HWND WINAPI SetFocus(HWND window) {
    const vuro::layer_lock::guard in_call;
    // Null is let through and takes the focus away from its holder.
    if (window && !window_of(window)) return nullptr;
    HWND previous = focus_window();
    set_focus(window);
    return previous;
}

extern "C" HWND WINAPI GetCapture(void) {
    const vuro::layer_lock::guard in_call;
    return capture_window();
}

extern "C" HWND WINAPI SetCapture(HWND window) {
    const vuro::layer_lock::guard in_call;
    // A handle that names no window leaves the capture alone and returns its present holder.
    if (!window_of(window)) return capture_window();
    return set_capture(window);
}

extern "C" BOOL WINAPI ReleaseCapture(void) {
    const vuro::layer_lock::guard in_call;
    release_capture();
    return TRUE;
}
