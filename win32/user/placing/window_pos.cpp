#include "user/placing/window_pos.h"
#include "gdi/box_rect.h"
#include "user/windows/activation.h"
#include "user/painting/painting.h"
#include "user/windows/send.h"
#include "user/windows/window_manager.h"
#include "kernel/layer_lock.h"

#include <algorithm>

namespace vuro::user {

namespace {

bool same_size(const RECT& a, const RECT& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

bool same_origin(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top;
}

RECT moved(const RECT& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The outer rectangle that the request asks for.
RECT requested_rect(const window& w, const WINDOWPOS& pos) {
    RECT r = w.rect;
    if (!(pos.flags & SWP_NOMOVE))
        r = moved(r, held_position(pos.x) - r.left, held_position(pos.y) - r.top);
    if (!(pos.flags & SWP_NOSIZE)) {
        r.right = r.left + held_size(pos.cx);
        r.bottom = r.top + held_size(pos.cy);
    }
    return r;
}

// The flags Win32 reports after the fact: what did not change is marked as not asked for.
UINT settled_flags(const window& w, const WINDOWPOS& pos, const RECT& target) {
    UINT flags = pos.flags;
    if (same_size(target, w.rect)) flags |= SWP_NOSIZE;
    if (same_origin(target, w.rect)) flags |= SWP_NOMOVE;
    if ((flags & SWP_SHOWWINDOW) && w.visible()) flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !w.visible()) flags &= ~SWP_HIDEWINDOW;
    if (!(flags & SWP_NOZORDER) && !manager().z_order_changes(w, pos.hwndInsertAfter))
        flags |= SWP_NOZORDER;
    if (!w.visible() && !(flags & SWP_SHOWWINDOW)) flags |= SWP_NOREDRAW;
    return flags;
}

// Same place, size, stacking, visibility and frame: no WM_WINDOWPOSCHANGED follows.
bool nothing_changes(UINT flags) {
    constexpr UINT kept = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
    return (flags & kept) == kept &&
           !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
}

// WM_NCCALCSIZE for a new outer rectangle; the client rectangle that the window procedure gives.
RECT calc_client(HWND handle, const RECT& target, WINDOWPOS& pos) {
    auto* w = manager().find(handle);
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = target;
    params.rgrc[1] = w->rect;
    params.rgrc[2] = w->client;
    params.lppos = &pos;
    send(handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    return held_client(params.rgrc[0], target);
}

// A class that asks for it is redrawn whole when its client changes width (CS_HREDRAW) or
// height (CS_VREDRAW); so is a window whose old pixels the caller does not want kept.
bool redraws_whole(const window& w, UINT flags, const RECT& old_client) {
    if (flags & SWP_NOCOPYBITS) return true;
    const UINT class_style = w.wclass ? w.wclass->style : 0;
    const bool wider = w.client.right - w.client.left != old_client.right - old_client.left;
    const bool taller = w.client.bottom - w.client.top != old_client.bottom - old_client.top;
    return ((class_style & CS_HREDRAW) && wider) || ((class_style & CS_VREDRAW) && taller);
}

// What the change makes invalid: all of a window just shown; after a size or frame change the
// frame, and the client only where it grew, since its pixels move along with it.
void invalidate_changes(window& w, UINT flags, bool shown, const RECT& old_client) {
    if ((flags & SWP_NOREDRAW) || !w.visible() || w.minimized()) return;
    if (shown) {
        invalidate_all(w);
        return;
    }
    if ((flags & SWP_NOSIZE) && !(flags & SWP_FRAMECHANGED)) return;
    w.frame_invalid = true;
    if (redraws_whole(w, flags, old_client)) {
        invalidate(w, whole_client(w), true);
        return;
    }
    raster::box kept{0, 0, old_client.right - old_client.left, old_client.bottom - old_client.top};
    raster::region exposed;
    exposed.add(whole_client(w));
    exposed.remove(kept);
    for (const auto& b : exposed.boxes()) invalidate(w, b, true);
}

} // namespace

namespace {

// Puts the window where the request and WM_NCCALCSIZE said, and marks what that made invalid.
void apply(window& w, const WINDOWPOS& pos, const RECT& target, const RECT& client) {
    bool shown = pos.flags & SWP_SHOWWINDOW;
    RECT old_rect = w.rect, old_client = w.client;
    raster::box old_client_box = w.client_box();
    if (w.visible() || shown) manager().screen().changed(gdi::box_of(old_rect));
    w.rect = target;
    w.client = client;
    if (!(pos.flags & SWP_NOZORDER)) manager().place(w, pos.hwndInsertAfter);
    if (shown) w.style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) w.style &= ~WS_VISIBLE;
    fit_surface(w, old_client_box);
    invalidate_changes(w, pos.flags, shown, old_client);
}

// WM_WINDOWPOSCHANGED with the rectangle the window has now.
void report_changed(HWND handle, WINDOWPOS& pos) {
    auto* w = manager().find(handle);
    if (!w) return;
    show_changed(*w);
    pos.x = w->rect.left;
    pos.y = w->rect.top;
    pos.cx = w->rect.right - w->rect.left;
    pos.cy = w->rect.bottom - w->rect.top;
    send(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

} // namespace

bool set_window_pos(HWND handle, HWND after, int x, int y, int cx, int cy, UINT flags) {
    auto& m = manager();
    if (!m.find(handle)) return false;
    WINDOWPOS pos{handle,        after, held_position(x), held_position(y), held_size(cx),
                  held_size(cy), flags};
    if (!(flags & SWP_NOSENDCHANGING))
        send(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    auto* w = m.find(handle);
    if (!w) return false;
    RECT target = requested_rect(*w, pos);
    if (!surface_affordable(target)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    pos.flags = settled_flags(*w, pos, target);
    bool activating = !(pos.flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && !w->minimized();
    if (nothing_changes(pos.flags)) {
        if (activating) activate(handle, WA_ACTIVE);
        return true;
    }

    RECT client = moved(w->client, target.left - w->rect.left, target.top - w->rect.top);
    if (!(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED)) {
        client = calc_client(handle, target, pos);
        if (!(w = m.find(handle))) return false;
    }
    if (same_size(client, w->client)) pos.flags |= swp_noclientsize;
    if (same_origin(client, w->client)) pos.flags |= swp_noclientmove;
    apply(*w, pos, target, client);

    if (activating) activate(handle, WA_ACTIVE);
    if (!(pos.flags & SWP_NOREDRAW)) erase_now(handle);
    report_changed(handle, pos);
    return true;
}

MINMAXINFO query_min_max(HWND handle) {
    auto* w = manager().find(handle);
    MINMAXINFO info{};
    if (!w) return info;
    auto screen = manager().screen().screen();
    int inc = frame_thickness(w->style & ~WS_BORDER);
    info.ptReserved = {w->rect.left, w->rect.top};
    info.ptMaxSize = {screen.width + 2 * inc, screen.height + 2 * inc};
    info.ptMaxPosition = {-inc, -inc};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    send(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    for (POINT* size : {&info.ptMaxSize, &info.ptMinTrackSize, &info.ptMaxTrackSize})
        *size = {held_size(size->x), held_size(size->y)};
    info.ptMaxPosition = {held_position(info.ptMaxPosition.x), held_position(info.ptMaxPosition.y)};
    info.ptMaxTrackSize.x = std::max(info.ptMaxTrackSize.x, info.ptMinTrackSize.x);
    info.ptMaxTrackSize.y = std::max(info.ptMaxTrackSize.y, info.ptMinTrackSize.y);
    return info;
}

void default_pos_changing(HWND handle, WINDOWPOS& pos) {
    auto* w = manager().find(handle);
    if (!w || (pos.flags & SWP_NOSIZE)) return;
    // Only overlapped windows and those with a sizing border ask for their tracking limits.
    if (!(w->style & WS_THICKFRAME) && (w->style & (WS_POPUP | WS_CHILD))) return;
    MINMAXINFO limits = query_min_max(handle);
    w = still_alive(handle);
    if (!w) return;
    pos.cx = std::min(pos.cx, static_cast<int>(limits.ptMaxTrackSize.x));
    pos.cy = std::min(pos.cy, static_cast<int>(limits.ptMaxTrackSize.y));
    if (!w->minimized()) {
        pos.cx = std::max(pos.cx, static_cast<int>(limits.ptMinTrackSize.x));
        pos.cy = std::max(pos.cy, static_cast<int>(limits.ptMinTrackSize.y));
    }
}

void default_pos_changed(HWND handle, const WINDOWPOS& pos) {
    auto* w = manager().find(handle);
    if (!w) return;
    if (!(pos.flags & swp_noclientmove))
        send(handle, WM_MOVE, 0, pack(w->client.left, w->client.top));
    w = still_alive(handle);
    if (!w || ((pos.flags & swp_noclientsize) && !(pos.flags & swp_statechanged))) return;
    WPARAM type = w->minimized() ? SIZE_MINIMIZED : w->maximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    send(handle, WM_SIZE, type,
         pack(w->client.right - w->client.left, w->client.bottom - w->client.top));
}

} // namespace vuro::user

extern "C" BOOL WINAPI SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy,
                                    UINT flags) {
    const vuro::layer_lock::guard in_call;
    if (!vuro::user::window_of(window)) return FALSE;
    return vuro::user::set_window_pos(window, after, x, y, cx, cy, flags);
}

// SetWindowPos with a new place and size, the z-order and activation left alone.
extern "C" BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    const vuro::layer_lock::guard in_call;
    if (!vuro::user::window_of(window)) return FALSE;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
    return vuro::user::set_window_pos(window, nullptr, x, y, width, height, flags);
}
