// A DC's pen and brush as raster paints. They depend on the objects selected and on the DC's mix
// mode, background mode and colour, text colour (monochrome patterns), brush origin, DC pen and
// brush colours and whether it draws one bit per pixel; they are worked out again only when one
// of these changed since the last drawing call.
#pragma once

#include "gdi/dc.h"
#include "gdi/objects.h"
#include "raster/paint.h"

#include <optional>

namespace vuro::gdi {

// What a brush's paint depends on besides the brush.
struct paint_settings {
    int mix_mode = R2_COPYPEN;
    int bk_mode = OPAQUE;
    COLORREF bk_colour = 0x00FFFFFF;
    COLORREF text_colour = 0;
    POINT origin{0, 0};
    COLORREF dc_brush_colour = 0x00FFFFFF;
    bool monochrome = false;
};

// The DC's settings, with the given mix mode (FillRect and its kin ignore the DC's).
paint_settings paint_settings_of(const dc_object& dc, bool monochrome, int mix_mode);

// A brush's cells before any mix mode, as blits combine them: one cell for a solid brush; the
// cells a hatch leaves in TRANSPARENT mode are marked as not drawn. None for a null brush.
std::optional<raster::tile> brush_tile(const brush_object& brush, const paint_settings& s);

// The paint of a brush; none for a null brush.
std::optional<raster::paint> brush_paint(const brush_object& brush, const paint_settings& s);

// The paint of any brush handle for a call that takes one (FillRect, FrameRect, FillRgn...):
// none for a null brush or a handle that is not a brush.
std::optional<raster::paint> brush_paint(HBRUSH brush, const dc_object& dc, const dc_pixels& pixels,
                                         int mix_mode);

// The DC's pen and brush as they draw on `pixels` now.
const drawing_tools& tools_of(const dc_object& dc, const dc_pixels& pixels);

} // namespace vuro::gdi
