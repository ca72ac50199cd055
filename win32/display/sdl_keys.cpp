#include "display/sdl_keys.h"

namespace vuro::display {

namespace {

struct key_pair {
    SDL_Keycode sdl;
    int win32;
};

constexpr key_pair named_keys[] = {
    {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09},      {SDLK_RETURN, 0x0D}, {SDLK_KP_ENTER, 0x0D},
    {SDLK_LSHIFT, 0x10},    {SDLK_RSHIFT, 0x10},   {SDLK_LCTRL, 0x11},  {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12},      {SDLK_RALT, 0x12},     {SDLK_ESCAPE, 0x1B}, {SDLK_SPACE, 0x20},
    {SDLK_PAGEUP, 0x21},    {SDLK_PAGEDOWN, 0x22}, {SDLK_END, 0x23},    {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},      {SDLK_UP, 0x26},       {SDLK_RIGHT, 0x27},  {SDLK_DOWN, 0x28},
    {SDLK_INSERT, 0x2D},    {SDLK_DELETE, 0x2E},
};

} // namespace

std::optional<int> virtual_key(SDL_Keycode key) {
    for (auto [sdl, win32] : named_keys)
        if (sdl == key) return win32;
    // SDL names letters by their lower case; Win32 by the upper.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key - SDLK_a) + 'A';
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int>(key);
    // F1 to F12 are 0x70 to 0x7B; SDL's codes for them follow each other too.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int>(key - SDLK_F1) + 0x70;
    return std::nullopt;
}

} // namespace vuro::display
