// Where every primitive draws: a surface with the boxes of it that may be drawn. Clipping is done
// here, once for every primitive: a scan source hands over spans or points in device
// coordinates, anywhere, and only what the clip shows is painted.
#pragma once

#include "raster/paint.h"
#include "raster/span.h"
#include "raster/surface.h"

#include <algorithm>
#include <span>

namespace vuro::raster {

struct target {
    // Device point (x, y) is pixel (x, y) of the surface.
    surface_view surface;
    // Disjoint boxes inside the surface in y-x bands (as a region keeps them); empty when
    // nothing may be drawn.
    std::span<const box> clip;
    box bounds; // the smallest box holding the clip

    // Calls visit(y, x0, x1) for each part of the span that the clip shows.
    template <class Visit> void visible_parts(span s, Visit&& visit) const;
    [[nodiscard]] bool shows(point p) const;
};

// A target of one box of a surface (limited to the surface).
class single_box_target {
  public:
    single_box_target(surface_view surface, box clip)
        : box_(intersect(clip, surface.bounds())), target_{surface,
                                                           {&box_, box_.empty() ? 0U : 1U},
                                                           box_} {}
    single_box_target(const single_box_target&) = delete;
    single_box_target& operator=(const single_box_target&) = delete;
    ~single_box_target() = default;

    [[nodiscard]] const raster::target& get() const { return target_; }
    operator const raster::target&() const { return target_; }

  private:
    box box_;
    raster::target target_;
};

// The paint over every span, each cut by the clip. Spans must not overlap where the paint
// depends on what is there (an overlap would be mixed twice).
void fill(const target& t, std::span<const span> spans, const paint& p);
void fill(const target& t, span s, const paint& p);
// The paint over a box (half-open), cut by the clip.
void fill(const target& t, box area, const paint& p);
// A one-pixel frame just inside a box (all of a box 1 or 2 pixels wide or high), cut by the
// clip; each pixel painted once.
void fill_frame(const target& t, box area, const paint& p);
// The paint on one pixel, if the clip shows it.
void plot(const target& t, point at, const paint& p);

template <class Visit> void target::visible_parts(span s, Visit&& visit) const {
    if (s.empty() || s.y < bounds.top || s.y >= bounds.bottom || s.x1 <= bounds.left ||
        s.x0 >= bounds.right)
        return;
    if (clip.size() == 1) {
        visit(s.y, std::max(s.x0, bounds.left), std::min(s.x1, bounds.right));
        return;
    }
    // Bands are y-sorted, so the bottoms never fall: the first box not above y starts its band.
    auto at = std::partition_point(clip.begin(), clip.end(),
                                   [y = s.y](const box& b) { return b.bottom <= y; });
    if (at == clip.end() || at->top > s.y) return;
    const int band_top = at->top;
    at = std::partition_point(at, clip.end(),
                              [&](const box& b) { return b.top == band_top && b.right <= s.x0; });
    for (; at != clip.end() && at->top == band_top && at->left < s.x1; ++at)
        visit(s.y, std::max(s.x0, at->left), std::min(s.x1, at->right));
}

} // namespace vuro::raster
