// The invalid part of a client area: disjoint rectangles in client coordinates.
#pragma once

#include "raster/surface.h"

#include <vector>

namespace vuro::user {

class update_region {
  public:
    bool empty() const { return boxes_.empty(); }
    const std::vector<raster::box>& boxes() const { return boxes_; }
    raster::box bounds() const;

    void add(const raster::box& area);
    void remove(const raster::box& area);
    // Keeps only what lies inside `area`.
    void limit(const raster::box& area);
    void offset(int dx, int dy);
    void clear() { boxes_.clear(); }

  private:
    std::vector<raster::box> boxes_;
};

// The parts of `from` outside `cut` (at most four boxes).
std::vector<raster::box> subtract(const raster::box& from, const raster::box& cut);

} // namespace vuro::user
