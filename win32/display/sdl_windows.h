// The SDL windows that show the layers: one borderless window per layer at the layer's screen
// place and size, stacked in the layers' order, always on top while the layer is topmost,
// minimized while it is, showing the layer's pixels (the layer draws its own frame) and named by
// its title.
//
// A minimized layer is handed to the window manager. Where none runs, nothing would keep the
// window or bring it back: its window is unmapped instead, and a small window at the bottom left
// of the screen shows the layer's minimized picture (its title) until the layer is restored; a
// click on it asks the layer to restore.
//
// At a scale of N (display/sdl_scale.h) every window is shown N times larger, each pixel of the
// layer as N x N screen pixels, at N times the layer's place: the screen the layer sees is the
// desktop's divided by N.
#pragma once

#include "display/display.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vuro::display {

class sdl_windows {
  public:
    explicit sdl_windows(int scale = 1) : scale_(scale) {}
    sdl_windows(const sdl_windows&) = delete;
    sdl_windows& operator=(const sdl_windows&) = delete;
    ~sdl_windows();

    // Follows the scene's layers (topmost first); pixels inside `dirty` (screen coordinates) are
    // copied again, and all pixels of a window that was created, resized or restored.
    void show(scene& shown, const raster::box& dirty);
    // The desktop uncovered part of a window: its surface is put on the screen again.
    void expose(Uint32 window_id);
    // The desktop minimized a window. When the layer asked for it and has been restored since
    // (before the desktop got round to it), the window is restored at once.
    void minimized_on_desktop(Uint32 window_id);
    // Where a window was last placed on the screen, in the desktop's own pixels.
    std::optional<raster::point> origin_of(Uint32 window_id) const;
    // How many of the desktop's pixels a pixel of the layer takes across and down.
    int scale() const { return scale_; }
    // Whether the window's layer was minimized when last shown.
    bool minimized(Uint32 window_id) const;
    // For an X server's pointer event on a minimized layer's small window: whether it is a click
    // on it (the left button let go over it). Nothing for any other event. None of these events
    // is the layer's input.
    std::optional<bool> click_on_minimized(const SDL_Event& event) const;
    // Whether the X window is one that shows a layer, or a minimized layer's small window.
    bool ours(unsigned long x_window) const;
    // One of the windows, to reach the X server by; null while there is none.
    SDL_Window* any_window() const;

  private:
    struct shown {
        SDL_Window* window = nullptr;
        unsigned long x_window = 0;
        raster::point origin{};
        int width = 0;
        int height = 0;
        bool topmost = false;
        bool minimized = false;
        bool minimizing = false; // asked of the desktop, not done yet
        std::string title;
        // The small window of a minimized layer where no window manager runs.
        SDL_Window* iconic = nullptr;
        unsigned long x_iconic = 0;
        int iconic_slot = 0; // its place along the bottom of the screen, from the left
    };

    shown* create(const layer& l);
    void destroy(shown& s);
    void follow(shown& s, const layer& l, raster::box area, scene& pictures);
    void retitle(shown& s, const layer& l, scene& pictures);
    void minimize(shown& s, const layer& l, scene& pictures);
    void restore(shown& s);
    void show_iconic(shown& s, raster::surface picture);
    int free_iconic_slot() const;
    shown* find(Uint32 window_id);
    const shown* find(Uint32 window_id) const;
    void restack(const std::vector<std::uintptr_t>& order);

    void copy_pixels(SDL_Window* window, const raster::surface_view& pixels,
                     const raster::box& area) const;

    int scale_ = 1;
    std::unordered_map<std::uintptr_t, shown> windows_;
    std::vector<std::uintptr_t> order_; // topmost first, as last shown
};

} // namespace vuro::display
