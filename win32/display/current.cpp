#include "display/headless.h"
#include "display/sdl.h"
#include "display/settings.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vuro::display {

namespace {

bool display_server_named() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<display> choose() {
    // Both settings are checked whichever display is chosen: a malformed one is never ignored.
    auto kind = display_kind_setting();
    auto headless_screen = headless_screen_setting();
    if (kind == display_kind::sdl || (kind == display_kind::automatic && display_server_named())) {
        if (auto sdl = open_sdl_display()) return sdl;
        if (kind == display_kind::sdl) {
            std::fprintf(stderr, "vuro: cannot open the display: %s\n", SDL_GetError());
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
    return open_headless_display(headless_screen);
}

} // namespace

display& current() {
    // Never destroyed: windows are still drawn and shown from exit handlers.
    static display& chosen = *choose().release();
    return chosen;
}

} // namespace vuro::display
