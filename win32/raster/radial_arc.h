// The part of an ellipse outline between two rays from its centre, in drawing order: for Arc,
// ArcTo, Chord, Pie and AngleArc. The outline is the ellipse figure's (ellipse.h); a pixel
// belongs to the arc when its direction from the centre, taken on the ellipse scaled to a
// circle, lies from the start ray up to (not including) the end ray, turning counter-clockwise
// on the screen, or clockwise.
#pragma once

#include "raster/surface.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vuro::raster {

struct radial_arc {
    box bounds;              // the ellipse figure's box, ordered, half-open
    double start_x, start_y; // any point of the start ray other than the centre
    double end_x, end_y;     // any point of the end ray
    bool clockwise = false;
};

// The outline pixels of the arc in order from the start ray, stopping short of the outline pixel
// nearest the end point as a line does; rays that coincide give the whole outline, starting at
// the start ray. Empty for a box that draws no outline. An outline longer
// than `whole_outline_limit` pixels gives only its pixels inside `clip`: a figure's pixels
// far outside any surface are never listed.
inline constexpr std::int64_t whole_outline_limit = std::int64_t{1} << 15;
[[nodiscard]] std::vector<point> arc_pixels(const radial_arc& arc, box clip);

// The outline of a box sorted by direction once, for many arcs of the same ellipse (a pie
// chart's slices).
class arc_outline {
  public:
    arc_outline(box bounds, box clip);
    // Whether this listing gives the arcs of `bounds` drawn inside `clip`.
    [[nodiscard]] bool serves(box bounds, box clip) const;
    // What arc_pixels gives for the arc, whose bounds this outline's are; without stopping
    // short, the pixels up to the end ray itself (the outline of a pie or chord, closed by its
    // lines).
    [[nodiscard]] std::vector<point> pixels(const radial_arc& arc, bool stop_short) const;

  private:
    box bounds_, clip_;
    bool whole_;
    std::vector<std::pair<double, point>> by_angle_;
};

// Whether the whole outline of the box is listed by arc_pixels.
[[nodiscard]] bool lists_whole_outline(box bounds);

// Points on the arc spaced evenly by angle, its ends included: the outline of a pie or chord
// too large to list pixel by pixel.
[[nodiscard]] std::vector<point> arc_samples(const radial_arc& arc, int count);

// The box's centre as a Pie joins its ends to it: the middle, rounded down.
[[nodiscard]] point arc_centre(box bounds);

// Where the ray from the centre through (x, y) meets the ellipse, rounded to a pixel.
[[nodiscard]] point arc_end(box bounds, double x, double y);

} // namespace vuro::raster
