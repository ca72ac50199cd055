#include "gdi/objects.h"

#include <array>

namespace vuro::gdi {

namespace {

// The twenty colours of the default palette, as COLORREFs.
constexpr std::array<COLORREF, 20> default_palette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
    0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

constexpr COLORREF palette_index_flag = 0x01000000;

COLORREF resolve(COLORREF colour) {
    if ((colour >> 24) != (palette_index_flag >> 24)) return colour & 0xFFFFFF;
    const std::size_t index = colour & 0xFFFF;
    return index < default_palette.size() ? default_palette[index] : default_palette[0];
}

} // namespace

raster::pixel colour_to_pixel(COLORREF colour, bool monochrome) {
    const COLORREF rgb = resolve(colour);
    const unsigned r = rgb & 0xFF;
    const unsigned g = (rgb >> 8) & 0xFF;
    const unsigned b = (rgb >> 16) & 0xFF;
    // The nearer of black and white by squared distance; a tie goes to black.
    if (monochrome) return r + g + b > 382 ? 0xFFFFFF : 0x000000;
    return (r << 16) | (g << 8) | b;
}

COLORREF pixel_to_colour(raster::pixel value) {
    return ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
}

} // namespace vuro::gdi
