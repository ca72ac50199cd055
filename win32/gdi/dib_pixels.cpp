/*
 * Gives a DIB's pixels in one of two ways, chosen in the constructor: plain rows are unpacked
 * where they lie, while a run-length stream is decoded to indices that are then looked up in the
 * colour table.
 */
#include "gdi/dib_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vuro::gdi {

// The description is kept by reference and the bits by pointer, so both must outlive this object.
dib_pixels::dib_pixels(const dib_description& d, const void* bits, std::size_t bits_size)
    : layout_(d), bits_(static_cast<const std::uint8_t*>(bits)), indices_(d.format) {
    if (!d.compressed()) return;
    const std::size_t bytes = std::min(d.compressed_bytes, bits_size);
    rle_.emplace(std::span<const std::uint8_t>(bits_, bytes), d.format.bits_per_pixel, d.width,
                 d.height);
    // Decoded indices take a byte each even for a 4-bit stream, so the table is read at 8 bits.
    indices_.bits_per_pixel = 8;
}

void dib_pixels::read_indices(int y, int first, int count, std::uint8_t* out,
                              std::uint8_t* finished) const {
    // The stream counts rows from the bottom: in an image 10 high, image row 0 is stream row 9.
    rle_->row(layout_.height - 1 - y, first, count, out, finished);
}

void dib_pixels::read(int y, int first, int count, raster::pixel* out,
                      std::uint8_t* finished) const {
    if (count <= 0) return;
    if (!rle_) {
        raster::unpack_row(layout_.format,
                           bits_ + static_cast<std::size_t>(layout_.memory_row(y)) * layout_.stride,
                           first, count, out);
        if (finished) std::memset(finished, 1, std::size_t(count));
        return;
    }
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(count));
    read_indices(y, first, count, indices.data(), finished);
    raster::unpack_row(indices_, indices.data(), 0, count, out);
}

bool dib_pixels::row_has_pixels(int y) const {
    return !rle_ || rle_->has_pieces(layout_.height - 1 - y);
}

} // namespace vuro::gdi
