#include "display/headless.h"
#include "display/sdl.h"
#include "display/settings.h"
#include "kernel/diagnostics.h"
#include "kernel/trace.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace vuro::display {

namespace {

bool display_server_named() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

bool script_given() {
    for (const char* variable : {"VURO_INPUT", "VURO_SNAPSHOT"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

// Said when the first window appears on a headless screen nobody asked for.
std::string unseen_window_note(const std::string& why) {
    return why + ", so the window is drawn on a headless screen that is not shown; set "
                 "VURO_SNAPSHOT=picture.png to save it as a picture";
}

std::unique_ptr<display> choose() {
    // Every setting is checked whichever display is chosen: a malformed one is never ignored.
    auto kind = display_kind_setting();
    auto headless_screen = headless_screen_setting();
    trace::check_setting();
    std::string why_headless = "no display server (DISPLAY is not set)";
    if (kind == display_kind::sdl || (kind == display_kind::automatic && display_server_named())) {
        if (auto sdl = open_sdl_display()) return sdl;
        if (kind == display_kind::sdl)
            diagnostics::stop(std::string("cannot open the display: ") + SDL_GetError(), 1);
        why_headless = std::string("the display server cannot be reached (") + SDL_GetError() + ")";
    }
    auto headless = open_headless_display(headless_screen);
    if (kind == display_kind::automatic && !script_given())
        headless->note_first_window(unseen_window_note(why_headless));
    return headless;
}

} // namespace

display& current() {
    // Never destroyed: windows are still drawn and shown from exit handlers.
    static display& chosen = *choose().release();
    return chosen;
}

} // namespace vuro::display
