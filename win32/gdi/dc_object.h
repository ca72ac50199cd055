// A device context: the state that GDI calls set and read, and where it draws. A memory DC draws
// into the bitmap selected in it; a target DC into pixels that its source (a window) lends at
// every call.
#pragma once

#include "gdi/dc_target.h"
#include "gdi/mapping.h"
#include "raster/paint.h"
#include "raster/region.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

namespace vuro::gdi {

// Everything that a new DC starts with and that a paint DC without its own DC is reset to.
struct dc_attributes {
    int graphics_mode = GM_COMPATIBLE;
    int bk_mode = OPAQUE;
    int stretch_mode = BLACKONWHITE;
    COLORREF bk_colour = 0x00FFFFFF;
    COLORREF text_colour = 0x00000000;
    UINT text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int char_extra = 0; // logical units after every character of text (SetTextCharacterExtra)
    mapping map;
    POINT position{0, 0};
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    int mix_mode = R2_COPYPEN;
    POINT brush_origin{0, 0}; // device units
    COLORREF dc_pen_colour = 0x00000000;
    COLORREF dc_brush_colour = 0x00FFFFFF;
    int poly_fill_mode = ALTERNATE;
    int arc_direction = AD_COUNTERCLOCKWISE;
    // The application clip region, in device units; none means no clipping of its own.
    std::optional<raster::region> clip;
};

// What a DC's effective clip is worked out from before its clip region: the bounds of its pixels
// in device alignment and the area its bitmap or window lets it touch.
struct visible_source {
    raster::box view_bounds{};
    raster::box visible{};
    std::vector<raster::box> visible_parts;
    bool operator==(const visible_source&) const = default;
};

// The effective clip as last worked out, kept while its source and the clip region stay the same
// so that a drawing call does not rebuild it.
struct clip_cache {
    bool valid = false;
    visible_source source;
    std::uint64_t generation = 0; // of the window target it came from; 0 when not counted
    raster::surface_view view;    // the target's pixels in device alignment, while counted
    std::vector<raster::box> boxes;
    raster::box bounds; // the smallest box holding them
};

// What the DC's pen and brush draw, worked out from the objects and the state they depend on
// when that state changes (see gdi/drawing_tools.h), not at every call.
struct drawing_tools {
    // What they were worked out from.
    struct basis {
        HPEN pen = nullptr;
        HBRUSH brush = nullptr;
        int mix_mode = 0;
        int bk_mode = 0;
        COLORREF bk_colour = 0;
        COLORREF text_colour = 0;
        POINT brush_origin{0, 0};
        COLORREF dc_pen_colour = 0;
        COLORREF dc_brush_colour = 0;
        bool monochrome = false;
        bool operator==(const basis& o) const;
    };
    bool valid = false;
    basis made_from;
    std::optional<raster::paint> pen;   // none for a null pen
    std::optional<raster::paint> brush; // none for a null brush
};

// A state that SaveDC keeps: every attribute, and a memory DC's bitmap. The objects named here
// are not held selected: a program may delete them, and RestoreDC then takes the defaults.
struct saved_dc_state {
    dc_attributes attributes;
    HBITMAP bitmap = nullptr;
};

struct dc_object {
    std::shared_ptr<dc_target_source> target; // null for a memory DC
    HBITMAP bitmap = nullptr;                 // memory DCs only
    dc_attributes attributes;
    // Dropped whenever the clip region changes.
    mutable clip_cache cached_clip;
    mutable drawing_tools tools;
    std::vector<saved_dc_state> saved; // SaveDC's levels, the first is level 1

    [[nodiscard]] bool memory() const { return !target; }
};

} // namespace vuro::gdi
