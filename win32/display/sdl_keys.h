// The keys that SDL reports, as the Win32 virtual-key codes of the display's key events.
#pragma once

#include <SDL.h>

#include <optional>

namespace vuro::display {

// Letters, digits, F1 to F12, the modifiers (left and right alike) and the editing and movement
// keys; nothing for the others.
std::optional<int> virtual_key(SDL_Keycode key);

} // namespace vuro::display
