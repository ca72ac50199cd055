// Rows of device-independent bitmaps: their layouts in memory (1, 4 and 8 bits a pixel through a
// colour table, 16 and 32 bits through three channel masks, 24 bits as blue, green, red) and the
// conversions between them and 32-bit pixels.
#pragma once

#include "raster/surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vuro::raster {

// One colour channel of a 16- or 32-bit pixel: its mask, and where it starts and how wide it is.
struct channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int width = 0;
};

struct dib_format {
    int bits_per_pixel = 32; // 1, 4, 8, 16, 24 or 32
    // 1, 4 and 8 bits: the colours of the indices; an index beyond the table is black.
    std::array<pixel, 256> palette{};
    int palette_size = 0;
    // 16 and 32 bits: red, green and blue.
    std::array<channel, 3> channels{};

    // The packed layouts of 16 bits (5 bits each, the top bit unused) and 32 bits (a byte each,
    // the top byte unused), those of BI_RGB.
    static dib_format rgb(int bits_per_pixel);
    // Channels from three masks; an empty mask gives a channel that is always 0.
    void set_masks(std::uint32_t red, std::uint32_t green, std::uint32_t blue);
    // The layout that a 32-bit pixel has in memory already (0x00RRGGBB, any top byte).
    [[nodiscard]] bool is_native() const;
};

// Bytes a row takes: rows start on 32-bit boundaries.
[[nodiscard]] std::size_t dib_stride(std::int64_t width, int bits_per_pixel);

// Pixels first .. first + count - 1 of a row, as 0x00RRGGBB.
void unpack_row(const dib_format& format, const std::uint8_t* row, int first, int count,
                pixel* out);

// The reverse, into pixels first .. first + count - 1 of a row; a colour table takes the index of
// the nearest colour. Bits of the row outside those pixels are kept.
void pack_row(const dib_format& format, const pixel* in, int first, int count, std::uint8_t* row);

// Each pixel as the nearer of black and white, by the sum of the channels' distances (a
// monochrome bitmap's view of colours).
void nearest_of_black_and_white(pixel* row, int count);

// The colour tables given with bitmaps read out at 1, 4 and 8 bits a pixel: black and white, the
// sixteen colours of the VGA, and the 256 of a colour cube with the twenty system colours.
[[nodiscard]] std::span<const pixel> default_palette(int bits_per_pixel);

} // namespace vuro::raster
