/*
 * Keeps an area as a list of boxes and does set arithmetic on it box by box. subtract splits one
 * box around a cut; add uses it to strip a new box of what is already held, and remove to cut an
 * area out of the held boxes. Limiting and shifting work on each box alone, so boxes that were
 * disjoint remain so.
 */
#include "user/update_region.h"

#include <algorithm>

namespace vuro::user {

std::vector<raster::box> subtract(const raster::box& from, const raster::box& cut) {
    raster::box common = raster::intersect(from, cut);
    if (common.empty()) return from.empty() ? std::vector<raster::box>{} : std::vector{from};
    std::vector<raster::box> pieces;
    auto keep = [&](raster::box b) {
        if (!b.empty()) pieces.push_back(b);
    };
    // The upper and lower strips take the full width and the side pieces only the height of the
    // overlap, so no two pieces overlap. Cutting (2,2)-(4,4) out of (0,0)-(10,10) leaves 20, 60, 4
    // and 12 pixels: 96 of the 100.
    keep({from.left, from.top, from.right, common.top});
    keep({from.left, common.bottom, from.right, from.bottom});
    keep({from.left, common.top, common.left, common.bottom});
    keep({common.right, common.top, from.right, common.bottom});
    return pieces;
}

raster::box update_region::bounds() const {
    return raster::bounds_of(boxes_);
}

void update_region::add(const raster::box& area) {
    if (area.empty()) return;
    // Only the parts not yet invalid are added, so the boxes stay disjoint.
    std::vector<raster::box> fresh{area};
    for (const auto& existing : boxes_) {
        std::vector<raster::box> rest;
        for (const auto& piece : fresh) {
            auto outside = subtract(piece, existing);
            rest.insert(rest.end(), outside.begin(), outside.end());
        }
        fresh = std::move(rest);
    }
    boxes_.insert(boxes_.end(), fresh.begin(), fresh.end());
}

void update_region::remove(const raster::box& area) {
    std::vector<raster::box> rest;
    for (const auto& b : boxes_) {
        auto outside = subtract(b, area);
        rest.insert(rest.end(), outside.begin(), outside.end());
    }
    boxes_ = std::move(rest);
}

void update_region::limit(const raster::box& area) {
    std::vector<raster::box> rest;
    for (const auto& b : boxes_) {
        auto inside = raster::intersect(b, area);
        if (!inside.empty()) rest.push_back(inside);
    }
    boxes_ = std::move(rest);
}

void update_region::offset(int dx, int dy) {
    for (auto& b : boxes_) b = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

} // namespace vuro::user
