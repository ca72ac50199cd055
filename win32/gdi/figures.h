// What the drawing calls share: a DC's figure box in device units and the colours of its pen
// and brush on its pixels.
#pragma once

#include "gdi/dc.h"

#include <optional>

namespace vuro::gdi {

// The device box of a figure given by two logical corners: corners converted and put in order;
// in GM_ADVANCED the right and bottom edges are part of the figure, so the box grows by one.
// Nothing when a corner leaves the int range.
std::optional<raster::box> figure_box(const dc_object& dc, int left, int top, int right,
                                      int bottom);

// One logical point in device units; nothing when it leaves the int range.
std::optional<raster::point> device_point(const dc_object& dc, int x, int y);

// The pen's pixel, or nothing for a null pen.
std::optional<raster::pixel> pen_pixel(const dc_object& dc, const dc_pixels& pixels);

// The brush's pixel, or nothing for a null brush.
std::optional<raster::pixel> brush_pixel(HBRUSH brush, const dc_pixels& pixels);

// Fills the pixels of row y from left to right that the clip lets through. The clip is a
// region's boxes (y-sorted bands of x-sorted boxes), so the boxes of the row are found by
// search.
void fill_clipped_run(const dc_pixels& pixels, int y, int left, int right, raster::pixel colour);

// A rectangle figure on its final device box: the pen's one-pixel frame around the brush's
// inside; boxes 1 or 2 pixels wide or high are all frame, 1 x 1 draws nothing. Without a pen,
// the brush covers the box less its last column and row.
void draw_box_figure(const dc_pixels& pixels, raster::box box, std::optional<raster::pixel> pen,
                     std::optional<raster::pixel> brush);

} // namespace vuro::gdi
