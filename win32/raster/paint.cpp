/*
 * Turns a colour or a tile into ready-made mixes once, then applies them to runs of a row. Both
 * factories settle the stores and leaves flags, and apply_row reads these to pick its loop:
 * nothing at all, a plain fill, eights, doubling copies or cell by cell. An empty cell list is
 * what marks a paint as solid.
 */
#include "raster/paint.h"

#include <algorithm>
#include <cstring>

namespace vuro::raster {

paint paint::solid(pixel colour, mix_mode mode) {
    paint p;
    p.solid_ = mix_of(mode, colour);
    p.stores_ = p.solid_.stores();
    p.leaves_ = p.solid_.leaves();
    return p;
}

paint paint::tiled(const tile& look, mix_mode mode, point origin) {
    if (look.width <= 0 || look.height <= 0) return {};
    paint p;
    p.width_ = look.width;
    p.height_ = look.height;
    p.origin_ = origin;
    // Rows are later indexed by width and height, so `colours` must hold width * height entries,
    // and `drawn` as many unless it is empty.
    p.cells_.resize(look.colours.size());
    for (std::size_t i = 0; i < look.colours.size(); ++i) {
        const bool drawn = look.drawn.empty() || look.drawn[i];
        p.cells_[i] = drawn ? mix_of(mode, look.colours[i]) : unchanged;
    }
    p.note_cells();
    return p;
}

void paint::note_cells() {
    // A single undrawn cell keeps the destination bits and so clears stores_, which sends the
    // whole tile through the mixing loops.
    stores_ = std::all_of(cells_.begin(), cells_.end(), [](const mix& m) { return m.stores(); });
    leaves_ = std::all_of(cells_.begin(), cells_.end(), [](const mix& m) { return m.leaves(); });
}

paint paint::shifted(int dx, int dy) const {
    paint p = *this;
    // Wrapping keeps the origin within one period, so repeated shifts cannot grow it. With width
    // 8, origin 2 and dx 5, -3 becomes 5: view column 5 is device column 10, cell 0 either way.
    p.origin_.x = wrap(std::int64_t{origin_.x} - dx, width_);
    p.origin_.y = wrap(std::int64_t{origin_.y} - dy, height_);
    return p;
}

namespace {

// A tile row of a width that divides 8, from cell `first`, as eight pixels: a row then takes
// them eight at a time, each eight one vector store.
struct eight {
    pixel keep[8];
    pixel flip[8];
};

eight eight_of(const mix* cells, int width, int first) {
    eight e{};
    for (int i = 0; i < 8; ++i) {
        // Width 2 from cell 1 gives 1, 0, 1, 0 and so on. As the width divides 8, the next eight
        // pixels start at the same cell.
        const mix& m = cells[(first + i) % width];
        e.keep[i] = m.keep;
        e.flip[i] = m.flip;
    }
    return e;
}

void store_eights(pixel* out, int count, const eight& e) {
    for (; count >= 8; count -= 8, out += 8) std::memcpy(out, e.flip, sizeof e.flip);
    for (int i = 0; i < count; ++i) out[i] = e.flip[i];
}

void mix_eights(pixel* out, int count, const eight& e) {
    for (; count >= 8; count -= 8, out += 8)
        for (int i = 0; i < 8; ++i) out[i] = (out[i] & e.keep[i]) ^ e.flip[i];
    for (int i = 0; i < count; ++i) out[i] = (out[i] & e.keep[i]) ^ e.flip[i];
}

// Columns x0..x1-1 get the cells of one tile row, starting at cell `first`.
void store_tiled_row(pixel* row, const mix* cells, int width, int first, int x0, int x1) {
    const int count = x1 - x0;
    const int head = std::min(count, width);
    pixel* out = row + x0;
    for (int i = 0, c = first; i < head; ++i, c = c + 1 == width ? 0 : c + 1)
        out[i] = cells[c].flip;
    // The rest repeats what is there, in copies that double in length.
    for (int done = head; done < count;) {
        // Copying whole tiles from the start keeps the phase, and never more than is done, so
        // memcpy's ranges do not overlap. Width 3 and count 20 go 3, 6, 12, 20.
        const int copied = std::min(done - done % width, count - done);
        std::memcpy(out + done, out, static_cast<std::size_t>(copied) * sizeof(pixel));
        done += copied;
    }
}

void mix_tiled_row(pixel* row, const mix* cells, int width, int first, int x0, int x1) {
    for (int x = x0, c = first; x < x1; ++x, c = c + 1 == width ? 0 : c + 1)
        row[x] = cells[c](row[x]);
}

} // namespace

void paint::apply_row(pixel* row, int y, int x0, int x1) const {
    if (x0 >= x1 || leaves_) return;
    if (solid()) {
        const mix m = solid_;
        if (m.stores()) {
            fill_pixels(row + x0, x1 - x0, m.flip);
            return;
        }
        for (int x = x0; x < x1; ++x) row[x] = m(row[x]);
        return;
    }
    const mix* cells =
        &cells_[static_cast<std::size_t>(wrap(std::int64_t{y} - origin_.y, height_) * width_)];
    const int first = wrap(std::int64_t{x0} - origin_.x, width_);
    // True for widths 1, 2, 4 and 8 only; a width of 16 leaves 8 and takes the general loops.
    if (8 % width_ == 0) {
        const eight e = eight_of(cells, width_, first);
        if (stores_)
            store_eights(row + x0, x1 - x0, e);
        else
            mix_eights(row + x0, x1 - x0, e);
    } else if (stores_) {
        store_tiled_row(row, cells, width_, first, x0, x1);
    } else {
        mix_tiled_row(row, cells, width_, first, x0, x1);
    }
}

} // namespace vuro::raster
