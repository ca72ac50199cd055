// The headless screen itself: its size, the scene it shows and a virtual clock that moves only
// when told. Nobody looks at it; its pictures are composed on demand (display/compose.h).
#pragma once

#include "display/display.h"

#include <algorithm>
#include <string>

namespace vuro::display {

class headless_screen {
  public:
    explicit headless_screen(screen_size size) : size_(size) {}
    screen_size size() const { return size_; }

    void attach(scene& shown) { scene_ = &shown; }
    // What the screen shows; none before the window manager attaches.
    scene* shown() const { return scene_; }
    std::optional<window_view> first_window() const;
    // A named part of the first window; not visible before anything is attached.
    part_lookup locate(std::string_view name, raster::point& at) const;

    milliseconds now() const { return clock_; }
    const milliseconds& clock() const { return clock_; }
    // Moves the clock on to `moment`; it never goes back.
    void advance_to(milliseconds moment) { clock_ = std::max(clock_, moment); }

    // A line for standard error when the first window appears, for a user who may not know that
    // the screen is not shown.
    void note_first_window(std::string note) { first_window_note_ = std::move(note); }
    // The scene changed: the note, if any, is said once.
    void changed();

  private:
    screen_size size_;
    scene* scene_ = nullptr;
    milliseconds clock_ = 0;
    std::string first_window_note_;
};

} // namespace vuro::display
