// What a window's device context draws into. The window manager owns the pixels; a DC only borrows
// them, asking its source at every drawing call, so that a window may be resized, moved or
// destroyed between two calls.
#pragma once

#include "raster/surface.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vuro::gdi {

struct dc_target {
    // The window's surface; null pixels when the window is gone or has no surface.
    raster::surface_view surface{};
    // Where device point (0, 0) of the DC lies within the surface (the client area's corner).
    int origin_x = 0;
    int origin_y = 0;
    // The area that drawing may touch, in device coordinates of the DC (the client rectangle,
    // cut by the window's visibility). Further cut by the DC's own clip region.
    raster::box visible{};
    // Changes whenever anything above may have changed, so that an equal count means the same
    // target; 0 when the source does not count its changes.
    std::uint64_t generation = 0;
};

class dc_target_source {
  public:
    virtual ~dc_target_source() = default;
    virtual dc_target target() = 0;
    // What target().generation would be now, without working out the rest.
    virtual std::uint64_t generation() { return 0; }
    // Asked right after target(). When not empty, the visible area is exactly the union of these
    // boxes (device coordinates, overlaps allowed) and the target's `visible` is ignored: a paint
    // DC whose update region is not one rectangle draws only inside it, and its clip box reports
    // COMPLEXREGION.
    virtual std::vector<raster::box> visible_parts() { return {}; }
    // Called after a drawing call changed pixels of the target, with the device area it touched
    // (already cut to `visible`), so that the display can show the change.
    virtual void drawn(const raster::box& device_area) = 0;
};

// A DC on a target that someone else owns (a window DC, a BeginPaint DC). It has the defaults of
// a new DC and is counted among the live DCs until released.
HDC create_target_dc(std::shared_ptr<dc_target_source> source);

// Ends such a DC: every later call on the handle fails as on a deleted DC.
void release_target_dc(HDC dc);

// The colour of a solid brush (a stock brush or one of CreateSolidBrush) as a surface pixel, for
// the window manager's background erase; nothing for a null brush or an invalid handle.
std::optional<raster::pixel> solid_brush_pixel(HBRUSH brush);

} // namespace vuro::gdi
