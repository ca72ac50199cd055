// What the drawing calls share: a DC's figure box in device units, and the figures drawn with
// the DC's realised pen and brush on its pixels.
#pragma once

#include "gdi/dc.h"
#include "gdi/mapping.h"
#include "raster/paint.h"

#include <climits>
#include <cstdint>
#include <optional>

namespace vuro::gdi {

// The device box of a figure given by two logical corners: corners converted and put in order;
// in GM_ADVANCED the right and bottom edges are part of the figure, so the box grows by one.
// Nothing when a corner leaves the int range.
std::optional<raster::box> figure_box(const dc_object& dc, int left, int top, int right,
                                      int bottom);

// What Rectangle draws for these logical corners with the DC's pen and brush; a round rectangle
// whose corners are under 3 pixels either way is this rectangle.
BOOL draw_rectangle(const dc_object& dc, int left, int top, int right, int bottom);

// One logical point in device units; nothing when it leaves the int range. Inline: every
// figure maps its points, and most DCs only move them (equal extents, MM_TEXT among them).
inline std::optional<raster::point> device_point(const dc_object& dc, int x, int y) {
    const mapping& m = dc.attributes.map;
    if (m.window_ext.cx == m.viewport_ext.cx && m.window_ext.cy == m.viewport_ext.cy) {
        // Moved only, in plain integers: two optional coordinates would be built in memory a
        // field at a time and read back whole, which the processor cannot forward.
        const std::int64_t dx = std::int64_t{x} - m.window_org.x + m.viewport_org.x;
        const std::int64_t dy = std::int64_t{y} - m.window_org.y + m.viewport_org.y;
        if (dx < INT_MIN || dx > INT_MAX || dy < INT_MIN || dy > INT_MAX) return std::nullopt;
        return raster::point{static_cast<int>(dx), static_cast<int>(dy)};
    }
    const auto dx = x_to_device(m, x);
    const auto dy = y_to_device(m, y);
    if (!dx || !dy) return std::nullopt;
    return raster::point{*dx, *dy};
}

// The device box of a rectangle given in logical units (RECT), its corners put in order;
// nothing when a corner leaves the int range.
std::optional<raster::box> device_rect(const dc_object& dc, const RECT& rect);

// A rectangle figure on its final device box: the pen's one-pixel frame around the brush's
// inside; boxes 1 or 2 pixels wide or high are all frame, 1 x 1 draws nothing. Without a pen,
// the brush covers the box less its last column and row.
void draw_box_figure(const raster::target& target, raster::box box, const raster::paint* pen,
                     const raster::paint* brush);

// The same for an ellipse inscribed in the box.
void draw_ellipse_figure(const raster::target& target, raster::box box, const raster::paint* pen,
                         const raster::paint* brush);

// A one-pixel frame just inside the box (FrameRect, FrameRgn's boxes are thicker).
void draw_frame(const raster::target& target, raster::box box, const raster::paint& paint);

} // namespace vuro::gdi
