// The SDL windows that show the layers: one borderless window per layer at the layer's screen
// place and size, stacked in the layers' order, always on top while the layer is topmost,
// minimized while it is, showing the layer's pixels (the layer draws its own frame).
#pragma once

#include "display/display.h"

#include <SDL.h>

#include <optional>
#include <unordered_map>
#include <vector>

namespace vuro::display {

class sdl_windows {
  public:
    sdl_windows() = default;
    sdl_windows(const sdl_windows&) = delete;
    sdl_windows& operator=(const sdl_windows&) = delete;
    ~sdl_windows();

    // Follows the layers (topmost first); pixels inside `dirty` (screen coordinates) are copied
    // again, and all pixels of a window that was created, resized or restored.
    void show(const std::vector<layer>& layers, const raster::box& dirty);
    // The desktop uncovered part of a window: its surface is put on the screen again.
    void expose(Uint32 window_id);
    // The desktop minimized a window. When the layer asked for it and has been restored since
    // (before the desktop got round to it), the window is restored at once.
    void minimized_on_desktop(Uint32 window_id);
    // Where a window was last placed on the screen.
    std::optional<raster::point> origin_of(Uint32 window_id) const;
    // Whether the window's layer was minimized when last shown.
    bool minimized(Uint32 window_id) const;

  private:
    struct shown {
        SDL_Window* window = nullptr;
        raster::point origin{};
        int width = 0;
        int height = 0;
        bool topmost = false;
        bool minimized = false;
        bool minimizing = false; // asked of the desktop, not done yet
    };

    void follow(shown& s, const layer& l, raster::box area);
    shown* find(Uint32 window_id);
    const shown* find(Uint32 window_id) const;
    void restack(const std::vector<std::uintptr_t>& order);

    std::unordered_map<std::uintptr_t, shown> windows_;
    std::vector<std::uintptr_t> order_; // topmost first, as last shown
};

} // namespace vuro::display
