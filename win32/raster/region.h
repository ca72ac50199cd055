// A set of pixels as disjoint boxes in y-x bands, kept in one canonical form (bands sorted top to
// bottom, boxes in a band left to right, touching boxes merged, vertically equal touching bands
// merged), so that two equal sets have equal boxes and one box means a rectangle. GDI clip
// regions and the update regions of windows are both kept this way.
#pragma once

#include "raster/span.h"
#include "raster/surface.h"

#include <span>

#include <vector>

namespace vuro::raster {

enum class region_op { and_op, or_op, xor_op, diff_op };

class region {
  public:
    region() = default;
    // A box with reversed edges is ordered; an empty one gives the empty region.
    explicit region(box b);
    // The pixels of spans in any order, overlapping or not: sorted, then built row by row in
    // one pass.
    static region of_spans(std::span<const span> spans);

    [[nodiscard]] const std::vector<box>& boxes() const { return boxes_; }
    [[nodiscard]] bool empty() const { return boxes_.empty(); }
    // The smallest box holding the region; all zero when empty.
    [[nodiscard]] box bounds() const;

    // The region with, without, or limited to the pixels of `b`; an empty or reversed box has
    // none.
    void add(box b);
    void remove(box b);
    void limit(box b);
    // Moves every box, as box::translated does.
    void offset(int dx, int dy);
    void clear() { boxes_.clear(); }

    bool operator==(const region&) const = default;

  private:
    std::vector<box> boxes_;

    friend region combine(const region& a, const region& b, region_op op);
    friend void combine_into(region& out, const region& a, const region& b, region_op op);
};

region combine(const region& a, const region& b, region_op op);
// The same into an existing region (which may be `a` or `b`), reusing its storage.
void combine_into(region& out, const region& a, const region& b, region_op op);

} // namespace vuro::raster
