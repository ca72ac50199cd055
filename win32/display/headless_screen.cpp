/*
 * Passes questions about the first window to the attached scene, with an empty answer before there
 * is one, and prints the pending note.
 */
#include "display/headless_screen.h"

#include <cstdio>

namespace vuro::display {

std::optional<window_view> headless_screen::first_window() const {
    return scene_ ? scene_->first_window() : std::nullopt;
}

part_lookup headless_screen::locate(std::string_view name, raster::point& at) const {
    return scene_ ? scene_->locate(name, at) : part_lookup::not_visible;
}

void headless_screen::changed() {
    if (first_window_note_.empty()) return;
    std::fprintf(stderr, "vuro: %s\n", first_window_note_.c_str());
    std::fflush(stderr);
    // An empty note makes later changes return at once, so the line appears only once.
    first_window_note_.clear();
}

} // namespace vuro::display
