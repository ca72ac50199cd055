// What a brush or a pen puts on the pixels it covers, under the DC's mix mode: one mix for every
// pixel (a solid colour), or a tile of mixes repeated across the device from an origin (hatches,
// pattern brushes, the scroll bar's dither). A paint is made once, when what it depends on
// changes, and then applied to any number of runs.
#pragma once

#include "raster/mix.h"
#include "raster/surface.h"

#include <cstdint>
#include <vector>

namespace vuro::raster {

// How a tile looks before a mix mode is applied: a colour per cell, and which cells are drawn
// at all (a hatch in TRANSPARENT mode leaves its background cells).
struct tile {
    int width = 0;
    int height = 0;
    std::vector<pixel> colours;      // row after row
    std::vector<std::uint8_t> drawn; // one per cell; empty means every cell is drawn
};

class paint {
  public:
    // A paint that leaves every pixel as it is.
    paint() = default;

    static paint solid(pixel colour, mix_mode mode = mix_copy);
    // `look` repeated across the device, its cell (0, 0) on device point `origin`. An empty
    // tile paints nothing.
    static paint tiled(const tile& look, mix_mode mode, point origin);

    [[nodiscard]] bool solid() const { return cells_.empty(); }
    // The mix of a solid paint.
    [[nodiscard]] mix solid_mix() const { return solid_; }
    // Every cell is a store: what is there does not matter.
    [[nodiscard]] bool stores() const { return stores_; }
    [[nodiscard]] bool leaves_all() const { return leaves_; }

    // Applies the paint to columns x0..x1-1 of a row whose column 0 is `row` and which is device
    // row y.
    void apply_row(pixel* row, int y, int x0, int x1) const;
    // Applies the paint to the pixel at device (x, y).
    void apply_at(pixel& p, int x, int y) const { p = cell(x, y)(p); }

    // The same paint for pixels addressed (dx, dy) from device coordinates: device point
    // (x, y) is point (x - dx, y - dy) of the view it is applied to.
    [[nodiscard]] paint shifted(int dx, int dy) const;

  private:
    [[nodiscard]] const mix& cell(int x, int y) const {
        if (solid()) return solid_;
        return cells_[static_cast<std::size_t>(wrap(std::int64_t{y} - origin_.y, height_) * width_ +
                                               wrap(std::int64_t{x} - origin_.x, width_))];
    }
    static int wrap(std::int64_t n, int period) {
        const auto r = static_cast<int>(n % period);
        return r < 0 ? r + period : r;
    }
    void note_cells();

    int width_ = 1;
    int height_ = 1;
    point origin_{};
    mix solid_ = unchanged;  // a solid paint's one mix
    std::vector<mix> cells_; // a tile's, row after row; empty for a solid paint
    bool stores_ = false;
    bool leaves_ = true;
};

} // namespace vuro::raster
