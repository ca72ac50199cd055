// What the rest of the layer needs of a DC: the object behind a handle, the state that text
// drawing reads, and its pixels for one drawing call (a view of them in device coordinates, and
// the clip). Calls resolve their handle once, at the entry point, and work on the object after.
#pragma once

#include "gdi/dc_object.h"
#include "gdi/handle_table.h"
#include "raster/region.h"
#include "raster/surface.h"
#include "raster/target.h"

#include <windows.h>

#include <optional>
#include <span>
#include <vector>

namespace vuro::gdi {

// The live DC behind a handle; null for anything else.
inline dc_object* find_dc(HDC dc) {
    return find<dc_object>(dc);
}

// The same for a DC that a program passed to a call: anything else is refused with
// ERROR_INVALID_HANDLE.
inline dc_object* resolve_dc(HDC dc) {
    return resolve<dc_object>(dc);
}

// `call(dc_object&)` on the DC behind `dc`; `failed` (and ERROR_INVALID_HANDLE) for a bad handle.
template <class T, class F> T with_dc(HDC dc, T failed, F call) {
    dc_object* d = resolve_dc(dc);
    return d ? call(*d) : failed;
}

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
text_attributes text_attributes_of(const dc_object& dc);

// Whether the DC draws one bit per pixel (a memory DC holding a monochrome bitmap).
bool draws_monochrome(const dc_object& dc);

// A DC's pixels for the duration of one drawing call: the raster target (its view is aligned
// with device coordinates: device point (x, y) is pixel (x, y) of the view; its clip boxes are
// the DC's own, kept until its clip changes: no call copies them), and what GDI needs beside.
struct dc_pixels : raster::target {
    bool monochrome = false;
    dc_target_source* source = nullptr; // told about changes; null for memory DCs
    // A DIB section whose memory gets what was drawn (one of another depth than 32 bits).
    const bitmap_object* converted_section = nullptr;

    [[nodiscard]] raster::pixel pixel_of(COLORREF colour) const;
    // The smallest box holding the clip.
    [[nodiscard]] raster::box clip_bounds() const { return bounds; }
    // Tells the window (if any) that pixels inside `device_area` may have changed.
    void changed(raster::box device_area) const;
};

// A DC that sees no pixels gives an empty clip.
dc_pixels pixels_of(const dc_object& dc);

// The DC's effective clip in device units (the visible area or bitmap, cut by the clip region).
raster::region device_clip(const dc_object& dc);

// Where a blit may read the DC's pixels: its bitmap, or the box around a window DC's visible
// area; never limited by the clip region.
raster::box readable_area(const dc_object& dc);

// Gives the DC a copy of `shape` as its clip region (none: no clip region of its own); the kind
// of the effective clip that results (NULLREGION, SIMPLEREGION or COMPLEXREGION).
int select_clip(dc_object& dc, const raster::region* shape);

// NULLREGION, SIMPLEREGION or COMPLEXREGION: a canonical region of one box is a rectangle.
int region_kind(const raster::region& r);

// RGN_AND, RGN_OR, RGN_XOR and RGN_DIFF as region operations; nothing for any other mode.
std::optional<raster::region_op> region_op_of(int mode);

// The whole of the DC's pixels in device units: its bitmap, or the window area it draws on, however
// much of it shows.
raster::box device_bounds(const dc_object& dc);

// The DC's own clip region, or where it has none, the region of all its pixels (device_bounds), as
// the clip calls that change a region take it.
raster::region own_clip_or_area(const dc_object& dc);

// Deselects the pen, brush and font of a window's DC and gives it the defaults of a new DC.
void reset_attributes(dc_object& object);

// Drops the DC's hold on its selected objects (before it is deleted).
void release_selections(dc_object& object);

} // namespace vuro::gdi
