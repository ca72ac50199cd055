// The thread's message queue as the default window procedure's modal loops read it; the
// queue's state is its own (queue.cpp).
#pragma once

#include "display/display.h"

#include <windows.h>

#include <optional>

namespace vuro::user {

// A message with the time and the pointer position of the moment it stands for, as
// GetMessageA gives them.
inline MSG stamped_message(HWND window, UINT code, WPARAM wparam, LPARAM lparam,
                           display::milliseconds time, raster::point pointer) {
    return MSG{window, code, wparam, lparam, static_cast<DWORD>(time), {pointer.x, pointer.y}};
}

// The next message, in the order GetMessageA takes them, waiting for one as long as needed; nothing
// once `deadline` has passed with no message there. WM_QUIT comes back as a message like any other.
std::optional<MSG> next_message(std::optional<display::milliseconds> deadline);

// Dispatches a message that a modal loop does not handle itself, as the program's loop would.
void dispatch_elsewhere(const MSG& message);

// WM_QUIT ends a modal loop; it is posted again for the program's own loop. False for any other
// message.
bool quit_ends_loop(const MSG& message);

// When the thread last looked at its queue (GetMessageA, PeekMessageA or a modal loop), on the
// display's clock; 0 before it ever did.
display::milliseconds last_queue_look();

// A window dies: its timers, posted messages and input messages go with it.
void forget_queued(HWND window);

} // namespace vuro::user
