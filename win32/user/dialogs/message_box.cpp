// MessageBoxA: the box is made, the owner disabled, and a modal loop runs until a button answers;
// the program's other windows get their messages meanwhile. MessageBeep has no sound to play.
#include "user/dialogs/message_box.h"
#include "user/windows/activation.h"
#include "user/windows/classes.h"
#include "user/messages/queue.h"
#include "user/windows/send.h"
#include "kernel/layer_lock.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vuro::user {

namespace {

constexpr char class_name[] = "#32770";
constexpr DWORD box_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | 0x01C4;
constexpr DWORD box_ex_style = 0x00010101; // a modal dialog frame that holds controls

// The entries point to boxes on the stack of show_box, which adds each after its window is made
// and removes it before returning.
std::vector<message_box*>& open_boxes() {
    // Never destroyed: exit handlers may still show boxes.
    static auto& boxes = *new std::vector<message_box*>;
    return boxes;
}

bool register_box_class() {
    // Registered by the first box; later ones find the class and go on.
    if (find_class(class_name, nullptr)) return true;
    WNDCLASSA wc{};
    wc.lpfnWndProc = message_box_procedure;
    wc.lpszClassName = class_name;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return RegisterClassA(&wc) != 0;
}

// Lays the box out in its font and puts it, sized, in the middle of the screen.
void place_box(message_box& box) {
    const int screen_width = GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = GetSystemMetrics(SM_CYSCREEN);
    RECT frame{0, 0, 0, 0};
    // Growing an empty rectangle leaves just the frame, with left and top at or below zero, so the
    // differences are what the frame adds to the client area.
    AdjustWindowRectEx(&frame, box_style, FALSE, box_ex_style);
    const int frame_width = frame.right - frame.left, frame_height = frame.bottom - frame.top;

    // A memory DC is enough here, as it only serves to measure text in the box's font.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, box.font);
    auto buttons = buttons_of(box.type).value_or(std::vector<box_button>{});
    box.layout = lay_out_box(box.text, box.icon, std::move(buttons), measure_with(dc), frame_width,
                             {screen_width - frame_width, screen_height - frame_height});
    // The font is taken out of the DC before that is deleted, because the box goes on using it.
    SelectObject(dc, previous);
    DeleteDC(dc);

    const int width = box.layout.client_width + frame_width;
    const int height = box.layout.client_height + frame_height;
    // Centred by halving what is left over: a box 300 wide on a screen of 1024 starts at 362.
    SetWindowPos(box.handle, nullptr, (screen_width - width) / 2, (screen_height - height) / 2,
                 width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::size_t first_focus(UINT type, std::size_t buttons) {
    // The default button is held in bits 8 to 11: MB_DEFBUTTON2 is 0x100 and gives index 1. A
    // button the box does not have, such as the fourth of two, falls back to the first.
    std::size_t asked = (type & MB_DEFMASK) >> 8;
    return asked < buttons ? asked : 0;
}

bool wants_topmost(UINT type, HWND owner) {
    if (type & (MB_TOPMOST | MB_SYSTEMMODAL)) return true;
    auto* w = owner ? manager().find(owner) : nullptr;
    return w && (w->ex_style & WS_EX_TOPMOST);
}

// The windows the box keeps from input while it is up: its owner, or for a task-modal box
// without one, every enabled top-level window. Those it disabled are enabled again at the end.
std::vector<HWND> disable_for(HWND owner, UINT type, HWND box) {
    std::vector<HWND> disabled;
    std::vector<HWND> candidates;
    if (owner)
        candidates.push_back(owner);
    else if ((type & MB_MODEMASK) == MB_TASKMODAL)
        for (window* w : manager().in_z_order())
            if (w->handle != box) candidates.push_back(w->handle);
    // Only windows that are enabled now are listed, so one the program had disabled itself stays
    // disabled after the box.
    for (HWND handle : candidates)
        if (IsWindowEnabled(handle)) {
            EnableWindow(handle, FALSE);
            disabled.push_back(handle);
        }
    return disabled;
}

// Runs until the answer is no longer 0. It is tested before each message, since handling one may
// have answered the box or destroyed its window.
void run_modal_loop(message_box& box) {
    while (!box.answer) {
        if (!still_alive(box.handle)) {
            box.answer = close_answer(box); // destroyed from outside: as if closed
            break;
        }
        auto message = next_message(std::nullopt);
        if (!message) continue;
        // A quit that ends the loop answers the box as closing it would, so the caller still gets
        // a result.
        if (quit_ends_loop(*message)) {
            box.answer = close_answer(box);
            break;
        }
        dispatch_elsewhere(*message);
    }
}

int show_box(HWND owner, const char* text, const char* caption, UINT type) {
    message_box box;
    box.type = type;
    box.text = text ? text : "";
    box.icon = icon_of(type);
    box.font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                           0, "MS Shell Dlg");
    box.owner = owner;
    box.handle = CreateWindowExA(box_ex_style, class_name, caption ? caption : "Error", box_style,
                                 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    // The box is not listed yet, so the font is all there is to give back.
    if (!box.handle) {
        DeleteObject(box.font);
        return 0;
    }
    // Listed before it is laid out and shown, so that box_of can find it from then on; messages
    // sent during creation found no box.
    open_boxes().push_back(&box);
    place_box(box);
    // Chosen after the layout, which supplies the number of buttons.
    box.focus = first_focus(type, box.layout.buttons.size());
    if (wants_topmost(type, owner))
        SetWindowPos(box.handle, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    std::vector<HWND> disabled = disable_for(owner, type, box.handle);
    // Disabling other windows can run their procedures, so the box may be gone already; the loop
    // then answers it as closed.
    if (still_alive(box.handle)) ShowWindow(box.handle, SW_SHOWNORMAL);
    run_modal_loop(box);

    // Enabled before the owner is activated below. Windows destroyed while the box was up are
    // skipped.
    for (HWND handle : disabled)
        if (still_alive(handle)) EnableWindow(handle, TRUE);
    // The owner is active again before the box goes, so that it gets the focus from the box.
    if (owner && still_alive(owner) && active_window() == box.handle) activate(owner, WA_ACTIVE);
    if (still_alive(box.handle)) DestroyWindow(box.handle);
    // Removed only after the window is destroyed, so the messages of its destruction still find
    // the box; it must be gone before the box leaves the stack.
    std::erase(open_boxes(), &box);
    DeleteObject(box.font);
    return box.answer;
}

// Spaces become hyphens and letters lower case: "Try Again" gives "@button-try-again". The cast to
// unsigned char is needed because tolower is undefined for negative values.
std::string script_name_of(const char* label) {
    std::string name = "@button-";
    for (char c : shown_label(label))
        name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

// The returned function keeps the DC handle and measures with whatever font is selected at each
// call, so it may be used only while the DC exists and holds that font.
font_measure measure_with(HDC dc) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return {[dc](std::string_view run) {
                SIZE size{};
                GetTextExtentPoint32A(dc, run.data(), static_cast<int>(run.size()), &size);
                return static_cast<int>(size.cx);
            },
            static_cast<int>(metrics.tmHeight), 8 * static_cast<int>(metrics.tmAveCharWidth)};
}

// The pointer is good only while the box's show_box call is running.
message_box* box_of(HWND window) {
    for (message_box* box : open_boxes())
        if (box->handle == window) return box;
    return nullptr;
}

int escape_answer(const message_box& box) {
    const auto& buttons = box.layout.buttons;
    auto has = [&](int id) {
        return std::any_of(buttons.begin(), buttons.end(), [&](auto& b) { return b.id == id; });
    };
    if (has(IDCANCEL)) return IDCANCEL;
    // Help is not counted as an answer: OK with Help leaves one and gives IDOK, whereas Yes and No
    // leave two and Esc does nothing.
    const std::size_t answers = buttons.size() - (has(IDHELP) ? 1 : 0);
    if (answers == 1 && has(IDOK)) return IDOK;
    return 0;
}

// Gives the modal loop a result even where Esc has none: a Yes/No box with the focus on No answers
// IDNO. A box without buttons answers IDOK.
int close_answer(const message_box& box) {
    if (int answer = escape_answer(box)) return answer;
    const auto& buttons = box.layout.buttons;
    if (box.focus < buttons.size() && buttons[box.focus].id != IDHELP) return buttons[box.focus].id;
    return buttons.empty() ? IDOK : buttons.front().id;
}

std::optional<display::part_lookup> locate_box_button(const window* first, std::string_view name,
                                                      raster::point& at) {
    // Other names yield an empty result, which differs from a button name that matches nothing on
    // the first window.
    if (!name.starts_with("@button-")) return std::nullopt;
    message_box* box = first ? box_of(first->handle) : nullptr;
    if (!box) return display::part_lookup::not_visible;
    for (const box_button& b : box->layout.buttons)
        if (script_name_of(b.label) == name) {
            // The button's place is relative to the client area, so its centre is moved by the
            // client origin: a button from 20 to 95 in a client area at 100 gives x = 100 + 57 =
            // 157.
            at = {first->client.left + (b.place.left + b.place.right) / 2,
                  first->client.top + (b.place.top + b.place.bottom) / 2};
            return display::part_lookup::found;
        }
    return display::part_lookup::not_visible;
}

} // namespace vuro::user

using namespace vuro::user;

extern "C" int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const vuro::layer_lock::guard in_call;
    if (owner && !window_of(owner)) return 0;
    // Undefined button sets are refused here, before any window exists, so place_box later gets a
    // real list.
    if (!buttons_of(type)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!register_box_class()) return 0;
    manager().add_part_finder(locate_box_button);
    return show_box(owner, text, caption, type);
}

// No sound is played; every type, an undefined one too, succeeds.
extern "C" BOOL WINAPI MessageBeep(UINT) {
    const vuro::layer_lock::guard in_call;
    return TRUE;
}
