// What a BITMAPINFO says about the bits beside it: the layout of their rows, their size and
// orientation, read once and checked as the DIB calls check it.
#pragma once

#include "raster/dib_rows.h"

#include <windows.h>

#include <cstddef>
#include <optional>

namespace vuro::gdi {

struct dib_description {
    raster::dib_format format;
    int width = 0;
    int height = 0; // positive; top_down tells the order of the rows in memory
    bool top_down = false;
    std::size_t stride = 0;
    int colours_used = 0;   // the entries of the colour table as given (biClrUsed, or 2^bits)
    bool bitfields = false; // the header named its channel masks (BI_BITFIELDS)

    [[nodiscard]] std::size_t image_bytes() const {
        return stride * static_cast<std::size_t>(height);
    }
    // The memory row of image row y (0 the top).
    [[nodiscard]] int memory_row(int y) const { return top_down ? y : height - 1 - y; }
};

// The largest DIB taken: a width or a row size beyond these is refused as memory the system
// cannot have.
inline constexpr std::int64_t max_dib_pixels = std::int64_t{1} << 28;

// The header, its channel masks and its colour table: DIB_RGB_COLORS gives RGBQUADs,
// DIB_PAL_COLORS 16-bit indices into the default palette. Nothing for what the calls refuse: a
// header size below 40, a width of 0 or less, a height of 0, planes other than 1, a depth other
// than 1, 4, 8, 16, 24 and 32, a compression other than BI_RGB and BI_BITFIELDS (the latter at 16
// and 32 bits only), a size beyond max_dib_pixels, a usage other than the two.
std::optional<dib_description> describe_dib(const BITMAPINFO* info, UINT usage);

// The header, without the table, for the given layout (biHeight negative when top-down).
BITMAPINFOHEADER header_of(const dib_description& d);

} // namespace vuro::gdi
