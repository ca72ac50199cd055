// The input path: raw pointer events from the display become mouse messages. Hit testing
// (WM_NCHITTEST), activation by a click (WM_MOUSEACTIVATE) and WM_SETCURSOR are sent when a
// message is taken from the queue, as Win32 does; a captured pointer skips them. The input state
// (raw events, pointer, buttons, the last press) is this part's own (input.cpp).
#pragma once

#include "display/display.h"

#include <windows.h>

#include <optional>

namespace vuro::user {

// Where the pointer was at the last pointer message taken, in screen coordinates.
raster::point pointer_position();
// Where the pointer is: at the last pointer event that arrived (GetCursorPos).
raster::point cursor_position();

// Queues a raw input event as if the display had delivered it; the key state and the cursor
// follow it at once. A console character goes to the console's characters instead.
void queue_raw_input(const display::input_event& event);

// The console characters that arrived, oldest first.
std::optional<int> take_typed();
bool typed_waiting();

// Moves what the display already has into the raw input queue, without waiting.
void collect_input();

// As collect_input(), with what the display server already has but the display has not read
// yet; whether any input came.
bool catch_up_input();

// Turns raw input into the next mouse message; false when the queue holds none (events that give
// no message, such as a move over the desktop, are consumed).
bool next_input_message(MSG& message);

// Waits on the display until input arrives or `deadline` passes. When the display says no input
// will ever come, the run cannot go on: the process ends with status 2.
void wait_for_input(std::optional<display::milliseconds> deadline);

// For the default window procedure's tracking loops: the next mouse message of the captured
// window, waiting as long as it takes; other messages stay queued.
bool wait_mouse_message(MSG& message);

} // namespace vuro::user
