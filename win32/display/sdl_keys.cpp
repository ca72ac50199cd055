/*
 * Translates one SDL keycode at a time into a Win32 virtual-key code, first by searching a table
 * of single keys and then by shifting whole ranges whose codes run in step. It keeps no state.
 */
#include "display/sdl_keys.h"

#include <windows.h>

namespace vuro::display {

namespace {

struct key_pair {
    SDL_Keycode sdl;
    int win32;
};

// Several SDL keys may share one Win32 code: both Enter keys give VK_RETURN, and the left and
// right modifiers give the same code. The table therefore cannot be turned round to get an SDL key
// back.
constexpr key_pair named_keys[] = {
    {SDLK_BACKSPACE, VK_BACK},     {SDLK_TAB, VK_TAB},           {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},    {SDLK_LSHIFT, VK_SHIFT},      {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},      {SDLK_RCTRL, VK_CONTROL},     {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},          {SDLK_ESCAPE, VK_ESCAPE},     {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},       {SDLK_PAGEDOWN, VK_NEXT},     {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},          {SDLK_LEFT, VK_LEFT},         {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},        {SDLK_DOWN, VK_DOWN},         {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},      {SDLK_CAPSLOCK, VK_CAPITAL},  {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SEMICOLON, VK_OEM_1},    {SDLK_EQUALS, VK_OEM_PLUS},   {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},    {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},    {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_QUOTE, VK_OEM_7},       {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},        {SDLK_KP_MINUS, VK_SUBTRACT}, {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
};

} // namespace

// A letter keeps its distance from the start of the alphabet: SDLK_c is 2 past SDLK_a, which gives
// 'A' + 2, or 'C'.
std::optional<int> virtual_key(SDL_Keycode key) {
    for (auto [sdl, win32] : named_keys)
        if (sdl == key) return win32;
    // SDL names letters by their lower case; Win32 by the upper.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key - SDLK_a) + 'A';
    // Both sides use the ASCII code of a digit.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int>(key);
    // The keypad's digits follow each other in both, 1 to 9 then 0 in SDL.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<int>(key - SDLK_KP_1) + VK_NUMPAD1;
    // VK_NUMPAD0 comes before VK_NUMPAD1, while SDL puts 0 after 9, so the range above cannot
    // cover it.
    if (key == SDLK_KP_0) return VK_NUMPAD0;
    // F1 to F12 follow each other in both.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int>(key - SDLK_F1) + VK_F1;
    return std::nullopt;
}

} // namespace vuro::display
