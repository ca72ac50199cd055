/*
 * Decodes a run-length encoded bitmap into pieces, stretches of one row that hold either a
 * repeated value or an offset to literal indices in the stream. The constructor walks the stream
 * once and stores the pieces; row() later expands the asked columns from them. Since the row
 * number never falls while the stream is read, the pieces lie sorted by row, which the binary
 * search needs.
 */
#include "raster/dib_rle.h"

#include <algorithm>
#include <cstring>

namespace vuro::raster {

namespace {

enum escape : std::uint8_t { end_of_line = 0, end_of_bitmap = 1, move = 2 };

// Bytes that `count` literal indices take, padded to a whole word.
std::size_t literal_bytes(int count, int bits) {
    const std::size_t bytes = bits == 8 ? std::size_t(count) : (std::size_t(count) + 1) / 2;
    // Rounds up to an even count: five 4-bit indices fill 3 bytes and take 4.
    return (bytes + 1) & ~std::size_t{1};
}

} // namespace

rle_image::rle_image(std::span<const std::uint8_t> stream, int bits_per_pixel, int width,
                     int height)
    : stream_(stream), bits_(bits_per_pixel) {
    int x = 0, y = 0;
    std::size_t unfinished = 0; // the first piece since the last end of line, move or end
    const auto finish = [&] {
        for (std::size_t i = unfinished; i < pieces_.size(); ++i) pieces_[i].finished = true;
        unfinished = pieces_.size();
    };
    // With width 10, x at 8 and a count of 5, a piece of 2 is stored and x stops at 10; more
    // pixels then add nothing until an end of line.
    const auto add = [&](int count, std::uint32_t from, bool literal) {
        if (x < width) {
            pieces_.push_back({y, x, std::min(count, width - x), from, literal, false});
        }
        x = std::min(x + count, width); // what lies past the row's end is dropped
    };
    std::size_t at = 0;
    while (y < height && stream.size() - at >= 2) {
        const std::uint8_t count = stream[at], value = stream[at + 1];
        at += 2;
        if (count > 0) {
            add(count, value, false);
            continue;
        }
        if (value == end_of_line) {
            finish();
            x = 0;
            ++y;
        } else if (value == end_of_bitmap) {
            finish();
            return;
        } else if (value == move) {
            if (stream.size() - at < 2) break;
            finish();
            x = std::min(x + stream[at], width);
            y += stream[at + 1];
            at += 2;
        } else {
            const std::size_t bytes = literal_bytes(value, bits_);
            // Only the bytes that hold indices must be there: a missing pad byte at the stream's
            // end is accepted, and the min below keeps `at` from passing the size, where the
            // unsigned subtraction would wrap.
            const std::size_t needed = bits_ == 8 ? value : (std::size_t(value) + 1) / 2;
            if (stream.size() - at < needed) break;
            add(value, static_cast<std::uint32_t>(at), true);
            at += std::min(bytes, stream.size() - at);
        }
    }
    // Rows past the last end the stream as an end of bitmap does; running out of bytes leaves
    // the pieces since the last finish unfinished.
    if (y >= height) finish();
}

std::vector<rle_image::piece>::const_iterator rle_image::first_of_row(int row) const {
    return std::lower_bound(pieces_.begin(), pieces_.end(), row,
                            [](const piece& p, int r) { return p.row < r; });
}

bool rle_image::has_pieces(int row) const {
    const auto p = first_of_row(row);
    return p != pieces_.end() && p->row == row;
}

// At 4 bits the high half comes first, counted from the piece's start: a run of 0x12 gives 1, 2,
// 1.
unsigned rle_image::index_of(const piece& p, int i) const {
    if (bits_ == 8) return p.literal ? stream_[p.from + std::size_t(i)] : p.from;
    const unsigned byte = p.literal ? stream_[p.from + std::size_t(i) / 2] : p.from;
    return i % 2 == 0 ? byte >> 4 : byte & 0xF;
}

// Columns that no piece covers get index 0 and finished 0; `finished` may be null.
void rle_image::row(int row, int first, int count, std::uint8_t* indices,
                    std::uint8_t* finished) const {
    if (count <= 0) return;
    std::memset(indices, 0, std::size_t(count));
    if (finished) std::memset(finished, 0, std::size_t(count));
    const int end = first + count;
    for (auto p = first_of_row(row); p != pieces_.end() && p->row == row; ++p) {
        const int from = std::max(p->x, first), to = std::min(p->x + p->count, end);
        for (int x = from; x < to; ++x) {
            indices[x - first] = static_cast<std::uint8_t>(index_of(*p, x - p->x));
            if (finished) finished[x - first] = p->finished ? 1 : 0;
        }
    }
}

void copy_finished(const pixel* from, const std::uint8_t* finished, int count, pixel* to) {
    for (int i = 0; i < count; ++i)
        if (finished[i]) to[i] = from[i];
}

} // namespace vuro::raster
