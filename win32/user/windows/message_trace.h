// Names of window messages, and the messages trace: one line per message delivered to a window
// procedure.
#pragma once

#include <windows.h>

#include <string>

namespace vuro::user {

// "WM_SIZE", or the number in hex ("0x0285") for a message without a name here.
std::string message_name(UINT message);

enum class delivery { sent, posted };

// window 0x10010001 sent depth 1 WM_SIZE wParam 0x0 lParam 0x17f026f
void trace_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam, delivery how,
                   int depth);

} // namespace vuro::user
