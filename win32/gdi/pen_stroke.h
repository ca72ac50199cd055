// How the DC's pen draws a path of device points: one-pixel lines, one-pixel lines with a dash
// pattern (gaps in the background colour when the DC is OPAQUE), or bands as wide as the pen
// with its caps and joins. Every line and figure call draws its outline through here.
#pragma once

#include "gdi/dc.h"
#include "raster/paint.h"
#include "raster/styled_line.h"
#include "raster/wide_dashes.h"
#include "raster/wide_line.h"

#include <optional>
#include <span>

namespace vuro::gdi {

enum class stroke_kind { none, line, dashed, wide, wide_dashed };

// What a pen draws, from the pen object and the DC's mapping.
struct pen_shape {
    stroke_kind kind = stroke_kind::none;
    raster::dash_pattern pattern; // of a dashed line, or of a wide dashed pen in pixels
    bool gaps_painted = false;    // by the background mode; never for PS_ALTERNATE
    raster::wide_pen wide;        // the width in device pixels
    bool inside_frame = false;    // a wide PS_INSIDEFRAME pen: bounded figures shrink to hold it
};

pen_shape pen_shape_of(const dc_object& dc);

// One figure's outline drawn with the DC's pen on its pixels.
class pen_stroke {
  public:
    pen_stroke(const dc_object& dc, const dc_pixels& pixels);

    [[nodiscard]] const pen_shape& shape() const { return shape_; }
    [[nodiscard]] bool draws() const { return shape_.kind != stroke_kind::none; }

    // The polyline through `points` (closed: back to the first). A dash pattern runs on from
    // the last path drawn through this stroke; restart() starts it again.
    void path(std::span<const raster::point> points, bool closed);
    void restart() {
        cursor_.restart();
        wide_cursor_.restart();
    }

    // What was drawn, for the window's changed area.
    [[nodiscard]] raster::box drawn() const { return drawn_; }

  private:
    void note(std::span<const raster::point> points);

    const dc_pixels& pixels_;
    pen_shape shape_;
    const raster::paint* pen_ = nullptr;
    std::optional<raster::paint> gaps_;
    raster::dash_cursor cursor_;
    raster::wide_dash_cursor wide_cursor_;
    raster::box drawn_{};
};

} // namespace vuro::gdi
