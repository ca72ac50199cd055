// The key state and the pointer as programs poll them: GetAsyncKeyState follows the input as it
// arrives, GetKeyState and GetKeyboardState what the thread has read from its queue.
#include "user/input.h"
#include "user/key_state.h"
#include "user/window_manager.h"

#include "kernel/layer_lock.h"

#include <algorithm>

using namespace vuro::user;

extern "C" SHORT WINAPI GetAsyncKeyState(int key) {
    const vuro::layer_lock::guard in_call;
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
    collect_input();
    auto at = cursor_position();
    *point = {at.x, at.y};
    return TRUE;
}

// The pointer jumps to the point, kept on the screen; the window under it gets a WM_MOUSEMOVE.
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
    return TRUE;
}
