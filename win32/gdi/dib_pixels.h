// A DIB's image rows as 32-bit pixels, whether its bits are plain rows or a run-length stream.
#pragma once

#include "gdi/dib_header.h"
#include "raster/dib_rle.h"

#include <cstdint>
#include <optional>

namespace vuro::gdi {

class dib_pixels {
  public:
    // `bits` holds the whole image: its rows, or for a compressed DIB its stream of
    // `d.compressed_bytes` (fewer when `bits_size` says so).
    dib_pixels(const dib_description& d, const void* bits, std::size_t bits_size = SIZE_MAX);

    // Pixels first .. first + count - 1 of image row y (0 the top), within the image, as
    // 0x00RRGGBB. A compressed DIB's pixels that its stream does not give are colour 0 of its
    // table; `finished`, when given, gets 1 for each pixel a finished piece of the stream gave
    // and 0 for the others (1 for every pixel of plain rows).
    void read(int y, int first, int count, raster::pixel* out, std::uint8_t* finished) const;
    // The same as indices into the colour table, for a compressed DIB.
    void read_indices(int y, int first, int count, std::uint8_t* out, std::uint8_t* finished) const;
    // Whether the stream gives any pixel of image row y (always, for plain rows).
    [[nodiscard]] bool row_has_pixels(int y) const;
    [[nodiscard]] bool compressed() const { return rle_.has_value(); }

  private:
    const dib_description& layout_;
    const std::uint8_t* bits_;
    std::optional<raster::rle_image> rle_;
    raster::dib_format indices_; // the colour table, read through bytes of one index each
};

} // namespace vuro::gdi
