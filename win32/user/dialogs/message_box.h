// The message boxes that are open, as MessageBoxA makes them: one top-level window each, which
// draws its icon, text and buttons itself and answers keys and clicks as a dialog would.
#pragma once

#include "display/display.h"
#include "user/dialogs/message_box_layout.h"
#include "user/windows/window_manager.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace vuro::user {

struct message_box {
    HWND handle = nullptr;
    HWND owner = nullptr; // told of Help (WM_HELP); nobody is without one
    UINT type = 0;
    std::string text;
    box_icon icon = box_icon::none;
    box_layout layout;
    HFONT font = nullptr;
    std::size_t focus = 0;              // the button with the focus: Enter and Space press it
    std::optional<std::size_t> pressed; // the button the left button went down on
    bool pressed_inside = false;        // the pointer still over it
    bool shift = false;                 // Shift held, for Shift+Tab
    int answer = 0;                     // 0 until answered
};

// The open box of a window, or null.
message_box* box_of(HWND window);

// The measurements of the font selected into a DC.
font_measure measure_with(HDC dc);

// The box's window procedure (message_box_window.cpp).
LRESULT CALLBACK message_box_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// What Esc answers: Cancel where the box has one, OK where OK is its only answer (Help answers
// nothing), else nothing (0).
int escape_answer(const message_box& box);

// What the close button, Alt+F4 and the end of a headless script answer: what Esc answers, else
// what Enter would press, or the first button when Help has the focus.
int close_answer(const message_box& box);

// Draws the icon into the square `at` of a DC (message_box_icons.cpp).
void draw_box_icon(HDC dc, box_icon icon, raster::box at);

// A script's name for a button of the first window ("@button-yes", "@button-try-again"): its
// screen point. Nothing when the name is not a button's; not visible when the first window is no
// box or has no such button. The window manager asks it from the first box on (a part_finder).
std::optional<display::part_lookup> locate_box_button(const window* first, std::string_view name,
                                                      raster::point& at);

} // namespace vuro::user
