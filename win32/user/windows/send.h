// Delivering a message to a window procedure: directly and nested for sent messages, from
// DispatchMessageA for posted ones. Every delivery is traced.
#pragma once

#include "user/windows/message_trace.h"

#include <windows.h>

namespace vuro::user {

struct window;

// Calls the window's procedure; 0 when the window does not exist (any more).
LRESULT deliver(HWND window, UINT message, WPARAM wparam, LPARAM lparam, delivery how);

inline LRESULT send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return deliver(window, message, wparam, lparam, delivery::sent);
}

// The window `handle` names once a message has run a procedure, which may have destroyed it:
// null when it is gone. A record looked up before the message is never used after it.
window* still_alive(HWND handle);

// Two 16-bit halves in an LPARAM, sign-extended as Win32 does for points and sizes.
inline LPARAM pack(int low, int high) {
    return static_cast<LPARAM>(static_cast<LONG>(MAKELONG(low, high)));
}

} // namespace vuro::user
