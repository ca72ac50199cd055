// What the rest of the layer needs of a DC: its drawing state for text, its mapping, and its
// pixels for one drawing call (a view of them in device coordinates, and the clip).
#pragma once

#include "gdi/dc_object.h"
#include "raster/surface.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace vuro::gdi {

// The live DC behind a handle; null for anything else.
dc_object* find_dc(HDC dc);

// A new memory DC with the defaults and the 1 x 1 monochrome bitmap.
HDC create_memory_dc();

// The state that text drawing reads.
struct text_attributes {
    COLORREF text_colour;
    COLORREF bk_colour;
    int bk_mode; // OPAQUE or TRANSPARENT
    UINT text_align;
    int graphics_mode;
};
std::optional<text_attributes> text_attributes_of(HDC dc);

// The font selected in a DC (SYSTEM_FONT until another is selected); null for a bad DC.
HFONT selected_font(HDC dc);

// The DC's logical-to-device transform; nothing for a bad DC.
std::optional<mapping> mapping_of(HDC dc);

// The current position (logical units), for TA_UPDATECP.
std::optional<POINT> current_position(HDC dc);
bool set_current_position(HDC dc, POINT position);

// A DC's pixels for the duration of one drawing call. The view is aligned with device
// coordinates: device point (x, y) is pixel (x, y) of the view.
struct dc_pixels {
    raster::surface_view surface;
    // Disjoint device boxes inside the view that may be drawn; empty when nothing is visible.
    std::vector<raster::box> clip;
    bool monochrome = false;
    dc_target_source* source = nullptr; // told about changes; null for memory DCs

    [[nodiscard]] raster::pixel pixel_of(COLORREF colour) const;
    // The smallest box holding the clip.
    [[nodiscard]] raster::box clip_bounds() const;
    // Tells the window (if any) that pixels inside `device_area` may have changed.
    void changed(raster::box device_area) const;
};

// Nothing for a bad DC; a DC that sees no pixels gives an empty clip.
std::optional<dc_pixels> pixels_of(HDC dc);

// The DC's effective clip in device units (the visible area or bitmap, cut by the clip region).
std::optional<raster::region> device_clip(HDC dc);

// Where a blit may read the DC's pixels: its bitmap, or the box around a window DC's visible
// area; never limited by the clip region.
std::optional<raster::box> readable_area(HDC dc);

// Deselects the pen, brush and font of a window's DC and gives it the defaults of a new DC.
void reset_attributes(dc_object& object);

// Drops the DC's hold on its selected objects (before it is deleted).
void release_selections(dc_object& object);

} // namespace vuro::gdi
