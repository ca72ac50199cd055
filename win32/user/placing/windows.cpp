// CreateWindowExA, DestroyWindow and the window queries: IsWindow, state, rectangles, text.
#include "gdi/box_rect.h"
#include "user/windows/activation.h"
#include "user/windows/classes.h"
#include "user/painting/painting.h"
#include "user/messages/queue.h"
#include "user/windows/send.h"
#include "user/painting/window_dc.h"
#include "user/placing/window_pos.h"
#include "kernel/layer_lock.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace vuro::user;

// Carries a window from creation to removal and answers queries about it. Creation finds the
// class, settles the place, adds the window hidden, limits its size, sends the creation messages
// and only then shows it. Destruction hides it, gives up activation and capture, sends the last
// messages and drops the record. The window's own procedure runs during these sends and may
// destroy the window, so code that needs the record afterwards looks it up again by handle. The
// exported functions take the layer lock's guard first, and some call each other while holding it.
bool overlapped(DWORD style) {
    return !(style & (WS_POPUP | WS_CHILD));
}

// Three quarters of the work area's extent from `at` on, never less than nothing.
int default_extent(int screen_extent, int at) {
    // The product is taken in 64 bits so that it cannot overflow. A width of 1024 gives 768 from 0
    // and 668 from 100; from 800 the difference is -32, which becomes 0.
    return static_cast<int>(std::clamp(screen_extent * 3LL / 4 - at, 0LL, 32767LL));
}

// CW_USEDEFAULT: the work area's top-left corner and three quarters of its size.
void place_default(DWORD style, int& x, int& y, int& cx, int& cy) {
    auto screen = manager().screen().screen();
    // Only x is tested: a default x discards the y that was passed. The position is settled before
    // the size, because default_extent measures from it.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) {
        // A window with WS_POPUP gets no default size and starts empty.
        cx = overlapped(style) ? default_extent(screen.width, x) : 0;
        cy = overlapped(style) ? default_extent(screen.height, y) : 0;
    }
}

// The new window's handle; null when no handle is left.
HWND new_window(window_class& wc, DWORD ex_style, DWORD style, HINSTANCE instance, RECT rect) {
    window* added = manager().add_window();
    if (!added) return nullptr;
    window& w = *added;
    w.wclass = &wc;
    w.procedure = wc.procedure;
    // The window stays hidden while the creation messages run; CreateWindowExA shows it at the end
    // if WS_VISIBLE was asked for.
    w.style = style & ~WS_VISIBLE;
    // The topmost request is taken out of the stored style and handed to place() below as
    // HWND_TOPMOST instead.
    w.ex_style = ex_style & ~WS_EX_TOPMOST;
    w.instance = instance;
    // Until WM_NCCALCSIZE is answered in first_client, the client rectangle equals the outer one.
    w.rect = w.client = w.normal_rect = rect;
    w.size_pending = overlapped(style);
    // Paired with the decrement in forget, so each path that drops a window must go through there.
    ++wc.windows;
    manager().place(w, (ex_style & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
    return w.handle;
}

// The first size is kept within the tracking limits that WM_GETMINMAXINFO gives.
void limit_first_size(HWND handle, DWORD style) {
    // A popup without a sizing frame keeps the size it was given and is not asked.
    if (!(style & WS_THICKFRAME) && !overlapped(style)) return;
    MINMAXINFO limits = query_min_max(handle);
    // The query runs the window's procedure, so the window is looked up only afterwards.
    auto* w = manager().find(handle);
    if (!w) return;
    // The top-left corner stays and the far edges move: with a minimum width of 120, a window from
    // 10 to 60 ends at 130.
    LONG cx =
        std::clamp(w->rect.right - w->rect.left, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    LONG cy =
        std::clamp(w->rect.bottom - w->rect.top, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    w->rect.right = w->rect.left + cx;
    w->rect.bottom = w->rect.top + cy;
    w->client = w->normal_rect = w->rect;
    manager().layout_changed();
}

// Takes the window out of what refers to it and then removes it, without sending it a message
// itself. The reference must not be used after this returns.
void forget(window& w) {
    auto& m = manager();
    HWND handle = w.handle;
    forget_queued(handle);
    // The loop runs over a copy of the list, so that closing a DC can change w.dcs without
    // upsetting the iteration.
    for (HDC dc : std::vector<HDC>(w.dcs)) close_window_dc(dc);
    forget_activation(handle);
    if (w.wclass) --w.wclass->windows;
    // The area is reported while the rectangle can still be read, before the record goes.
    m.screen().changed(vuro::gdi::box_of(w.rect));
    m.remove_window(w);
}

} // namespace

namespace {

// WM_NCCALCSIZE (FALSE) turns the outer rectangle into the first client rectangle.
void first_client(HWND handle) {
    auto* w = manager().find(handle);
    if (!w) return;
    RECT client = w->rect;
    // With FALSE, lParam points to a plain RECT that the procedure changes in place; left
    // untouched, the client area stays the whole window.
    send(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    if (!(w = still_alive(handle))) return;
    // The old box is read before the client rectangle is replaced, since fit_surface needs both.
    vuro::raster::box old_client = w->client_box();
    w->client = held_client(client, w->rect);
    fit_surface(*w, old_client);
}

// WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE; false when the window refused to be created.
bool send_creation(HWND handle, CREATESTRUCTA& cs) {
    // A zero answer refuses creation. Such a window gets WM_NCDESTROY but no WM_DESTROY, and is
    // dropped here unless the handler has already destroyed it.
    if (!send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        send(handle, WM_NCDESTROY);
        if (auto* dead = still_alive(handle)) forget(*dead);
        return false;
    }
    first_client(handle);
    if (!still_alive(handle)) return false;
    // By now the window is fully set up, so a refusal with -1 takes the whole DestroyWindow path,
    // including WM_DESTROY.
    if (send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return false;
    }
    // A handler may destroy its window and still return success, so the answer to WM_CREATE alone
    // is not enough.
    return still_alive(handle) != nullptr;
}

} // namespace

extern "C" HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style,
                                       int x, int y, int cx, int cy, HWND parent, HMENU menu,
                                       HINSTANCE instance, LPVOID parameter) {
    const vuro::layer_lock::guard in_call;
    window_class* wc = find_class(class_name, instance);
    if (!wc) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (style & WS_CHILD) {
        // Only top-level windows exist here.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // WM_NCCREATE and WM_CREATE see the style as asked; the window has what overlapped windows
    // always have.
    const DWORD asked_style = style;
    if (overlapped(style)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
    place_default(style, x, y, cx, cy);
    const int left = held_position(x), top = held_position(y);
    HWND handle = new_window(*wc, ex_style, style, instance,
                             {left, top, left + held_size(cx), top + held_size(cy)});
    if (!handle) return nullptr;
    limit_first_size(handle, style);
    auto* created = manager().find(handle);
    if (!created) return nullptr;
    // Tested after the limits, which may have changed the size. No creation message has been sent
    // yet, so the window is dropped without any destruction messages.
    if (!surface_affordable(created->rect)) {
        forget(*created);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A copy, because the record may vanish during the messages that use these values.
    RECT r = created->rect;
    // CREATESTRUCTA puts height before width and y before x. The values are those of the limited
    // rectangle, not the caller's arguments.
    CREATESTRUCTA cs{parameter,
                     instance,
                     menu,
                     parent,
                     static_cast<int>(r.bottom - r.top),
                     static_cast<int>(r.right - r.left),
                     static_cast<int>(r.top),
                     static_cast<int>(r.left),
                     static_cast<LONG>(asked_style),
                     title,
                     class_name,
                     ex_style};
    if (!send_creation(handle, cs)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

extern "C" BOOL WINAPI DestroyWindow(HWND handle) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    if (!w || w->destroying) return FALSE;
    // Set before anything is sent, so a handler that calls DestroyWindow again gets FALSE instead
    // of starting a second round.
    w->destroying = true;
    // Hidden while its procedure can still answer; the flags leave place, size, stacking and
    // activation alone.
    if (w->visible())
        set_window_pos(handle, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE);
    deactivate(handle);
    if (capture_window() == handle) release_capture();
    send(handle, WM_DESTROY);
    send(handle, WM_NCDESTROY);
    // The record outlives WM_NCDESTROY, so both last messages can still reach the procedure.
    if ((w = still_alive(handle))) forget(*w);
    return TRUE;
}

extern "C" BOOL WINAPI IsWindow(HWND handle) {
    const vuro::layer_lock::guard in_call;
    return handle == desktop_window() || manager().find(handle) != nullptr;
}

extern "C" HWND WINAPI GetDesktopWindow(void) {
    const vuro::layer_lock::guard in_call;
    return desktop_window();
}

namespace {

// The desktop's rectangle is the screen's, client and window alike.
bool desktop_rect(HWND handle, LPRECT rect) {
    // A null rect also gives false, so callers go on to their own check and fail there.
    if (handle != desktop_window() || !rect) return false;
    auto size = manager().screen().screen();
    *rect = {0, 0, size.width, size.height};
    return true;
}

} // namespace

extern "C" BOOL WINAPI IsWindowVisible(HWND handle) {
    const vuro::layer_lock::guard in_call;
    auto* w = manager().find(handle);
    return w && w->visible();
}

extern "C" BOOL WINAPI IsIconic(HWND handle) {
    const vuro::layer_lock::guard in_call;
    auto* w = manager().find(handle);
    return w && w->minimized();
}

extern "C" BOOL WINAPI IsZoomed(HWND handle) {
    const vuro::layer_lock::guard in_call;
    auto* w = manager().find(handle);
    return w && w->maximized();
}

// The origin is always 0,0: a client area from 104,130 to 504,430 on the screen gives 0,0,400,300.
extern "C" BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
    const vuro::layer_lock::guard in_call;
    if (desktop_rect(handle, rect)) return TRUE;
    auto* w = window_of(handle);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

extern "C" BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
    const vuro::layer_lock::guard in_call;
    if (desktop_rect(handle, rect)) return TRUE;
    auto* w = window_of(handle);
    if (!w || !rect) return FALSE;
    *rect = w->rect;
    return TRUE;
}

extern "C" BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    if (!w || !point) return FALSE;
    // The client rectangle is held in screen coordinates, so its corner is the offset: x 10 with a
    // client left of 104 gives 114. Extreme values wrap round instead of overflowing.
    point->x = wrapping_add(point->x, w->client.left);
    point->y = wrapping_add(point->y, w->client.top);
    return TRUE;
}

extern "C" BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point) {
    const vuro::layer_lock::guard in_call;
    auto* w = window_of(handle);
    if (!w || !point) return FALSE;
    point->x = wrapping_add(point->x, -w->client.left);
    point->y = wrapping_add(point->y, -w->client.top);
    return TRUE;
}

// The extended style is ignored. A menu adds one bar's height above the frame, by moving only the
// top edge up.
extern "C" BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD) {
    const vuro::layer_lock::guard in_call;
    if (!rect) return FALSE;
    *rect = outer_for_client(*rect, style);
    if (menu) rect->top = wrapping_add(rect->top, -GetSystemMetrics(SM_CYMENU));
    return TRUE;
}

extern "C" BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    const vuro::layer_lock::guard in_call;
    return AdjustWindowRectEx(rect, style, menu, 0);
}

extern "C" BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    const vuro::layer_lock::guard in_call;
    if (!rect) return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

// The text travels as a message, so a procedure that handles WM_SETTEXT itself decides what is
// stored and returned.
extern "C" BOOL WINAPI SetWindowTextA(HWND handle, LPCSTR text) {
    const vuro::layer_lock::guard in_call;
    if (!window_of(handle)) return FALSE;
    return static_cast<BOOL>(send(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

extern "C" int WINAPI GetWindowTextA(HWND handle, LPSTR text, int size) {
    const vuro::layer_lock::guard in_call;
    // The size counts the terminating NUL, so a buffer of 0 or less could not hold even an empty
    // text.
    if (!window_of(handle) || !text || size <= 0) return 0;
    return static_cast<int>(
        send(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

extern "C" int WINAPI GetWindowTextLengthA(HWND handle) {
    const vuro::layer_lock::guard in_call;
    if (!window_of(handle)) return 0;
    return static_cast<int>(send(handle, WM_GETTEXTLENGTH));
}
