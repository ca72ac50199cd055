// DefWindowProcA: the default handling of every message the layer knows.
#include "user/windows/activation.h"
#include "user/frame/nonclient_paint.h"
#include "user/painting/painting.h"
#include "user/windows/send.h"
#include "user/frame/tracking.h"
#include "user/placing/window_pos.h"
#include "kernel/layer_lock.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace vuro::user;
using vuro::raster::point;

int hit_test(const window& w, LPARAM lparam) {
    point at{static_cast<SHORT>(LOWORD(lparam)) - w.rect.left,
             static_cast<SHORT>(HIWORD(lparam)) - w.rect.top};
    return hit_code(part_at(w.shape(), at));
}

void create_defaults(window& w, const CREATESTRUCTA& cs) {
    w.title = cs.lpszName ? cs.lpszName : "";
    if (w.style & (WS_HSCROLL | WS_VSCROLL))
        w.bars[SB_HORZ] = w.bars[SB_VERT] = scroll_state{0, 100, 0};
}

LRESULT calc_size(window& w, WPARAM calc_valid, LPARAM lparam) {
    RECT* rect = calc_valid ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]
                            : reinterpret_cast<RECT*>(lparam);
    *rect = client_for_window(*rect, w.style);
    return 0;
}

LRESULT get_text(const window& w, WPARAM size, LPARAM lparam) {
    auto* buffer = reinterpret_cast<char*>(lparam);
    if (!buffer || size == 0) return 0;
    size_t count = std::min(w.title.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, w.title.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT set_text(window& w, LPARAM lparam) {
    auto* text = reinterpret_cast<const char*>(lparam);
    w.title = text ? text : "";
    if (w.visible()) draw_caption(w);
    return TRUE;
}

POINT point_of(LPARAM lparam) {
    return {static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))};
}

// The left button pressed on the frame: each part starts what the user expects of it, most of
// them as a system command (the size/move loop, scroll bar tracking).
LRESULT nc_button_down(HWND handle, WPARAM hit, LPARAM lparam) {
    switch (hit) {
    case HTCAPTION:
        // WM_MOUSEACTIVATE left a caption click to this handler.
        activate(handle, WA_ACTIVE);
        if (active_window() == handle) send(handle, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lparam);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        send(handle, WM_SYSCOMMAND, SC_SIZE + hit - HTLEFT + WMSZ_LEFT, lparam);
        break;
    case HTHSCROLL:
        send(handle, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, lparam);
        break;
    case HTVSCROLL:
        send(handle, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, lparam);
        break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
        track_caption_button(handle, static_cast<int>(hit), point_of(lparam));
        break;
    default:
        break;
    }
    return 0;
}

// A double click on the caption maximizes or restores; on the system menu icon it closes; on a
// scroll bar it is one more press.
LRESULT nc_double_click(HWND handle, const window& w, WPARAM hit, LPARAM lparam) {
    if (hit == HTHSCROLL || hit == HTVSCROLL) return nc_button_down(handle, hit, lparam);
    if (hit == HTSYSMENU) return send(handle, WM_SYSCOMMAND, SC_CLOSE, lparam);
    if (hit != HTCAPTION) return 0;
    if (w.minimized())
        send(handle, WM_SYSCOMMAND, SC_RESTORE, lparam);
    else if (w.style & WS_MAXIMIZEBOX)
        send(handle, WM_SYSCOMMAND, w.maximized() ? SC_RESTORE : SC_MAXIMIZE, lparam);
    return 0;
}

LRESULT system_command(HWND handle, const window& w, WPARAM wparam, LPARAM lparam) {
    if (w.style & WS_DISABLED) return 0;
    switch (wparam & 0xFFF0) {
    case SC_SIZE:
    case SC_MOVE:
        size_move(handle, wparam, point_of(lparam));
        break;
    case SC_HSCROLL:
        track_scroll_bar(handle, SB_HORZ, point_of(lparam));
        break;
    case SC_VSCROLL:
        track_scroll_bar(handle, SB_VERT, point_of(lparam));
        break;
    case SC_CLOSE:
        return send(handle, WM_CLOSE);
    case SC_MINIMIZE:
        ShowWindow(handle, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(handle, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(handle, SW_RESTORE);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT paint(HWND handle) {
    PAINTSTRUCT ps;
    if (BeginPaint(handle, &ps)) EndPaint(handle, &ps);
    return 0;
}

LRESULT activate_frame(window& w, WPARAM active) {
    w.frame_active = active != 0;
    if (w.visible()) draw_caption(w);
    return TRUE;
}

LRESULT dispatch(HWND handle, window& w, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCREATE:
        create_defaults(w, *reinterpret_cast<CREATESTRUCTA*>(lparam));
        return TRUE;
    case WM_NCCALCSIZE:
        return calc_size(w, wparam, lparam);
    case WM_WINDOWPOSCHANGING:
        default_pos_changing(handle, *reinterpret_cast<WINDOWPOS*>(lparam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        default_pos_changed(handle, *reinterpret_cast<WINDOWPOS*>(lparam));
        return 0;
    case WM_NCPAINT:
        draw_frame(w);
        return 0;
    case WM_ERASEBKGND:
        return erase_background(w, reinterpret_cast<HDC>(wparam));
    case WM_PAINT:
        return paint(handle);
    case WM_NCACTIVATE:
        return activate_frame(w, wparam);
    case WM_ACTIVATE:
        if (LOWORD(wparam) != WA_INACTIVE && !w.minimized()) set_focus(handle);
        return 0;
    case WM_MOUSEACTIVATE:
        return LOWORD(lparam) == HTCAPTION ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_NCHITTEST:
        return hit_test(w, lparam);
    case WM_NCLBUTTONDOWN:
        return nc_button_down(handle, wparam, lparam);
    case WM_NCLBUTTONDBLCLK:
        return nc_double_click(handle, w, wparam, lparam);
    case WM_SYSCOMMAND:
        return system_command(handle, w, wparam, lparam);
    case WM_SYSKEYDOWN:
        // Alt+F4: bit 29 says that Alt is held.
        if (wparam == VK_F4 && (lparam & (1 << 29)))
            PostMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_QUERYOPEN:
        return TRUE;
    case WM_SETTEXT:
        return set_text(w, lparam);
    case WM_GETTEXT:
        return get_text(w, wparam, lparam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w.title.size());
    default:
        return 0;
    }
}

} // namespace

extern "C" LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    const vuro::layer_lock::guard in_call;
    auto* w = manager().find(handle);
    if (!w) return 0;
    return dispatch(handle, *w, message, wparam, lparam);
}
