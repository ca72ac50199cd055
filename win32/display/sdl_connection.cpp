#include "display/sdl_connection.h"

#include "display/xlib.h"
#include "display/sdl_library.h"
#include "kernel/address_sanitizer.h"
#include "kernel/diagnostics.h"

#include <cstring>
#include <X11/Xproto.h>
#include <string>

namespace vuro::display {

namespace {

// Nothing can be shown or read any more. Xlib's own handler would print several lines and call
// exit, whose handlers (the viewer among them) would wait for input on the lost connection.
int display_server_lost(Display*) {
    diagnostics::stop("the connection to the display server was lost", 1);
}

// A request that the server refused and that SDL did not expect to fail (SDL catches those it
// expects itself). The one a program meets is a request on its window after another program
// destroyed it; Xlib's own handler would print six lines and call exit.
//
// One refusal is no failure: SDL wakes the display's thread with a message sent to one of the
// windows over a connection of its own, and the display's thread may destroy that window before
// the server gets to the message. A window that another program destroyed is told by its
// DestroyNotify instead.
int request_refused(Display* display, XErrorEvent* error) {
    if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        diagnostics::stop(window_destroyed, 1);
    char reason[160] = "";
    if (const auto* x = xlib::loaded())
        x->get_error_text(display, error->error_code, reason, sizeof reason);
    diagnostics::stop(std::string("the display server refused a request: ") + reason, 1);
}

// SDL owns the connection and loads Xlib; the handlers are set in that same library.
void end_on_x_failures() {
    const auto* x = xlib::loaded();
    if (!x) return;
    x->set_io_error_handler(display_server_lost);
    x->set_error_handler(request_refused);
}

void set_hints() {
    // The program, not SDL, decides what Ctrl+C does and when it ends.
    sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl().SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Windows are placed in screen coordinates, which only X display servers give.
    sdl().SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    // Window surfaces go straight to the X server: a GL context per window would cost more than
    // copying the pixels, and a software GL burns the CPU.
    sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A drawing program is an ordinary desktop window.
    sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl().SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

} // namespace

bool connect_sdl_video() {
    set_hints();
    if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (std::strcmp(sdl().GetCurrentVideoDriver(), "x11") != 0) {
        sdl().QuitSubSystem(SDL_INIT_VIDEO);
        sdl().SetError("windows need an X display server");
        return false;
    }
    end_on_x_failures();
    return true;
}

} // namespace vuro::display

#if defined(VURO_ADDRESS_SANITIZER)
// SDL asks the session bus for an input method when its video starts; where there is no session
// bus, libdbus keeps what it allocated for the attempt, out of our reach.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
