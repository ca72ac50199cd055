// Rectangles with rounded corners: each corner is the matching quarter of the ellipse figure of
// the corner's box (ellipse.h) at that corner of the rectangle, joined by straight edges.
#pragma once

#include "raster/span.h"

#include <vector>

namespace vuro::raster {

// `bounds` is the figure's box (ordered, half-open); the corner ellipse is corner_width x
// corner_height pixels, both already limited to the box. Corners under 3 pixels either way
// give a plain rectangle.
struct round_rect {
    box bounds;
    int corner_width = 0;
    int corner_height = 0;
};

// The outline's pixels in the rows of `clip`, each once, row by row. The work follows the
// corners' size and the clip's rows.
[[nodiscard]] std::vector<span> round_rect_outline(const round_rect& r, box clip);

// The pixels between the outline's leftmost and rightmost pixel of each row of `clip`, outline
// included.
[[nodiscard]] std::vector<span> round_rect_inside(const round_rect& r, box clip);

// The same from the outline that round_rect_outline gave.
[[nodiscard]] std::vector<span> inside_of_outline(const std::vector<span>& outline);

} // namespace vuro::raster
