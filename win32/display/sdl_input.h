// Turns SDL's events into the display's raw input: the pointer and its buttons in screen
// coordinates, keys, and the desktop's requests to close a window and to restore a minimized one.
#pragma once

#include "display/display.h"
#include "display/sdl_windows.h"

#include <SDL.h>

#include <optional>

namespace vuro::display {

class sdl_input {
  public:
    // Asks SDL for the X server's own events as well: buttons, and the pointer while a button
    // is down, come from them in screen coordinates as they were at the time of the event, also
    // while a window moves under the pointer (the move loop, live resizing).
    sdl_input();
    std::optional<input_event> translate(const SDL_Event& event, const sdl_windows& windows);
    // The layer sent the pointer to `at` (in its own pixels) and moved its own pointer there: the
    // motion the X server reports of it is no news.
    void placed_at(raster::point at) { last_at_ = at; }

  private:
    std::optional<input_event> from_x(const SDL_Event& event);
    std::optional<input_event> hover(const SDL_Event& event, const sdl_windows& windows);
    static std::optional<input_event> from_window(const SDL_WindowEvent& event,
                                                  const sdl_windows& windows);
    static std::optional<input_event> key(const SDL_KeyboardEvent& event);
    void capture(input_event::kind what);
    std::optional<input_event> from_sdl(const SDL_Event& event, const sdl_windows& windows);

    unsigned held_ = 0;                      // buttons down
    std::optional<raster::point> last_at_;   // where the pointer was last reported
    bool pointer_moved_ = false;             // the X server's latest event is a pointer motion
    std::optional<input_event> unconfirmed_; // SDL's motion that no X motion preceded
};

} // namespace vuro::display
