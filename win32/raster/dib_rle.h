// Run-length compressed DIBs (BI_RLE8 and BI_RLE4): the stream read once into the pieces it
// gives, and the rows of indices made from them.
//
// The stream is pairs of bytes. A count above 0 repeats an index (at 4 bits, the two indices of
// the second byte in turn); a count of 0 escapes: 0 ends the line, 1 ends the bitmap, 2 moves on
// by the two bytes that follow (columns, then rows), and 3 or more gives that many indices as
// they are, padded to a whole 16-bit word. Rows run from the bottom of the image up.
//
// Pixels past the end of a row are dropped, never carried to the next. The stream ends at the
// end of the bitmap, at the row past the last, or at the end of its bytes; a piece cut short
// there gives nothing. The pieces since the last end of line, move or end of bitmap are
// unfinished when the bytes run out first: drawing calls leave them out, while a bitmap stretched
// from the stream keeps them.
#pragma once

#include "raster/surface.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vuro::raster {

class rle_image {
  public:
    // `bits_per_pixel` is 8 or 4; `width` and `height` are above 0.
    rle_image(std::span<const std::uint8_t> stream, int bits_per_pixel, int width, int height);

    // Indices of pixels first .. first + count - 1 of `row` (0 the bottom), within the row; the
    // pixels no piece gives are index 0. `finished`, when given, gets 1 for each pixel a finished
    // piece gave and 0 for the others.
    void row(int row, int first, int count, std::uint8_t* indices, std::uint8_t* finished) const;
    // Whether any piece lies in `row`.
    [[nodiscard]] bool has_pieces(int row) const;

  private:
    struct piece {
        int row = 0;
        int x = 0;
        int count = 0;          // cut at the row's end
        std::uint32_t from = 0; // literal: the stream offset of its first index; run: the byte
        bool literal = false;
        bool finished = false;
    };

    [[nodiscard]] std::vector<piece>::const_iterator first_of_row(int row) const;
    [[nodiscard]] unsigned index_of(const piece& p, int i) const;

    std::span<const std::uint8_t> stream_;
    int bits_;
    std::vector<piece> pieces_; // in stream order: rows rising, columns rising within a row
};

// Pixels 0 .. count - 1 of `from` copied where `finished` is not 0, the others left as they are.
void copy_finished(const pixel* from, const std::uint8_t* finished, int count, pixel* to);

} // namespace vuro::raster
