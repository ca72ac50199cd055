// A region of device pixels: disjoint boxes in y-x bands, kept in the canonical form that GDI
// uses (bands sorted top to bottom, boxes in a band left to right, touching boxes merged,
// vertically equal bands merged), so that the number of boxes tells the region's kind.
#pragma once

#include "raster/surface.h"

#include <vector>

namespace vuro::gdi {

enum class region_op { and_op, or_op, xor_op, diff_op };

class region {
  public:
    region() = default;
    // A box with reversed edges is ordered; an empty one gives the empty region.
    explicit region(raster::box b);

    [[nodiscard]] const std::vector<raster::box>& boxes() const { return boxes_; }
    [[nodiscard]] bool empty() const { return boxes_.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    [[nodiscard]] int kind() const;
    // The smallest box holding the region; all zero when empty.
    [[nodiscard]] raster::box bounds() const;

    bool operator==(const region&) const = default;

  private:
    std::vector<raster::box> boxes_;

    friend region combine(const region& a, const region& b, region_op op);
    friend void combine_into(region& out, const region& a, const region& b, region_op op);
};

region combine(const region& a, const region& b, region_op op);
// The same into an existing region (which may be `a` or `b`), reusing its storage.
void combine_into(region& out, const region& a, const region& b, region_op op);

} // namespace vuro::gdi
