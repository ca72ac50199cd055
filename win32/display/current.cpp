#include "display/headless.h"
#include "display/sdl.h"
#include "display/settings.h"
#include "kernel/diagnostics.h"
#include "kernel/trace.h"
#include "testing/display_testing.h"

#include <cstdlib>
#include <memory>
#include <optional>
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

// How the display is chosen: once, on first use, unless a test asked for its own headless screen.
struct choice {
    bool made = false;
    std::optional<headless_hooks> test_hooks;
};

choice& display_choice() {
    static auto& c = *new choice;
    return c;
}

std::unique_ptr<display> choose() {
    auto& asked = display_choice();
    asked.made = true;
    // Every setting is checked whichever display is chosen: a malformed one is never ignored.
    auto kind = display_kind_setting();
    auto headless_screen = headless_screen_setting();
    trace::check_setting();
    if (asked.test_hooks)
        return open_headless_display(headless_screen, std::move(*asked.test_hooks));
    std::string why_headless = "no display server (DISPLAY is not set)";
    if (kind == display_kind::sdl || (kind == display_kind::automatic && display_server_named())) {
        std::string why;
        if (auto sdl = open_sdl_display(why)) return sdl;
        if (kind == display_kind::sdl) diagnostics::stop("cannot open the display: " + why, 1);
        why_headless = "the display server cannot be reached (" + why + ")";
    }
    auto headless = open_headless_display(headless_screen);
    if (kind == display_kind::automatic && !script_given())
        headless->note_first_window(unseen_window_note(why_headless));
    return headless;
}

} // namespace

bool scripted_headless_setting() {
    if (display_choice().test_hooks) return true;
    auto kind = display_kind_setting();
    if (kind == display_kind::sdl) return false;
    if (kind == display_kind::automatic && display_server_named()) return false;
    return script_given();
}

display& current() {
    // Never destroyed: windows are still drawn and shown from exit handlers.
    static display& chosen = *choose().release();
    return chosen;
}

void testing::use_headless_display(headless_hooks hooks) {
    auto& asked = display_choice();
    if (asked.made)
        diagnostics::stop("a test asked for its headless screen after the display was chosen", 2);
    asked.test_hooks = std::move(hooks);
}

} // namespace vuro::display
