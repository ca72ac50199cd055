// What the SDL display asks of the X server beside SDL: whether a window manager runs, the X
// window behind an SDL window, a window's title and class.
#pragma once

#include <SDL.h>

#include <string>

namespace vuro::display {

// The X window of an SDL window; 0 if SDL cannot tell.
unsigned long x_window_of(SDL_Window* window);

// Whether a window manager runs on the screen of `window`: one that holds the ICCCM manager
// selection, or one that names its check window on the root window (and the check window names
// itself, so that a stale name left by a window manager that ended does not count).
bool window_manager_runs(SDL_Window* window);

// The window's title, UTF-8, as every desktop reads it: its name and icon name, both in the
// ICCCM properties and in the EWMH ones. (SDL would store WM_NAME in the process's locale, which
// for a program that never sets one turns every other character into two or three.)
void set_title(SDL_Window* window, const std::string& utf8);

// Waits until the X server of `window` has answered every request sent so far: every event it
// had by then is then in Xlib's queue, for SDL to read.
void sync_with_server(SDL_Window* window);

// WM_CLASS: `name` as the instance, and with its first letter capitalised as the class, as X
// programs name themselves.
void set_class(SDL_Window* window, const std::string& name);

} // namespace vuro::display
