// ShowWindow: showing and hiding, minimizing, maximizing and restoring.
#include "user/windows/activation.h"
#include "user/windows/send.h"
#include "user/windows/window_manager.h"
#include "user/placing/window_pos.h"
#include "kernel/layer_lock.h"

namespace {

using namespace vuro::user;
namespace raster = vuro::raster;

constexpr int minimized_position = -32000;

// The WM_SIZE and WM_MOVE that an overlapped window gets at its first show.
void send_pending_size(HWND handle) {
    auto* w = manager().find(handle);
    if (!w || !w->visible() || !w->size_pending) return;
    w->size_pending = false;
    WPARAM type = w->minimized() ? SIZE_MINIMIZED : w->maximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    send(handle, WM_SIZE, type,
         pack(w->client.right - w->client.left, w->client.bottom - w->client.top));
    w = still_alive(handle);
    if (w) send(handle, WM_MOVE, 0, pack(w->client.left, w->client.top));
}

// WM_SHOWWINDOW for a hidden window about to appear; the flag that SetWindowPos then needs.
UINT announce_show(HWND handle) {
    auto* w = manager().find(handle);
    if (!w || w->visible()) return 0;
    send(handle, WM_SHOWWINDOW, TRUE, 0);
    return SWP_SHOWWINDOW;
}

void hide(HWND handle) {
    send(handle, WM_SHOWWINDOW, FALSE, 0);
    set_window_pos(handle, HWND_TOP, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
    deactivate(handle);
}

void show_as_is(HWND handle, bool activate) {
    UINT flags = announce_show(handle);
    if (!flags) return;
    flags |= SWP_NOSIZE | SWP_NOMOVE;
    if (!activate) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    set_window_pos(handle, HWND_TOP, 0, 0, 0, 0, flags);
}

// A minimized window has no client area to draw in, but what it showed is kept, and shown again
// when it is restored: a program that minimizes its own window does not lose its picture, and
// WM_PAINT after the restore finds the old pixels in place.
void keep_client(window& w) {
    const raster::box client = w.client_box();
    if (client.empty()) return;
    w.kept_client =
        raster::surface(static_cast<int>(client.width()), static_cast<int>(client.height()));
    raster::copy_rect(w.kept_client.view(), 0, 0, w.pixels.view(), client,
                      {0, 0, w.kept_client.width(), w.kept_client.height()});
}

void give_back_client(HWND handle) {
    auto* w = manager().find(handle);
    if (!w || w->minimized() || w->kept_client.width() == 0) return;
    const raster::box client = w->client_box();
    raster::copy_rect(w->pixels.view(), client.left, client.top, w->kept_client.view(),
                      {0, 0, w->kept_client.width(), w->kept_client.height()}, client);
    w->kept_client = {};
    show_changed(*w);
}

void minimize(HWND handle, bool activate) {
    auto* w = manager().find(handle);
    if (w->minimized()) return show_as_is(handle, activate);
    if (focus_window() == handle) set_focus(nullptr);
    w = still_alive(handle);
    if (!w) return;
    w->restore_to_maximized = w->maximized();
    if (!w->maximized()) w->normal_rect = w->rect;
    keep_client(*w);
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    UINT flags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED |
                 swp_statechanged | SWP_NOCOPYBITS;
    if (!w->visible()) send(handle, WM_SHOWWINDOW, TRUE, 0);
    set_window_pos(handle, HWND_TOP, minimized_position, minimized_position,
                   GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED), flags);
}

void place_maximized(HWND handle, UINT flags) {
    MINMAXINFO limits = query_min_max(handle);
    auto* w = manager().find(handle);
    if (!w) return;
    const DWORD before = w->style;
    w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    // A size too large to keep pixels for is refused: the window stays as it was.
    if (!set_window_pos(handle, HWND_TOP, limits.ptMaxPosition.x, limits.ptMaxPosition.y,
                        limits.ptMaxSize.x, limits.ptMaxSize.y, flags))
        if (auto* still = still_alive(handle)) still->style = before;
}

void maximize(HWND handle) {
    auto* w = manager().find(handle);
    if (w->maximized()) return show_as_is(handle, true);
    if (!w->minimized()) w->normal_rect = w->rect;
    UINT flags = SWP_FRAMECHANGED | swp_statechanged;
    flags |= announce_show(handle);
    place_maximized(handle, flags);
}

void restore(HWND handle) {
    UINT flags = SWP_FRAMECHANGED | swp_statechanged | announce_show(handle);
    auto* w = still_alive(handle); // WM_SHOWWINDOW may have destroyed it
    if (!w) return;
    if (w->minimized()) {
        if (!send(handle, WM_QUERYOPEN)) return;
        w = still_alive(handle);
        if (!w) return;
        flags |= SWP_NOCOPYBITS;
        if (w->restore_to_maximized) {
            place_maximized(handle, flags);
        } else {
            w->style &= ~WS_MINIMIZE;
            const RECT& r = w->normal_rect;
            set_window_pos(handle, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           flags);
        }
        give_back_client(handle);
        // Coming back from an icon: focus and activation are given again.
        if (active_window() == handle) {
            set_focus(handle);
            send(handle, WM_ACTIVATE, WA_ACTIVE, 0);
        }
        return;
    }
    w->style &= ~WS_MAXIMIZE;
    const RECT& r = w->normal_rect;
    set_window_pos(handle, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
}

void show(HWND handle, int command) {
    auto* w = manager().find(handle);
    switch (command) {
    case SW_HIDE:
        if (w->visible()) hide(handle);
        return;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        return minimize(handle, false);
    case SW_SHOWMINIMIZED:
        return minimize(handle, true);
    case SW_SHOWMAXIMIZED:
        return maximize(handle);
    case SW_SHOW:
        return show_as_is(handle, true);
    case SW_SHOWNA:
        return show_as_is(handle, false);
    default:
        break;
    }
    // SW_SHOWNORMAL, SW_SHOWDEFAULT (no start-up information: as SW_SHOWNORMAL), SW_RESTORE and
    // SW_SHOWNOACTIVATE bring the window back to its normal placement.
    bool activate = command != SW_SHOWNOACTIVATE;
    if (w->minimized() || w->maximized())
        restore(handle);
    else
        show_as_is(handle, activate);
}

} // namespace

extern "C" BOOL WINAPI ShowWindow(HWND handle, int command) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    if (!w) return FALSE;
    if (command < SW_HIDE || command > SW_FORCEMINIMIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool was_visible = w->visible();
    show(handle, command);
    send_pending_size(handle);
    return was_visible;
}
