// The message box's window procedure: it paints the box in the classic look (icon, wrapped text,
// raised buttons, the focused one framed as the default with a dotted focus rectangle), moves the
// focus with Tab and the arrows, presses buttons with Enter, Space, their underlined letters
// (Alt or not) and the pointer, and answers Esc and the close button as Win32 documents.
#include "user/dialogs/message_box.h"
#include "user/windows/activation.h"
#include "user/windows/system_metrics.h"

#include <cstring>

namespace vuro::user {

namespace {

COLORREF colour_ref(raster::pixel p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// One-pixel edges: light along the top and left, dark along the bottom and right.
void edges(HDC dc, raster::box b, COLORREF light, COLORREF dark) {
    fill(dc, b.left, b.top, b.right - 1, b.top + 1, light);
    fill(dc, b.left, b.top, b.left + 1, b.bottom - 1, light);
    fill(dc, b.left, b.bottom - 1, b.right, b.bottom, dark);
    fill(dc, b.right - 1, b.top, b.right, b.bottom, dark);
}

raster::box inset(raster::box b, int by) {
    return {b.left + by, b.top + by, b.right - by, b.bottom - by};
}

void dotted_rectangle(HDC dc, raster::box b, COLORREF colour) {
    for (int x = b.left; x < b.right; ++x) {
        if ((x - b.left) % 2 == 0) SetPixel(dc, x, b.top, colour);
        if ((x - b.left + b.height() - 1) % 2 == 0) SetPixel(dc, x, b.bottom - 1, colour);
    }
    for (int y = b.top; y < b.bottom; ++y) {
        if ((y - b.top) % 2 == 0) SetPixel(dc, b.left, y, colour);
        if ((y - b.top + b.width() - 1) % 2 == 0) SetPixel(dc, b.right - 1, y, colour);
    }
}

void draw_label(HDC dc, const box_button& button, bool pushed) {
    std::string shown = shown_label(button.label);
    SIZE size{};
    GetTextExtentPoint32A(dc, shown.data(), static_cast<int>(shown.size()), &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int shift = pushed ? 1 : 0;
    const int x =
        static_cast<int>(button.place.left + (button.place.width() - size.cx) / 2) + shift;
    const int y =
        static_cast<int>(button.place.top + (button.place.height() - metrics.tmHeight) / 2) + shift;
    TextOutA(dc, x, y, shown.data(), static_cast<int>(shown.size()));
    // The underlined letter: the one after '&'.
    const char* amp = std::strchr(button.label, '&');
    if (!amp || !amp[1]) return;
    SIZE before{}, letter{};
    const int offset = static_cast<int>(amp - button.label);
    GetTextExtentPoint32A(dc, shown.data(), offset, &before);
    GetTextExtentPoint32A(dc, amp + 1, 1, &letter);
    const int line = y + metrics.tmAscent + 1;
    fill(dc, x + before.cx, line, x + before.cx + letter.cx, line + 1,
         colour_ref(colour_of(system_colour::button_text)));
}

void draw_button(HDC dc, const message_box& box, std::size_t index) {
    const box_button& button = box.layout.buttons[index];
    const bool focused = index == box.focus && focus_window() == box.handle;
    const bool is_default = index == box.focus;
    const bool pushed = box.pressed == index && box.pressed_inside;
    const COLORREF face = colour_ref(colour_of(system_colour::button_face));
    const COLORREF highlight = colour_ref(colour_of(system_colour::button_highlight));
    const COLORREF shadow = colour_ref(colour_of(system_colour::button_shadow));
    const COLORREF dark = colour_ref(colour_of(system_colour::dark_shadow));
    raster::box b = button.place;
    fill(dc, b.left, b.top, b.right, b.bottom, face);
    if (is_default) {
        edges(dc, b, dark, dark); // the default button's black frame
        b = inset(b, 1);
    }
    if (pushed) {
        edges(dc, b, shadow, shadow);
    } else {
        edges(dc, b, highlight, dark);
        edges(dc, inset(b, 1), face, shadow);
    }
    draw_label(dc, button, pushed);
    if (focused) dotted_rectangle(dc, inset(button.place, 4), dark);
}

void paint_box(HWND handle, message_box& box) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle, &ps);
    if (!dc) return;
    const box_layout& layout = box.layout;
    fill(dc, 0, 0, layout.client_width, layout.client_height,
         colour_ref(colour_of(system_colour::button_face)));
    if (!layout.icon.empty()) draw_box_icon(dc, box.icon, layout.icon);

    HGDIOBJ previous_font = SelectObject(dc, box.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour_ref(colour_of(system_colour::button_text)));
    const font_measure font = measure_with(dc);
    int y = layout.text.top;
    for (const wrapped_line& line : layout.lines) {
        std::string_view run(box.text.data() + line.start, line.length);
        // MB_RIGHT puts each line against the right edge of the text's area.
        const int left =
            (box.type & MB_RIGHT) ? layout.text.right - run_extent(run, font) : layout.text.left;
        for (const tab_piece& piece : tab_pieces(run, font))
            TextOutA(dc, left + piece.x, y, run.data() + piece.start,
                     static_cast<int>(piece.length));
        y += font.line_height;
    }
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) draw_button(dc, box, i);
    SelectObject(dc, previous_font);
    EndPaint(handle, &ps);
}

void redraw(HWND handle) {
    InvalidateRect(handle, nullptr, FALSE);
    UpdateWindow(handle);
}

void move_focus(HWND handle, message_box& box, bool forward) {
    const std::size_t count = box.layout.buttons.size();
    if (count == 0) return;
    box.focus = forward ? (box.focus + 1) % count : (box.focus + count - 1) % count;
    redraw(handle);
}

void answer(message_box& box, int id) {
    if (!box.answer) box.answer = id;
}

// Help answers nothing: the owner is sent WM_HELP, naming the box and its focused button, and
// the box stays. So does F1.
void ask_for_help(const message_box& box) {
    if (!box.owner) return;
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    const auto& buttons = box.layout.buttons;
    help.iCtrlId = box.focus < buttons.size() ? buttons[box.focus].id : 0;
    help.hItemHandle = box.handle;
    GetCursorPos(&help.MousePos);
    SendMessageA(box.owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
}

// What a button does when pressed: Help asks for help, any other answers.
void press(message_box& box, int id) {
    if (id == IDHELP)
        ask_for_help(box);
    else
        answer(box, id);
}

// A letter presses the button that underlines it.
bool press_mnemonic(message_box& box, WPARAM key) {
    for (const box_button& button : box.layout.buttons)
        if (mnemonic_of(button.label) && static_cast<WPARAM>(mnemonic_of(button.label)) == key) {
            press(box, button.id);
            return true;
        }
    return false;
}

bool has_button(const message_box& box, int id) {
    for (const box_button& button : box.layout.buttons)
        if (button.id == id) return true;
    return false;
}

void key_down(HWND handle, message_box& box, WPARAM key) {
    switch (key) {
    case VK_SHIFT:
        box.shift = true;
        break;
    case VK_RETURN:
    case VK_SPACE:
        if (box.focus < box.layout.buttons.size()) press(box, box.layout.buttons[box.focus].id);
        break;
    case VK_ESCAPE:
        if (int id = escape_answer(box)) answer(box, id);
        break;
    case VK_F1:
        ask_for_help(box);
        break;
    case VK_TAB:
        move_focus(handle, box, !box.shift);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        move_focus(handle, box, true);
        break;
    case VK_LEFT:
    case VK_UP:
        move_focus(handle, box, false);
        break;
    default:
        press_mnemonic(box, key);
        break;
    }
}

std::optional<std::size_t> button_at(const message_box& box, LPARAM lparam) {
    const int x = static_cast<SHORT>(LOWORD(lparam)), y = static_cast<SHORT>(HIWORD(lparam));
    for (std::size_t i = 0; i < box.layout.buttons.size(); ++i)
        if (box.layout.buttons[i].place.contains(x, y)) return i;
    return std::nullopt;
}

void button_down(HWND handle, message_box& box, LPARAM lparam) {
    auto at = button_at(box, lparam);
    if (!at) return;
    box.pressed = at;
    box.pressed_inside = true;
    box.focus = *at;
    set_capture(handle);
    redraw(handle);
}

void pointer_moved(HWND handle, message_box& box, LPARAM lparam) {
    if (!box.pressed) return;
    const bool inside = button_at(box, lparam) == box.pressed;
    if (inside == box.pressed_inside) return;
    box.pressed_inside = inside;
    redraw(handle);
}

void button_up(HWND handle, message_box& box, LPARAM lparam) {
    if (!box.pressed) return;
    const bool inside = button_at(box, lparam) == box.pressed;
    const std::size_t index = *box.pressed;
    box.pressed.reset();
    if (capture_window() == handle) release_capture();
    redraw(handle);
    if (inside) press(box, box.layout.buttons[index].id);
}

} // namespace

LRESULT CALLBACK message_box_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    message_box* box = box_of(handle);
    if (!box) return DefWindowProcA(handle, message, wparam, lparam);
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE; // WM_PAINT paints every pixel
    case WM_PAINT:
        paint_box(handle, *box);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        redraw(handle);
        return 0;
    case WM_KEYDOWN:
        key_down(handle, *box, wparam);
        return 0;
    case WM_KEYUP:
        if (wparam == VK_SHIFT) box->shift = false;
        return 0;
    case WM_SYSKEYDOWN:
        // Alt with an underlined letter presses its button; Alt+F4 closes.
        if (press_mnemonic(*box, wparam)) return 0;
        return DefWindowProcA(handle, message, wparam, lparam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        button_down(handle, *box, lparam);
        return 0;
    case WM_MOUSEMOVE:
        pointer_moved(handle, *box, lparam);
        return 0;
    case WM_LBUTTONUP:
        button_up(handle, *box, lparam);
        return 0;
    case WM_CAPTURECHANGED:
        if (box->pressed && reinterpret_cast<HWND>(lparam) != handle) {
            box->pressed.reset();
            redraw(handle);
        }
        return 0;
    case WM_CLOSE:
        answer(*box, close_answer(*box));
        return 0;
    case WM_COMMAND:
        // A button's ID answers as a click on the button would.
        if (has_button(*box, LOWORD(wparam))) press(*box, LOWORD(wparam));
        return 0;
    case DM_GETDEFID:
        // The default push button, which Enter presses: the first unless MB_DEFBUTTONn names
        // another, then whichever has the focus.
        if (box->focus >= box->layout.buttons.size()) return 0;
        return MAKELRESULT(box->layout.buttons[box->focus].id, DC_HASDEFID);
    default:
        return DefWindowProcA(handle, message, wparam, lparam);
    }
}

} // namespace vuro::user
