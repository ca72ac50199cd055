/*
 * Builds regions from boxes and combines two of them with a boolean operation. combine cuts both
 * inputs at every top and bottom edge, so that inside one strip a box covers either the full
 * height or nothing. Each strip is then solved as a one-dimensional problem on spans, and equal
 * neighbouring strips are joined again. That joining keeps the canonical form on which kind,
 * bounds and the comparison of regions depend.
 */
#include "gdi/region.h"

#include <windows.h>

#include <algorithm>

namespace vuro::gdi {

namespace {

// Half open: left is inside and right is not, so spans that touch do not overlap. The comparison
// lets combine spot strips with equal cover.
struct span {
    int left;
    int right;
    bool operator==(const span&) const = default;
};

// The boxes of a banded region that cover the whole band [top, bottom), as spans.
std::vector<span> spans_in_band(const std::vector<raster::box>& boxes, int top, int bottom) {
    std::vector<span> spans;
    for (const auto& b : boxes)
        if (b.top <= top && b.bottom >= bottom) spans.push_back({b.left, b.right});
    return spans;
}

bool inside(const std::vector<span>& spans, int x) {
    return std::any_of(spans.begin(), spans.end(),
                       [x](const span& s) { return s.left <= x && x < s.right; });
}

bool apply(region_op op, bool in_a, bool in_b) {
    switch (op) {
    case region_op::and_op:
        return in_a && in_b;
    case region_op::or_op:
        return in_a || in_b;
    case region_op::xor_op:
        return in_a != in_b;
    case region_op::diff_op:
        return in_a && !in_b;
    }
    return false;
}

std::vector<span> combine_spans(const std::vector<span>& a, const std::vector<span>& b,
                                region_op op) {
    std::vector<int> edges;
    for (const auto* list : {&a, &b})
        for (const auto& s : *list) edges.insert(edges.end(), {s.left, s.right});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<span> out;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        // Neither input changes between two neighbouring edges, so testing the left one settles
        // the whole piece. For [0,10) and [5,15) the edges are 0, 5, 10 and 15: xor keeps 0-5 and
        // 10-15, while or keeps all three pieces, which merge into 0-15.
        if (!apply(op, inside(a, edges[i]), inside(b, edges[i]))) continue;
        if (!out.empty() && out.back().right == edges[i])
            out.back().right = edges[i + 1];
        else
            out.push_back({edges[i], edges[i + 1]});
    }
    return out;
}

} // namespace

region::region(raster::box b) {
    if (b.left > b.right) std::swap(b.left, b.right);
    if (b.top > b.bottom) std::swap(b.top, b.bottom);
    if (!b.empty()) boxes_.push_back(b);
}

int region::kind() const {
    if (boxes_.empty()) return NULLREGION;
    return boxes_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

raster::box region::bounds() const {
    if (boxes_.empty()) return {};
    // The first box already has the smallest top and the last box the largest bottom, because
    // bands are sorted; only left and right need the loop.
    raster::box all = boxes_.front();
    for (const auto& b : boxes_) {
        all.left = std::min(all.left, b.left);
        all.right = std::max(all.right, b.right);
    }
    all.bottom = boxes_.back().bottom;
    return all;
}

region combine(const region& a, const region& b, region_op op) {
    std::vector<int> rows;
    for (const auto* r : {&a, &b})
        for (const auto& box : r->boxes_) rows.insert(rows.end(), {box.top, box.bottom});
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    region out;
    std::vector<span> previous;
    // Index in the output of the first box of the latest band, so that the whole band can be
    // extended.
    std::size_t previous_start = 0;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const int top = rows[i];
        const int bottom = rows[i + 1];
        auto spans = combine_spans(spans_in_band(a.boxes_, top, bottom),
                                   spans_in_band(b.boxes_, top, bottom), op);
        auto& boxes = out.boxes_;
        // Strips are joined only when they touch and have the same spans. Two boxes 0-10 wide, at
        // rows 0-10 and 10-20, become one box of rows 0-20 under or.
        const bool continues =
            !spans.empty() && spans == previous && !boxes.empty() && boxes.back().bottom == top;
        if (continues) {
            for (std::size_t k = previous_start; k < boxes.size(); ++k) boxes[k].bottom = bottom;
            continue;
        }
        previous_start = boxes.size();
        for (const auto& s : spans) boxes.push_back({s.left, top, s.right, bottom});
        previous = std::move(spans);
    }
    return out;
}

} // namespace vuro::gdi
