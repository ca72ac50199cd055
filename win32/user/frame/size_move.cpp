// The size/move loop: a border, corner or the caption dragged with the pointer captured. Every
// step of the pointer resizes or moves the window at once (full-window dragging), within the
// tracking limits of WM_GETMINMAXINFO and the screen.
#include "user/windows/activation.h"
#include "user/painting/painting.h"
#include "user/messages/queue.h"
#include "user/windows/send.h"
#include "user/frame/tracking.h"
#include "user/placing/window_pos.h"

#include <algorithm>

namespace vuro::user {

namespace {

struct drag {
    HWND handle = nullptr;
    int hit = HTCAPTION; // HTCAPTION or the border's hit code, HTLEFT to HTBOTTOMRIGHT
    RECT rect{};         // as the last WM_SIZING or WM_MOVING left it
    POINT pointer{};
    RECT confine{}; // where the pointer may go, inclusive
    bool moved = false;
};

bool on_left(int hit) {
    return hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
}
bool on_right(int hit) {
    return hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
}
bool on_top(int hit) {
    return hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
}
bool on_bottom(int hit) {
    return hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
}

// The hit code a command stands for: HTCAPTION for a move, the border for a size; 0 for the
// keyboard forms (no detail in the low bits), which are not supported.
int hit_of(WPARAM command) {
    int detail = static_cast<int>(command & 0x0F);
    if ((command & 0xFFF0) == SC_MOVE) return detail == HTCAPTION ? HTCAPTION : 0;
    return detail >= WMSZ_LEFT && detail <= WMSZ_BOTTOMRIGHT ? HTLEFT + detail - WMSZ_LEFT : 0;
}

// The pointer positions along one axis that keep the dragged size within [least, most].
void limit_axis(LONG& low, LONG& high, int start, int size, int least, int most, bool leading) {
    if (leading) {
        low = std::max<LONG>(low, start + size - most);
        high = std::min<LONG>(high, start + size - least);
    } else {
        low = std::max<LONG>(low, start + least - size);
        high = std::min<LONG>(high, start + most - size);
    }
}

RECT pointer_limits(const drag& d, const MINMAXINFO& limits) {
    auto screen = manager().screen().screen();
    RECT confine{0, 0, screen.width - 1, screen.height - 1};
    int width = d.rect.right - d.rect.left, height = d.rect.bottom - d.rect.top;
    if (on_left(d.hit) || on_right(d.hit))
        limit_axis(confine.left, confine.right, d.pointer.x, width, limits.ptMinTrackSize.x,
                   limits.ptMaxTrackSize.x, on_left(d.hit));
    if (on_top(d.hit) || on_bottom(d.hit))
        limit_axis(confine.top, confine.bottom, d.pointer.y, height, limits.ptMinTrackSize.y,
                   limits.ptMaxTrackSize.y, on_top(d.hit));
    return confine;
}

POINT confined(const drag& d, POINT at) {
    at.x = std::min(std::max(at.x, d.confine.left), d.confine.right);
    at.y = std::min(std::max(at.y, d.confine.top), d.confine.bottom);
    return at;
}

// One step of the pointer: WM_SIZING or WM_MOVING with the new rectangle, which the window may
// change, then the window takes it.
void step(drag& d, POINT at) {
    at = confined(d, at);
    int dx = at.x - d.pointer.x, dy = at.y - d.pointer.y;
    if (!dx && !dy) return;
    d.pointer = at;
    if (d.hit == HTCAPTION) {
        d.rect = {d.rect.left + dx, d.rect.top + dy, d.rect.right + dx, d.rect.bottom + dy};
        send(d.handle, WM_MOVING, 0, reinterpret_cast<LPARAM>(&d.rect));
    } else {
        if (on_left(d.hit)) d.rect.left += dx;
        if (on_right(d.hit)) d.rect.right += dx;
        if (on_top(d.hit)) d.rect.top += dy;
        if (on_bottom(d.hit)) d.rect.bottom += dy;
        send(d.handle, WM_SIZING, static_cast<WPARAM>(d.hit - HTLEFT + WMSZ_LEFT),
             reinterpret_cast<LPARAM>(&d.rect));
    }
    d.rect = held_rect(d.rect); // whatever the window procedure made of it
    d.moved = true;
    set_window_pos(d.handle, nullptr, d.rect.left, d.rect.top, d.rect.right - d.rect.left,
                   d.rect.bottom - d.rect.top, d.hit == HTCAPTION ? SWP_NOSIZE : 0);
}

// Runs until the button is released or Enter or Esc is pressed; true for Esc.
bool run_loop(drag& d) {
    auto& m = manager();
    while (m.find(d.handle) && capture_window() == d.handle) {
        auto message = next_message(std::nullopt);
        if (!message || quit_ends_loop(*message) || message->message == WM_LBUTTONUP) break;
        if (message->message == WM_KEYDOWN) {
            if (message->wParam == VK_ESCAPE) return true;
            if (message->wParam == VK_RETURN) break;
            continue;
        }
        if (message->message == WM_MOUSEMOVE)
            step(d, message->pt);
        else
            dispatch_elsewhere(*message);
    }
    return false;
}

} // namespace

void size_move(HWND handle, WPARAM command, POINT at) {
    auto& m = manager();
    auto* w = m.find(handle);
    // A maximized or minimized window keeps its place.
    if (!w || !w->visible() || w->maximized() || w->minimized()) return;
    drag d{handle, hit_of(command), w->rect, at};
    if (!d.hit) return;
    RECT original = d.rect;
    d.confine = pointer_limits(d, query_min_max(handle));
    update_now(handle);
    send(handle, WM_ENTERSIZEMOVE);
    if (!m.find(handle)) return;
    set_capture(handle);
    bool cancelled = run_loop(d);
    if (capture_window() == handle) release_capture();
    send(handle, WM_EXITSIZEMOVE);
    if (cancelled && d.moved)
        set_window_pos(handle, nullptr, original.left, original.top, original.right - original.left,
                       original.bottom - original.top, 0);
}

} // namespace vuro::user
