// The part of an ellipse outline between two rays from its centre, in drawing order: for Arc,
// ArcTo, Chord, Pie and AngleArc. The outline is the ellipse figure's (ellipse.h), except that
// in a tall narrow box an arc climbs the centre column only until the walk would turn left: the
// figure's tips up to the top and bottom rows are not part of any arc. On the axes of an odd
// width or height two quarters share their pixels: a run of several pixels there, all in one
// direction from the centre, is walked out and back.
//
// The outline is four quarters, each walked around a centre of its own: for an even width the
// left quarters' centre column is one left of the right quarters', for an even height the upper
// quarters' centre row one above the lower quarters'. A pixel's direction is taken from its own
// quarter's centre; a ray's from the lower right quarter's centre, (left + W/2, top + H/2). The
// arc starts at the first pixel, turning counter-clockwise on the screen (or clockwise), whose
// direction is at or past the start ray, and stops at the last pixel before the end ray, which
// is not drawn (as a line leaves out its last pixel); rays that coincide go all the way round.
//
// A pixel exactly on a ray counts as lying a hair west of it, so on the upper half it lies past
// a ray counter-clockwise and on the lower half before it. On the horizontal axis: of the two
// east pixels of an even height the upper one lies a hair above the axis and the lower one a
// hair below; the single east pixel of an odd height, and the west pixels, lie on the ray, and
// so count as reached, except at an end ray due east, which they lie before.
#pragma once

#include "raster/surface.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vuro::raster {

struct radial_arc {
    box bounds;                    // the ellipse figure's box, ordered, half-open
    std::int64_t start_x, start_y; // any point of the start ray
    std::int64_t end_x, end_y;     // any point of the end ray
    bool clockwise = false;
};

// An outline longer than `whole_outline_limit` pixels lists only its pixels inside the clip: a
// figure's pixels far outside any surface are never listed.
inline constexpr std::int64_t whole_outline_limit = std::int64_t{1} << 15;

// The pixels of an arc in drawing order, and the outline pixel where it stops: the last pixel
// before the end ray, which Arc leaves out and Pie and Chord join to their straight edges.
struct arc_walk {
    std::vector<point> pixels;
    bool has_last = false;
    point last{};
};

// The outline of a box sorted by direction once, for many arcs of the same ellipse (a pie
// chart's slices).
class arc_outline {
  public:
    arc_outline(box bounds, box clip);
    // Whether this listing gives the arcs of `bounds` drawn inside `clip`.
    [[nodiscard]] bool serves(box bounds, box clip) const;
    // The arc of `arc`, whose bounds this outline's are.
    [[nodiscard]] arc_walk walk(const radial_arc& arc) const;
    // The whole outline in drawing order from due east.
    [[nodiscard]] std::vector<point> whole(bool clockwise) const;

    struct entry {
        point p;
        int quarter;         // the quarter of the turn its direction lies in, 0 from due east
        std::int64_t dx, dy; // from its quarter's centre, y upwards
        int order;           // among pixels of one direction: counter-clockwise order
    };

  private:
    box bounds_, clip_;
    bool whole_;
    std::vector<entry> entries_; // counter-clockwise from due east
    // The same without the tips of a tall narrow box (see climb_tips), where it has any: an arc
    // stops climbing the centre column where the walk turns.
    std::vector<entry> arc_entries_;
    bool tipless_ = false;
    // Where a run east of the centre is walked out and back, the index where it turns back.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t east_turn_ = npos;
};

// The pixels of the arc inside `clip`, in drawing order.
[[nodiscard]] std::vector<point> arc_pixels(const radial_arc& arc, box clip);

// Whether the whole outline of the box is listed.
[[nodiscard]] bool lists_whole_outline(box bounds);

// Points on the arc spaced evenly by angle, its ends included: the outline of a pie or chord
// too large to list pixel by pixel.
[[nodiscard]] std::vector<point> arc_samples(const radial_arc& arc, int count);

// The box's centre as a Pie joins its ends to it: the middle, rounded down.
[[nodiscard]] point arc_centre(box bounds);

// Where the ray from the middle of the box through (x, y) meets the ellipse through its edges,
// rounded to a pixel: where ArcTo leaves the position.
[[nodiscard]] point arc_end(box bounds, double x, double y);

} // namespace vuro::raster
