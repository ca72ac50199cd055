// The standard scroll bars of a window: range, position and whether each is in view.
#include "user/frame/nonclient_paint.h"
#include "user/windows/window_manager.h"
#include "user/placing/window_pos.h"
#include "kernel/layer_lock.h"

#include <algorithm>
#include <cstdint>

namespace {

using namespace vuro::user;

// Anything but SB_HORZ gives the vertical bit, so callers check the bar with standard_bar first.
DWORD style_bit(int bar) {
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

bool standard_bar(int bar) {
    return bar == SB_HORZ || bar == SB_VERT;
}

window* bar_window(HWND handle, int bar) {
    auto* w = window_of(handle);
    if (w && !standard_bar(bar)) {
        // Scroll bar controls do not exist here.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return w;
}

// A bar coming into or going out of view changes the frame: SetWindowPos with
// SWP_FRAMECHANGED, whose messages arrive inside the call that caused it.
void set_bars_shown(HWND handle, DWORD bits, bool show) {
    // The result is used unchecked: callers must have just found the window.
    auto* w = manager().find(handle);
    DWORD style = show ? w->style | bits : w->style & ~bits;
    if (style == w->style) return;
    // Stored before the call below, so that the messages it sends already see the new style.
    w->style = style;
    set_window_pos(handle, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

// Looks the window up again and draws only a bar that its style has, in a visible window.
void redraw_bar(HWND handle, int bar) {
    auto* w = manager().find(handle);
    if (w && w->visible() && (w->style & style_bit(bar))) draw_scroll_bar(*w, bar);
}

} // namespace

extern "C" BOOL WINAPI SetScrollRange(HWND handle, int bar, int min, int max, BOOL redraw) {
    const vuro::layer_lock::guard in_call;
    auto* w = bar_window(handle, bar);
    if (!w) return FALSE;
    // The span is taken in 64 bits because it can exceed an int: -2000000000 to 2000000000 is
    // 4000000000 wide, so the range becomes 0 to 0 and the call still returns TRUE.
    if (min > max || std::int64_t{max} - min > INT32_MAX) min = max = 0;
    auto& state = w->bars[bar];
    bool changed = state.min != min || state.max != max;
    state.min = min;
    state.max = max;
    // The position follows the range: 80 becomes 50 when the range shrinks to 0 to 50.
    state.pos = std::clamp(state.pos, min, max);
    // Only a change of the stored range shows or hides the bar.
    bool shown = w->style & style_bit(bar);
    // The messages sent from here can run the window procedure, so neither w nor state is used
    // afterwards.
    if (changed && shown != (max > min))
        set_bars_shown(handle, style_bit(bar), max > min);
    else if (redraw)
        redraw_bar(handle, bar);
    return TRUE;
}

// Returns the old position, so 0 can mean either failure or a bar that stood at 0.
extern "C" int WINAPI SetScrollPos(HWND handle, int bar, int pos, BOOL redraw) {
    const vuro::layer_lock::guard in_call;
    auto* w = bar_window(handle, bar);
    if (!w) return 0;
    auto& state = w->bars[bar];
    int previous = state.pos;
    state.pos = std::clamp(pos, state.min, state.max);
    if (redraw) redraw_bar(handle, bar);
    return previous;
}

// While the thumb is dragged this keeps giving the stored position, since tracking records the
// drag in dragged_thumb and leaves pos alone.
extern "C" int WINAPI GetScrollPos(HWND handle, int bar) {
    const vuro::layer_lock::guard in_call;
    auto* w = bar_window(handle, bar);
    return w ? w->bars[bar].pos : 0;
}

extern "C" BOOL WINAPI GetScrollRange(HWND handle, int bar, LPINT min, LPINT max) {
    const vuro::layer_lock::guard in_call;
    auto* w = bar_window(handle, bar);
    // Both pointers are required; if either is null, neither value is written.
    if (!w || !min || !max) return FALSE;
    *min = w->bars[bar].min;
    *max = w->bars[bar].max;
    return TRUE;
}

extern "C" BOOL WINAPI ShowScrollBar(HWND handle, int bar, BOOL show) {
    const vuro::layer_lock::guard in_call;
    // bar_window would reject SB_BOTH, so the window and the bar are checked separately here.
    if (!window_of(handle)) return FALSE;
    if (bar != SB_BOTH && !standard_bar(bar)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Both bits go in one call, so showing two bars changes the frame once. The ranges stay as
    // they are, and a bar with an empty range can be shown.
    DWORD bits = bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : style_bit(bar);
    set_bars_shown(handle, bits, show);
    return TRUE;
}
