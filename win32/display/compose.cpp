/*
 * Fills a new surface with the desktop colour and copies the scene's layers onto it.
 */
#include "display/compose.h"

namespace vuro::display {

raster::surface compose_screen(scene& shown, screen_size size) {
    raster::surface screen(size.width, size.height, desktop_colour);
    auto layers = shown.layers();
    // The list starts with the topmost window; walking it backwards lets upper windows overwrite
    // lower ones.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        raster::copy_rect(screen.view(), it->origin.x, it->origin.y, it->pixels,
                          it->pixels.bounds(), screen.view().bounds());
    return screen;
}

} // namespace vuro::display
