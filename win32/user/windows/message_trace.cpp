/*
 * Writes one trace line for a window message, giving its window, whether it was sent or posted,
 * the nesting depth, its name and both parameters. trace_message does nothing unless the messages
 * channel is on; otherwise it has message_name turn the number into text through a fixed table,
 * with hexadecimal for numbers that the table does not hold.
 */
#include "user/windows/message_trace.h"
#include "kernel/trace.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <utility>

namespace vuro::user {

namespace {

struct named_message {
    UINT number;
    const char* name;
};

// The search is linear and takes the first match, so the numeric order only helps readers, but a
// number entered twice would never show its second name.
constexpr named_message names[] = {
    {0x0000, "WM_NULL"},
    {0x0001, "WM_CREATE"},
    {0x0002, "WM_DESTROY"},
    {0x0003, "WM_MOVE"},
    {0x0005, "WM_SIZE"},
    {0x0006, "WM_ACTIVATE"},
    {0x0007, "WM_SETFOCUS"},
    {0x0008, "WM_KILLFOCUS"},
    {0x000A, "WM_ENABLE"},
    {0x000C, "WM_SETTEXT"},
    {0x000D, "WM_GETTEXT"},
    {0x000E, "WM_GETTEXTLENGTH"},
    {0x000F, "WM_PAINT"},
    {0x0010, "WM_CLOSE"},
    {0x0012, "WM_QUIT"},
    {0x0013, "WM_QUERYOPEN"},
    {0x0014, "WM_ERASEBKGND"},
    {0x0018, "WM_SHOWWINDOW"},
    {0x001C, "WM_ACTIVATEAPP"},
    {0x001F, "WM_CANCELMODE"},
    {0x0020, "WM_SETCURSOR"},
    {0x0021, "WM_MOUSEACTIVATE"},
    {0x0024, "WM_GETMINMAXINFO"},
    {0x0046, "WM_WINDOWPOSCHANGING"},
    {0x0047, "WM_WINDOWPOSCHANGED"},
    {0x0053, "WM_HELP"},
    {0x007B, "WM_CONTEXTMENU"},
    {0x007F, "WM_GETICON"},
    {0x0081, "WM_NCCREATE"},
    {0x0082, "WM_NCDESTROY"},
    {0x0083, "WM_NCCALCSIZE"},
    {0x0084, "WM_NCHITTEST"},
    {0x0085, "WM_NCPAINT"},
    {0x0086, "WM_NCACTIVATE"},
    {0x00A0, "WM_NCMOUSEMOVE"},
    {0x00A1, "WM_NCLBUTTONDOWN"},
    {0x00A2, "WM_NCLBUTTONUP"},
    {0x00A3, "WM_NCLBUTTONDBLCLK"},
    {0x00A4, "WM_NCRBUTTONDOWN"},
    {0x00A5, "WM_NCRBUTTONUP"},
    {0x00A6, "WM_NCRBUTTONDBLCLK"},
    {0x0100, "WM_KEYDOWN"},
    {0x0101, "WM_KEYUP"},
    {0x0102, "WM_CHAR"},
    {0x0104, "WM_SYSKEYDOWN"},
    {0x0105, "WM_SYSKEYUP"},
    {0x0106, "WM_SYSCHAR"},
    {0x0112, "WM_SYSCOMMAND"},
    {0x0113, "WM_TIMER"},
    {0x0114, "WM_HSCROLL"},
    {0x0115, "WM_VSCROLL"},
    {0x0200, "WM_MOUSEMOVE"},
    {0x0201, "WM_LBUTTONDOWN"},
    {0x0202, "WM_LBUTTONUP"},
    {0x0203, "WM_LBUTTONDBLCLK"},
    {0x0204, "WM_RBUTTONDOWN"},
    {0x0205, "WM_RBUTTONUP"},
    {0x0206, "WM_RBUTTONDBLCLK"},
    {0x0214, "WM_SIZING"},
    {0x0215, "WM_CAPTURECHANGED"},
    {0x0216, "WM_MOVING"},
    {0x0231, "WM_ENTERSIZEMOVE"},
    {0x0232, "WM_EXITSIZEMOVE"},
    {0x0281, "WM_IME_SETCONTEXT"},
    {0x0282, "WM_IME_NOTIFY"},
    {0x030F, "WM_QUERYNEWPALETTE"},
    {0x0400, "WM_USER"},
};

} // namespace

// Only exact numbers are named: 0x0400 gives WM_USER, while 0x0401 comes out as "0x0401" and not
// as an offset from it.
std::string message_name(UINT message) {
    auto found = std::find_if(std::begin(names), std::end(names),
                              [&](const named_message& n) { return n.number == message; });
    if (found != std::end(names)) return found->name;
    // Large enough for a full 32-bit number: two characters of prefix, eight digits and the
    // terminator make 11.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04x", message);
    return hex;
}

void trace_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam, delivery how,
                   int depth) {
    // Tested first so that a silent channel costs no table search or string.
    if (!trace::enabled(trace::channel::messages)) return;
    // The string from message_name is a temporary that lives until this call ends, so its c_str()
    // is valid only for the call. The casts match the PRIxPTR formats; a negative lParam prints as
    // its two's complement bits.
    trace::writef(trace::channel::messages,
                  "window 0x%" PRIxPTR " %s depth %d %s wParam 0x%" PRIxPTR " lParam 0x%" PRIxPTR,
                  reinterpret_cast<std::uintptr_t>(window),
                  how == delivery::sent ? "sent" : "posted", depth, message_name(message).c_str(),
                  static_cast<std::uintptr_t>(wparam), static_cast<std::uintptr_t>(lparam));
}

} // namespace vuro::user
