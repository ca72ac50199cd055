#include "vuro.h"

namespace {

// Bits 0, 1 and 2 of a colour number light blue, red and green; bit 3 picks the half. Colour 8 is
// the exception: a dark grey in both modes.
constexpr COLORREF normal_palette[16] = {
    0x00000000, 0x00FF0000, 0x000000FF, 0x00FF00FF, 0x0000FF00, 0x00FFFF00, 0x0000FFFF, 0x00FFFFFF,
    0x00444444, 0x00770000, 0x00000077, 0x00770077, 0x00007700, 0x00777700, 0x00007777, 0x00777777,
};

constexpr COLORREF swapped_palette[16] = {
    0x00000000, 0x00770000, 0x00000077, 0x00770077, 0x00007700, 0x00777700, 0x00007777, 0x00777777,
    0x00444444, 0x00FF0000, 0x000000FF, 0x00FF00FF, 0x0000FF00, 0x00FFFF00, 0x0000FFFF, 0x00FFFFFF,
};

constexpr COLORREF white = 0x00FFFFFF;

} // namespace

COLORREF palette_color(ColorIndex color) {
    // Compared unsigned, so every negative number falls out with the ones above 15.
    if (static_cast<unsigned>(color) > 15u) return white;
    const COLORREF* table = library_state.palette_swap ? swapped_palette : normal_palette;
    return table[color];
}

void set_palette_swap(int swap) {
    library_state.palette_swap = swap;
}
