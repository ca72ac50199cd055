// Lines of a geometric (wide) pen: each segment a band as wide as the pen, centred on the line,
// with end caps at the ends of an open line and joins where segments meet. The band's corners
// are whole pixels, placed as GDI places them, and filled by the polygon rule (polygon_scan.h);
// round caps and joins are the pen's circle. The result is one set of pixels, each once.
#pragma once

#include "raster/polygon_scan.h"
#include "raster/span.h"

#include <span>
#include <vector>

namespace vuro::raster {

enum class line_cap { round, square, flat };
enum class line_join { round, bevel, miter };

struct wide_pen {
    int width = 1;
    line_cap cap = line_cap::round;
    line_join join = line_join::round;
    double miter_limit = 10.0; // the longest miter, in half pen widths, before it is bevelled
};

// The pixels of the polyline through `points` (closed: back to the first point, joined there
// too) inside `clip`, sorted and merged (span_set.h). Repeated points are passed over; a line of
// one point draws its caps alone.
void stroke_wide(std::span<const point> points, bool closed, const wide_pen& pen, box clip,
                 std::vector<span>& out);

// The same pixels as the spans of the stroke's pieces, which may overlap where pieces meet: for
// a paint that stores, where painting a pixel twice does what painting it once does, and the
// sorting and merging can be left out.
void stroke_wide_overlapping(std::span<const point> points, bool closed, const wide_pen& pen,
                             box clip, std::vector<span>& out);

// A segment's band in whole pixels: the offsets of its two sides from the line, and the vectors
// that a square cap adds before its start and after its end.
struct band_frame {
    wide_point left, right, before, after;
};

band_frame band_frame_of(point from, point to, int width);

// The band's corners between two points of its line, each side's offset added to both.
inline void band_corners(const band_frame& f, wide_point start, wide_point end,
                         wide_point (&out)[4]) {
    out[0] = {start.x + f.left.x, start.y + f.left.y};
    out[1] = {end.x + f.left.x, end.y + f.left.y};
    out[2] = {end.x + f.right.x, end.y + f.right.y};
    out[3] = {start.x + f.right.x, start.y + f.right.y};
}

// The join of the pen where the segment from `before` to `at` meets the one from `at` to
// `after`, as one sorted run of spans.
void add_join(point before, point at, point after, const wide_pen& pen, box clip,
              std::vector<span>& out);

// The pen's circle around `centre`: the inside of the ellipse figure of the pen's box, whose
// top-left pixel is width / 2 above and left of the centre.
void pen_circle(point centre, int width, box clip, std::vector<span>& out);

} // namespace vuro::raster
