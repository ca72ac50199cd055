#include "display/png_palette.h"

#include <array>

namespace vuro::display {

namespace {

constexpr std::size_t most_colours = 256;

// Open addressing over twice the colours a palette may hold; a slot holds colour + 1 << 24, so 0
// is free.
class colour_table {
  public:
    // The colour's index, a new one if it is new; nothing once the palette is full.
    std::optional<std::uint8_t> index_of(raster::pixel colour,
                                         std::vector<raster::pixel>& colours) {
        std::uint32_t key = (colour & 0xFFFFFFu) | 1u << 24;
        std::size_t slot = (key * 2654435761u) >> 23 & (slots - 1);
        while (keys_[slot] != 0) {
            if (keys_[slot] == key) return indices_[slot];
            slot = (slot + 1) & (slots - 1);
        }
        if (colours.size() == most_colours) return std::nullopt;
        keys_[slot] = key;
        indices_[slot] = static_cast<std::uint8_t>(colours.size());
        colours.push_back(colour & 0xFFFFFFu);
        return indices_[slot];
    }

  private:
    static constexpr std::size_t slots = 2 * most_colours;
    std::array<std::uint32_t, slots> keys_{};
    std::array<std::uint8_t, slots> indices_{};
};

} // namespace

std::optional<indexed_picture> index_colours(raster::surface_view pixels) {
    indexed_picture picture;
    picture.indices.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    colour_table table;
    std::uint8_t* to = picture.indices.data();
    // Neighbours are mostly alike: the last colour is checked before the table.
    raster::pixel last = pixels.row(0)[0] + 1;
    std::uint8_t last_index = 0;
    for (int y = 0; y < pixels.height; ++y) {
        const raster::pixel* row = pixels.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            if (row[x] != last) {
                std::optional<std::uint8_t> index = table.index_of(row[x], picture.colours);
                if (!index) return std::nullopt;
                last = row[x];
                last_index = *index;
            }
            *to++ = last_index;
        }
    }
    return picture;
}

} // namespace vuro::display
