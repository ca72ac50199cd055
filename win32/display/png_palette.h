// The colours of a picture as a PNG palette, for pictures of at most 256 colours: a snapshot is
// mostly a few flat colours, and one byte a pixel deflates in a third of the time of three.
#pragma once

#include "raster/surface.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vuro::display {

class png_palette {
  public:
    // The palette of the picture; nothing when it has more than 256 colours. Nothing a pixel is
    // kept: the indices are found again row by row as the file is written.
    static std::optional<png_palette> of(raster::surface_view pixels);

    // 0x00RRGGBB, in order of first appearance.
    const std::vector<raster::pixel>& colours() const { return colours_; }
    // The index of each of the count pixels of a row, all of which are in the palette.
    void index_row(const raster::pixel* row, int count, std::uint8_t* indices) const;

  private:
    static constexpr std::size_t most_colours = 256;
    // Open addressing over twice the colours a palette may hold; a slot holds colour + 1 << 24,
    // so 0 is free.
    static constexpr std::size_t slots = 2 * most_colours;

    std::size_t slot_of(raster::pixel colour) const;
    bool add(raster::pixel colour); // false once the palette is full

    std::vector<raster::pixel> colours_;
    std::array<std::uint32_t, slots> keys_{};
    std::array<std::uint8_t, slots> indices_{};
};

} // namespace vuro::display
