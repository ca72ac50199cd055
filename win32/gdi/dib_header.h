// What a BITMAPINFO (or the older BITMAPCOREINFO) says about the bits beside it: the layout of
// their rows, their size and orientation, read once and checked as the DIB calls check it.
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
    std::size_t stride = 0; // of the rows uncompressed
    int colours_used = 0;   // the entries of the colour table as given (biClrUsed, or 2^bits)
    bool bitfields = false; // the header named its channel masks (BI_BITFIELDS)
    // BI_RLE8 and BI_RLE4: the bits are a run-length stream of `compressed_bytes` (biSizeImage),
    // not rows.
    DWORD compression = BI_RGB;
    std::size_t compressed_bytes = 0;

    [[nodiscard]] bool compressed() const {
        return compression == BI_RLE8 || compression == BI_RLE4;
    }
    // The bytes of the rows uncompressed.
    [[nodiscard]] std::size_t image_bytes() const {
        return stride * static_cast<std::size_t>(height);
    }
    // The memory row of image row y (0 the top).
    [[nodiscard]] int memory_row(int y) const { return top_down ? y : height - 1 - y; }
};

// The largest DIB taken: a width or a row size beyond these is refused as memory the system
// cannot have.
inline constexpr std::int64_t max_dib_pixels = std::int64_t{1} << 28;

// The header, its channel masks and its colour table: DIB_RGB_COLORS gives RGBQUADs (RGBTRIPLEs
// after a 12-byte BITMAPCOREHEADER), DIB_PAL_COLORS 16-bit indices into the default palette.
// Nothing for what the calls refuse: a header size other than 12 below 40, a width of 0 or
// less, a height of 0, planes other than 1, a depth other than 1, 4, 8, 16, 24 and 32, a
// compression other than BI_RGB, BI_BITFIELDS (at 16 and 32 bits only), BI_RLE8 (at 8 bits)
// and BI_RLE4 (at 4 bits), the latter two only bottom-up and with their size in biSizeImage, a
// size beyond max_dib_pixels, a usage other than the two.
std::optional<dib_description> describe_dib(const BITMAPINFO* info, UINT usage);

// The header as a BITMAPINFOHEADER: a 12-byte BITMAPCOREHEADER has no compression, no table size
// and a bottom-up height of 16 bits.
BITMAPINFOHEADER header_fields(const BITMAPINFO* info);

// Whether the header names a run-length compression, whether or not the calls take it.
bool names_run_length(const BITMAPINFO* info);

// The header, without the table, for the given layout (biHeight negative when top-down), its
// rows uncompressed.
BITMAPINFOHEADER header_of(const dib_description& d);

} // namespace vuro::gdi
