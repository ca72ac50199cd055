/*
 * Collects the distinct colours of a picture through a hash table that maps each one to its place
 * in the list, and gives up at the 257th. Once of() has built the table it is only read:
 * index_row() repeats the same lookup to turn pixels into indices.
 */
#include "display/png_palette.h"

namespace vuro::display {

namespace {

// The bit above the colour keeps black from looking like a free slot; the pixel's own top byte is
// ignored.
std::uint32_t key_of(raster::pixel colour) {
    return (colour & 0xFFFFFFu) | 1u << 24;
}

} // namespace

// The colour's slot, or the free slot where it would go.
std::size_t png_palette::slot_of(raster::pixel colour) const {
    const std::uint32_t key = key_of(colour);
    // The top 9 bits of the 32-bit product give 0 to 511. At most half the slots are ever filled,
    // so the probe always ends.
    std::size_t slot = (key * 2654435761u) >> 23 & (slots - 1);
    while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & (slots - 1);
    return slot;
}

bool png_palette::add(raster::pixel colour) {
    const std::size_t slot = slot_of(colour);
    // A known colour is accepted even when the palette is full.
    if (keys_[slot] != 0) return true;
    if (colours_.size() == most_colours) return false;
    keys_[slot] = key_of(colour);
    indices_[slot] = static_cast<std::uint8_t>(colours_.size());
    colours_.push_back(colour & 0xFFFFFFu);
    return true;
}

std::optional<png_palette> png_palette::of(raster::surface_view pixels) {
    png_palette palette;
    // Neighbours are mostly alike: the last colour is checked before the table.
    raster::pixel last = pixels.row(0)[0] + 1;
    for (int y = 0; y < pixels.height; ++y) {
        const raster::pixel* row = pixels.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            if (row[x] == last) continue;
            if (!palette.add(row[x])) return std::nullopt;
            last = row[x];
        }
    }
    return palette;
}

void png_palette::index_row(const raster::pixel* row, int count, std::uint8_t* indices) const {
    // Differs from the first pixel, so that one is always looked up and last_index is set before
    // it is used.
    raster::pixel last = row[0] + 1;
    std::uint8_t last_index = 0;
    for (int x = 0; x < count; ++x) {
        if (row[x] != last) {
            last = row[x];
            last_index = indices_[slot_of(last)];
        }
        indices[x] = last_index;
    }
}

} // namespace vuro::display
