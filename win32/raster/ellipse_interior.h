// The inside of an ellipse figure, as a brush paints it: in every row, the outline's pixels of
// that row and everything between them.
#pragma once

#include "raster/surface.h"

#include <functional>

namespace vuro::raster {

// `bounds` is the figure's final device box, at least 3 x 3. The pixels of the rows of
// `bounds` between and including the outline's leftmost and rightmost pixels, inside `clip`.
// The work follows the visible rows, not the size of the box.
// Calls visit(y, left, right) for each row's run.
void visit_ellipse_interior(box bounds, box clip, const std::function<void(int, int, int)>& visit);

} // namespace vuro::raster
