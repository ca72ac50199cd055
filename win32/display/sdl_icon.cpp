/*
 * Paints a 32 by 32 icon in code, back to front, and gives it to windows. The pixels are drawn at
 * the first request and kept, so later windows share one picture. SDL gets only a short-lived
 * surface laid over them.
 */
#include "display/sdl_icon.h"
#include "display/sdl_library.h"
#include "raster/ellipse_interior.h"

namespace vuro::display {

namespace {

// The fills OR this into colours written as 0xRRGGBB; pixels that no fill touches keep the initial
// 0 and stay transparent.
constexpr raster::pixel opaque = 0xFF000000;

void fill(raster::surface_view s, raster::box area, raster::box clip, raster::pixel colour) {
    raster::fill_rect(s, area, clip, opaque | colour);
}

void fill_ellipse(raster::surface_view s, raster::box bounds, raster::box clip,
                  raster::pixel colour) {
    raster::visit_ellipse_interior(bounds, clip, [&](int y, int left, int right) {
        raster::fill_span(s, y, left, right, opaque | colour);
    });
}

raster::surface draw_icon() {
    raster::surface icon(icon_size, icon_size, 0);
    auto s = icon.view();
    const raster::box window{1, 3, 31, 29};
    const raster::box title{3, 5, 29, 10};
    const raster::box client{3, 11, 29, 27};
    fill(s, window, s.bounds(), 0x404040);
    fill(s, {2, 4, 30, 28}, s.bounds(), 0xC0C0C0);
    // The title bar, shaded from dark to light blue like an active caption.
    for (int x = title.left; x < title.right; ++x) {
        auto t = static_cast<raster::pixel>(x - title.left);
        // t runs from 0 to 25, so the last column is 0x004BE4: green 25 * 3, blue 0x80 + 25 * 4,
        // with no carry between channels.
        fill(s, {x, title.top, x + 1, title.bottom}, s.bounds(), 0x000080 + t * 0x000304);
    }
    fill(s, client, s.bounds(), 0x000000);
    fill_ellipse(s, {17, 12, 27, 22}, client, 0xFFFF00); // the sun
    // The bounds reach past the client area at the left and bottom; the clip leaves only the
    // hill's top.
    fill_ellipse(s, {-6, 20, 24, 40}, client, 0x00C000); // the hill
    return icon;
}

} // namespace

const raster::surface& program_icon() {
    // Never destroyed, as every static of the layer that owns memory.
    static const auto& icon = *new raster::surface(draw_icon());
    return icon;
}

void set_program_icon(SDL_Window* window) {
    const auto& icon = program_icon();
    // The surface borrows the icon's pixels, 128 bytes a row, so freeing it leaves them intact.
    // Without a surface the window just gets no icon.
    SDL_Surface* picture = sdl().CreateRGBSurfaceWithFormatFrom(
        const_cast<raster::pixel*>(icon.pixels().data()), icon.width(), icon.height(), 32,
        icon.width() * static_cast<int>(sizeof(raster::pixel)), SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return;
    sdl().SetWindowIcon(window, picture);
    sdl().FreeSurface(picture);
}

} // namespace vuro::display
