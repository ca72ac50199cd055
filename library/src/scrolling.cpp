#include "handlers.h"

#include <algorithm>

namespace vuro {

namespace {

// The fields and the bar of one scroll direction.
struct axis {
    int bar;
    int LibraryState::*position;
    int LibraryState::*range;
    int LibraryState::*in_use;
    int LibraryState::*picture_size;
};

constexpr axis horizontal{SB_HORZ, &LibraryState::scroll_x, &LibraryState::scroll_range_x,
                          &LibraryState::hbar_on, &LibraryState::canvas_width};
constexpr axis vertical{SB_VERT, &LibraryState::scroll_y, &LibraryState::scroll_range_y,
                        &LibraryState::vbar_on, &LibraryState::canvas_height};

// A bar in use gets the range picture size minus client size. The calls may bring the bar in or
// out of view, which sends a nested WM_SIZE: every field is read again after each call.
void fit_bar(HWND hwnd, const axis& a, int client_size) {
    LibraryState& s = library_state;
    if (!(s.*a.in_use)) {
        ShowScrollBar(hwnd, a.bar, FALSE);
        return;
    }
    s.*a.range = std::max(s.*a.picture_size - client_size, 0);
    SetScrollRange(hwnd, a.bar, 0, s.*a.range, FALSE);
    if (s.*a.range == 0) {
        s.*a.in_use = 0;
        // With no bar left to scroll back, the picture starts at the client's edge again.
        if (s.*a.position != 0) {
            s.*a.position = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return;
    }
    // Setting a range equal to the stored one leaves a hidden bar hidden (after a maximize the
    // ranges keep their values while the bars are out of view), so bring it in explicitly.
    ShowScrollBar(hwnd, a.bar, TRUE);
    if (s.*a.position > s.*a.range) s.*a.position = s.*a.range;
    SetScrollPos(hwnd, a.bar, s.*a.position, TRUE);
}

// Line steps grow while the user keeps scrolling without moving the pointer over the window:
// one pixel for the first nine, then one more each time, up to a tenth of the range.
int line_step(int range) {
    int repeat = ++library_state.line_repeat;
    if (repeat < 10) return 1;
    return std::min(repeat - 8, range / 10);
}

void scroll(HWND hwnd, const axis& a, WPARAM wparam) {
    LibraryState& s = library_state;
    int code = LOWORD(wparam);
    int position = s.*a.position;
    int range = s.*a.range;
    int wanted;
    switch (code) {
    case SB_LINELEFT:
        wanted = position - line_step(range);
        break;
    case SB_LINERIGHT:
        wanted = position + line_step(range);
        break;
    case SB_PAGELEFT:
        wanted = position - range / 10;
        break;
    case SB_PAGERIGHT:
        wanted = position + range / 10;
        break;
    case SB_THUMBPOSITION:
        wanted = HIWORD(wparam);
        break;
    default:
        return;
    }
    wanted = std::clamp(wanted, 0, range);
    if (wanted == position) return;
    int shift = position - wanted;
    ScrollWindow(hwnd, a.bar == SB_HORZ ? shift : 0, a.bar == SB_VERT ? shift : 0, nullptr,
                 nullptr);
    SetScrollPos(hwnd, a.bar, wanted, TRUE);
    s.*a.position = wanted;
}

void resize_window(int width, int height) {
    SetWindowPos(library_state.hwnd, HWND_NOTOPMOST, 0, 0, width, height, SWP_NOMOVE);
}

} // namespace

void on_size(HWND hwnd, LPARAM lparam) {
    if (library_state.run_state == RUN_DRAWING) {
        ShowScrollBar(hwnd, SB_HORZ, FALSE);
        ShowScrollBar(hwnd, SB_VERT, FALSE);
        return;
    }
    fit_bar(hwnd, horizontal, LOWORD(lparam));
    fit_bar(hwnd, vertical, HIWORD(lparam));
}

void on_hscroll(HWND hwnd, WPARAM wparam) {
    scroll(hwnd, horizontal, wparam);
}

void on_vscroll(HWND hwnd, WPARAM wparam) {
    scroll(hwnd, vertical, wparam);
}

void on_sys_command(HWND hwnd, WPARAM wparam) {
    LibraryState& s = library_state;
    switch (wparam & 0xFFF0) {
    case SC_MINIMIZE:
        keep_picture_before_minimize();
        [[fallthrough]];
    case SC_RESTORE:
        s.hbar_on = s.scroll_range_x > 0 ? 1 : 0;
        s.vbar_on = s.scroll_range_y > 0 ? 1 : 0;
        break;
    case SC_MAXIMIZE:
        s.vbar_on = s.hbar_on = 0;
        s.scroll_y = s.scroll_x = 0;
        SetScrollPos(hwnd, SB_HORZ, 0, FALSE);
        SetScrollPos(hwnd, SB_VERT, 0, FALSE);
        ShowScrollBar(hwnd, SB_HORZ, FALSE);
        ShowScrollBar(hwnd, SB_VERT, FALSE);
        break;
    default:
        break;
    }
}

void on_sizing(WPARAM edge) {
    LibraryState& s = library_state;
    switch (edge) {
    case WMSZ_LEFT:
    case WMSZ_RIGHT:
        s.hbar_on = 1;
        break;
    case WMSZ_TOP:
    case WMSZ_BOTTOM:
        s.vbar_on = 1;
        break;
    case WMSZ_TOPLEFT:
    case WMSZ_TOPRIGHT:
    case WMSZ_BOTTOMLEFT:
    case WMSZ_BOTTOMRIGHT:
        s.vbar_on = s.hbar_on = 1;
        break;
    default:
        break;
    }
}

// Each resize delivers WM_SIZE before it returns, which may take a bar out of use; the next test
// therefore reads the flags again.
void on_exit_size_move() {
    const LibraryState& s = library_state;
    if (s.run_state == RUN_DRAWING) return;
    if (s.hbar_on == 1 && s.vbar_on == 0)
        resize_window(std::min(window_width(), s.max_width), s.max_height_hbar);
    if (s.hbar_on == 0 && s.vbar_on == 1)
        resize_window(s.max_width_vbar, std::min(window_height(), s.max_height));
    if (s.hbar_on == 0 && s.vbar_on == 0) resize_window(s.max_width, s.max_height);
}

} // namespace vuro
