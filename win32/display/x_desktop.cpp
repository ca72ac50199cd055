/*
 * Talks to the X server directly about windows that SDL made: their ids, titles and class, and
 * whether a window manager runs. The display and window come from SDL, the Xlib calls from a table
 * loaded at run time. Where the window is not an X11 one, the X part is skipped and queries answer
 * 0 or false.
 */
#include "display/x_desktop.h"
#include "display/xlib.h"
#include "display/sdl_library.h"

#include <X11/Xatom.h>

#include <cctype>
#include <string>

namespace vuro::display {

namespace {

struct x_handle {
    Display* display = nullptr;
    Window window = 0;
};

x_handle handle_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know the structure's layout, so it is set before the call.
    SDL_VERSION(&info.version);
    if (!window || !sdl().GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return {info.info.x11.display, info.info.x11.window};
}

// Xlib's default handler ends the process on a protocol error; this one lets the request just
// fail.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

// The window that the WINDOW property `name` of `window` names; 0 when it names none.
Window named_window(const xlib::calls& x, Display* display, Window window, Atom name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    // Xlib returns items of format 32 as longs, even where a long has 64 bits, hence the cast
    // below.
    if (x.get_window_property(display, window, name, 0, 1, False, XA_WINDOW, &type, &format, &count,
                              &after, &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    // Data of the wrong type or count is allocated too, so it is freed whatever the check said.
    if (data) x.free(data);
    return named;
}

bool holds_manager_selection(const xlib::calls& x, Display* display) {
    // A window manager following the ICCCM owns this selection, WM_S0 on screen 0.
    std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    Atom atom = x.intern_atom(display, selection.c_str(), False);
    return x.get_selection_owner(display, atom) != None;
}

bool names_check_window(const xlib::calls& x, Display* display) {
    // True makes no new atom: None means that no client has used the name, so the property cannot
    // be set.
    Atom check = x.intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Window named = named_window(x, display, DefaultRootWindow(display), check);
    if (named == 0) return false;
    // The check window may be gone with its window manager: asking about it then fails.
    x.sync(display, False);
    // The handler serves the whole process. The sync before it leaves errors of earlier requests
    // to the old handler, and the one after the query collects its errors before the old handler
    // returns.
    auto before = x.set_error_handler(ignore_error);
    Window itself = named_window(x, display, named, check);
    x.sync(display, False);
    x.set_error_handler(before);
    // A live check window names itself; one that is gone gives 0, which never equals `named` here.
    return itself == named;
}

} // namespace

unsigned long x_window_of(SDL_Window* window) {
    return handle_of(window).window;
}

bool window_manager_runs(SDL_Window* window) {
    const auto* x = xlib::loaded();
    auto handle = handle_of(window);
    if (!x || !handle.display) return false;
    return holds_manager_selection(*x, handle.display) || names_check_window(*x, handle.display);
}

void set_title(SDL_Window* window, const std::string& utf8) {
    sdl().SetWindowTitle(window, utf8.c_str());
    const auto* x = xlib::loaded();
    auto handle = handle_of(window);
    if (!x || !handle.display) return;
    Atom type = x->intern_atom(handle.display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    // Written after SDL's own call, so that these UTF-8 values are the ones that stay.
    for (const char* name : {"WM_NAME", "WM_ICON_NAME", "_NET_WM_NAME", "_NET_WM_ICON_NAME"})
        x->change_property(handle.display, handle.window,
                           x->intern_atom(handle.display, name, False), type, 8, PropModeReplace,
                           bytes, static_cast<int>(utf8.size()));
}

void sync_with_server(SDL_Window* window) {
    const auto* x = xlib::loaded();
    auto handle = handle_of(window);
    // Waits until the server has handled the requests sent so far; False keeps the queued events.
    if (x && handle.display) x->sync(handle.display, False);
}

void set_class(SDL_Window* window, const std::string& name) {
    const auto* x = xlib::loaded();
    auto handle = handle_of(window);
    if (!x || !handle.display || name.empty()) return;
    // The class is the name with a capital: "notes" gives "notes" and "Notes". The hint points
    // into both strings, so they must live until the call returns.
    std::string instance = name, general = name;
    general[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(general[0])));
    XClassHint hint{instance.data(), general.data()};
    x->set_class_hint(handle.display, handle.window, &hint);
}

} // namespace vuro::display
