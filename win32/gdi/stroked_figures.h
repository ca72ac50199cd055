// Rectangle and Ellipse drawn with a pen that is not a plain one-pixel line: a dash pattern run
// once around the outline, or a wide pen's band (PS_INSIDEFRAME shrinking the outline so that
// the band stays inside the box).
#pragma once

#include "gdi/dc.h"
#include "gdi/pen_stroke.h"
#include "raster/round_rect.h"

namespace vuro::gdi {

// Whether the DC's pen draws these figures through a stroke.
bool strokes_figures(const pen_shape& shape);

// The box whose outline a wide inside-frame pen of this width strokes, so that its band covers
// exactly the pixels of `box` at the edges.
raster::box inside_frame_box(raster::box box, int width);

// The outline of the rectangle figure on `box`, as a closed path in arc direction order: from
// the top right pixel leftwards for AD_COUNTERCLOCKWISE, from the bottom right leftwards for
// AD_CLOCKWISE.
std::vector<raster::point> box_outline(raster::box box, int arc_direction);

// The outline pixels of the ellipse figure on `box` as a closed path, counter-clockwise on the
// screen from the rightmost pixel of its middle row (clockwise for AD_CLOCKWISE); of an outline
// too long to list, the pixels inside `clip`.
std::vector<raster::point> ellipse_outline(raster::box box, int arc_direction, raster::box clip);

// A round rectangle's outline pixels in order around the middle of its box, as one closed path
// for a wide pen of this width. Only rows the pen can reach from the clip are listed: where the
// outline leaves them and comes back, the path joins two pixels of the same row beyond the pen's
// reach. Pixels left or right of the pen's reach are moved onto the nearest column within it, so
// that a box of any width lists few pixels and the path still goes round outside the clip.
std::vector<raster::point> round_rect_path(const raster::round_rect& shape, raster::box clip,
                                           int width);

// The whole figure: the brush inside, the outline stroked over it. Returns the changed area.
raster::box draw_stroked_box(const dc_object& dc, const dc_pixels& pixels, raster::box box,
                             bool ellipse);

} // namespace vuro::gdi
