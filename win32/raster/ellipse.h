// Ellipse outlines drawn with a one-pixel cosmetic pen.
#pragma once

#include "raster/mix.h"
#include "raster/paint.h"
#include "raster/surface.h"
#include "raster/target.h"

#include <functional>
#include <vector>

namespace vuro::raster {

// `bounds` is the final device box of the figure, half-open: the outline touches columns
// bounds.left and bounds.right-1 and rows bounds.top and bounds.bottom-1. The caller has already
// transformed the corners, put them in order and applied its graphics mode (an inclusive box is
// passed one pixel wider and higher); a box with reversed edges draws nothing.
//
// What is lit depends on the size W x H of the box:
// - W or H of 0, and 1x1: nothing;
// - otherwise W or H at most 2: the whole box;
// - otherwise the midpoint outline of the inscribed ellipse (see ellipse_arc.h) and its three
//   mirror images: 8-connected and closed, so a 4-connected fill started inside stays inside.
// 3x3 gives the diamond (1,0) (0,1) (2,1) (1,2). Only pixels inside `clip` are touched, and
// the cost follows the visible part of the outline, not the size of the box.
void draw_ellipse(surface_view target, box bounds, box clip, pixel colour);
// The same mixing a colour into what is there; each pixel is mixed once.
void draw_ellipse(surface_view target, box bounds, box clip, mix ink);
// The same with any paint, where the target's clip shows it.
void draw_ellipse(const target& t, box bounds, const paint& p);

// Calls visit(y, left, right) for runs of the pixels draw_ellipse lights inside clip; runs of
// different calls may overlap.
void visit_ellipse_outline(box bounds, box clip, const std::function<void(int, int, int)>& visit);

// The pixels draw_ellipse lights inside clip, each once, in no particular order.
[[nodiscard]] std::vector<point> ellipse_pixels(box bounds, box clip);

} // namespace vuro::raster
