/*
 * Builds small tiles in the form paint::tiled takes, unpacking hatches from one byte a row and
 * writing the checkerboard out directly.
 */
#include "raster/patterns.h"

#include <array>
#include <cstdint>

namespace vuro::raster {

namespace {

using rows = std::array<std::uint8_t, 8>; // bit 7 is column 0

constexpr std::array<rows, hatch_styles> hatches{{
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // top left to bottom right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // top right to bottom left
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
}};

} // namespace

tile hatch_tile(int style, pixel line, std::optional<pixel> background) {
    if (style < 0 || style >= hatch_styles) return {};
    tile t{8, 8, std::vector<pixel>(64), {}};
    // With a background the flags stay empty, which paint::tiled reads as every cell drawn.
    if (!background) t.drawn.resize(64);
    const rows& bits = hatches[static_cast<std::size_t>(style)];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Column x is bit 7 - x, so 0x08 sets column 4.
            const bool on = (bits[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
            const auto cell = static_cast<std::size_t>(y * 8 + x);
            t.colours[cell] = on ? line : background.value_or(0);
            if (!background) t.drawn[cell] = on ? 1 : 0;
        }
    return t;
}

tile checker_tile(pixel odd, pixel even) {
    // Cells run (0, 0), (1, 0), (0, 1), (1, 1), so the first and last have an even x + y.
    return {2, 2, {even, odd, odd, even}, {}};
}

} // namespace vuro::raster
