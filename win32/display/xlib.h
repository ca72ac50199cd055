// The few Xlib calls that the SDL display makes beside SDL, taken from the Xlib that SDL loaded:
// one Xlib in the process, whoever calls it. Only on the display's thread.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vuro::display::xlib {

struct calls {
    decltype(&XSetIOErrorHandler) set_io_error_handler;
    decltype(&XSetErrorHandler) set_error_handler;
    decltype(&XGetErrorText) get_error_text;
    decltype(&XInternAtom) intern_atom;
    decltype(&XGetSelectionOwner) get_selection_owner;
    decltype(&XGetWindowProperty) get_window_property;
    decltype(&XChangeProperty) change_property;
    decltype(&XSetClassHint) set_class_hint;
    decltype(&XSync) sync;
    decltype(&XFree) free;
    decltype(&XOpenDisplay) open_display;
    decltype(&XCloseDisplay) close_display;
    decltype(&XResourceManagerString) resource_manager_string;
};

// Null until SDL has loaded Xlib (its video opened on an X display server), or if a call is
// missing from it.
const calls* loaded();

} // namespace vuro::display::xlib
