// A scene of plain surfaces for testing the SDL display without the window manager: layers
// with recognisable pixels, places and states that a test sets directly.
#pragma once

#include "display/display.h"

#include <string>
#include <vector>

namespace vuro::testing {

struct fake_layer {
    std::uintptr_t id = 0;
    raster::surface pixels;
    raster::point origin{};
    bool topmost = false;
    bool minimized = false;
    std::string title;
    raster::surface minimized_picture; // shown where no window manager keeps it

    raster::box screen_box() const {
        return {origin.x, origin.y, origin.x + pixels.width(), origin.y + pixels.height()};
    }
};

// Pixels that differ from their neighbours and from the black of the root window.
raster::surface pattern(int width, int height, raster::pixel seed);

class fake_scene final : public display::scene {
  public:
    std::vector<fake_layer> windows; // topmost first

    fake_layer& add(raster::point origin, int width, int height);
    fake_layer& find(std::uintptr_t id);

    std::vector<display::layer> layers() override;
    std::optional<display::window_view> first_window() override { return std::nullopt; }
    display::part_lookup locate(std::string_view, raster::point&) override {
        return display::part_lookup::unknown_name;
    }
    raster::surface minimized_picture(std::uintptr_t id) override;

  private:
    std::uintptr_t next_id_ = 1;
};

} // namespace vuro::testing
