// The key state and the pointer as programs poll them: GetAsyncKeyState follows the input as it
// arrives, GetKeyState and GetKeyboardState what the thread has read from its queue.
#include "user/messages/input.h"
#include "user/messages/key_state.h"
#include "user/messages/sleeping.h"
#include "user/windows/window_manager.h"

#include "kernel/layer_lock.h"

#include <algorithm>
#include <cstdint>

using namespace vuro::user;

extern "C" SHORT WINAPI GetAsyncKeyState(int key) {
    const vuro::layer_lock::guard in_call;
    polled();
    collect_input();
    return keys::take_async_state(key);
}

extern "C" SHORT WINAPI GetKeyState(int key) {
    const vuro::layer_lock::guard in_call;
    return keys::thread_state(key);
}

extern "C" BOOL WINAPI GetKeyboardState(PBYTE state) {
    const vuro::layer_lock::guard in_call;
    if (!state) {
        SetLastError(ERROR_NOACCESS);
        return FALSE;
    }
    keys::thread_table(state);
    return TRUE;
}

// A null pointer fails without an error code, as on Windows.
extern "C" BOOL WINAPI GetCursorPos(LPPOINT point) {
    const vuro::layer_lock::guard in_call;
    if (!point) return FALSE;
    polled();
    collect_input();
    auto at = cursor_position();
    *point = {at.x, at.y};
    return TRUE;
}

namespace {

using vuro::display::input_event;
using vuro::display::pointer_button;

input_event event_now(input_event::kind what) {
    input_event event;
    event.what = what;
    event.at = cursor_position();
    event.time = manager().screen().now();
    return event;
}

void send_key(const KEYBDINPUT& key) {
    // Characters by code point and keys by scan code alone have no virtual key here.
    if (key.dwFlags & (KEYEVENTF_UNICODE | KEYEVENTF_SCANCODE)) return;
    auto event = event_now(key.dwFlags & KEYEVENTF_KEYUP ? input_event::kind::key_up
                                                         : input_event::kind::key_down);
    // The key is the code's low byte, whatever the high one holds.
    event.key = key.wVk & 0xFF;
    queue_raw_input(event);
}

// Relative motion moves by the counts themselves (no acceleration); absolute motion is in
// 65536ths of the screen.
void send_mouse(const MOUSEINPUT& mouse) {
    if (mouse.dwFlags & MOUSEEVENTF_MOVE) {
        auto event = event_now(input_event::kind::pointer_move);
        if (mouse.dwFlags & MOUSEEVENTF_ABSOLUTE) {
            auto size = manager().screen().screen();
            event.at = {static_cast<int>(std::int64_t{mouse.dx} * size.width / 65536),
                        static_cast<int>(std::int64_t{mouse.dy} * size.height / 65536)};
        } else {
            event.at = {event.at.x + mouse.dx, event.at.y + mouse.dy};
        }
        event.at = vuro::display::clamp_pointer(event.at);
        queue_raw_input(event);
    }
    struct button_flag {
        DWORD flag;
        input_event::kind what;
        pointer_button button;
    };
    constexpr button_flag buttons[] = {
        {MOUSEEVENTF_LEFTDOWN, input_event::kind::button_down, pointer_button::left},
        {MOUSEEVENTF_LEFTUP, input_event::kind::button_up, pointer_button::left},
        {MOUSEEVENTF_RIGHTDOWN, input_event::kind::button_down, pointer_button::right},
        {MOUSEEVENTF_RIGHTUP, input_event::kind::button_up, pointer_button::right},
        {MOUSEEVENTF_MIDDLEDOWN, input_event::kind::button_down, pointer_button::middle},
        {MOUSEEVENTF_MIDDLEUP, input_event::kind::button_up, pointer_button::middle},
    };
    for (const auto& b : buttons) {
        if (!(mouse.dwFlags & b.flag)) continue;
        auto event = event_now(b.what);
        event.button = b.button;
        queue_raw_input(event);
    }
}

} // namespace

// Input as if it came from the keyboard and the mouse: it arrives at once, the key state and the
// pointer follow it, and it becomes messages when the queue is read.
extern "C" UINT WINAPI SendInput(UINT count, LPINPUT inputs, int size) {
    const vuro::layer_lock::guard in_call;
    if (size != static_cast<int>(sizeof(INPUT)) || (count && !inputs)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (UINT i = 0; i < count; ++i) {
        if (inputs[i].type == INPUT_KEYBOARD) send_key(inputs[i].ki);
        if (inputs[i].type == INPUT_MOUSE) send_mouse(inputs[i].mi);
    }
    return count;
}

// The pointer jumps to the point, kept on the screen; the window under it gets a WM_MOUSEMOVE. On
// a desktop the user's pointer goes there too.
extern "C" BOOL WINAPI SetCursorPos(int x, int y) {
    const vuro::layer_lock::guard in_call;
    auto& screen = manager().screen();
    auto size = screen.screen();
    vuro::display::input_event move;
    move.what = vuro::display::input_event::kind::pointer_move;
    move.at = {std::clamp(x, 0, std::max(size.width - 1, 0)),
               std::clamp(y, 0, std::max(size.height - 1, 0))};
    move.time = screen.now();
    queue_raw_input(move);
    screen.warp_pointer(move.at);
    return TRUE;
}
