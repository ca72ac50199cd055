/*
 * Looks up Xlib's functions by name in the copy already in the process and hands them out as one
 * static table, searched for until a search succeeds and reused from then on.
 */
#include "display/xlib.h"

#include <dlfcn.h>

namespace vuro::display::xlib {

namespace {

template <typename Call> bool find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

bool find_all(calls& c) {
    // RTLD_NOLOAD yields a handle only if the library is already loaded; that handle adds a
    // reference, which needs its own dlclose.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return false;
    // The chain stops at the first missing name and can leave the table half filled, so loaded()
    // withholds it until all are found.
    bool found = find(library, "XSetIOErrorHandler", c.set_io_error_handler) &&
                 find(library, "XSetErrorHandler", c.set_error_handler) &&
                 find(library, "XGetErrorText", c.get_error_text) &&
                 find(library, "XInternAtom", c.intern_atom) &&
                 find(library, "XGetSelectionOwner", c.get_selection_owner) &&
                 find(library, "XGetWindowProperty", c.get_window_property) &&
                 find(library, "XChangeProperty", c.change_property) &&
                 find(library, "XSetClassHint", c.set_class_hint) &&
                 find(library, "XSync", c.sync) && find(library, "XFree", c.free) &&
                 find(library, "XOpenDisplay", c.open_display) &&
                 find(library, "XCloseDisplay", c.close_display) &&
                 find(library, "XResourceManagerString", c.resource_manager_string);
    // The reference is kept: SDL unloads Xlib when its video closes, and the calls found here
    // must stay where they are for a video opened again.
    if (!found) dlclose(library);
    return found;
}

} // namespace

const calls* loaded() {
    static calls found{};
    static bool complete = false;
    // A failed search is repeated at the next call; after a success no further reference is taken.
    if (!complete) complete = find_all(found);
    return complete ? &found : nullptr;
}

} // namespace vuro::display::xlib
