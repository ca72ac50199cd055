// A DC's selected font as the text engine draws it: the logical font sized in device pixels by
// the DC's mapping, and the way back from device pixels to the DC's logical units.
#pragma once

#include "gdi/dc_object.h"
#include "text/font_set.h"
#include "gdi/mapping.h"
#include "gdi/objects.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace vuro::gdi {

// The request for `logical` on a DC with mapping `m`. As in GDI's compatible graphics mode, both
// the height and the width are scaled by the magnitude of the y scale only, keeping their signs
// (cell or character height); a size that is not 0 stays at least one pixel. A monochrome target
// gets glyphs without smoothing.
text::font_request device_font_request(const logical_font& logical, const mapping& m,
                                       bool monochrome);

struct dc_font {
    const logical_font* logical;
    std::shared_ptr<const text::font> realised; // null when no installed font serves it (reported)
    mapping map;
};

// The font selected in `dc`, realised for its mapping and pixels; nothing when it has no font.
std::optional<dc_font> font_of_dc(const dc_object& dc);

// The font a measuring call measures with: nothing when the DC has no font, when `accepts()`
// refuses the call's arguments (it sets the error it means), or when no installed font serves
// the font, in that order.
template <class Accepts>
std::optional<dc_font> font_to_measure(const dc_object& dc, Accepts accepts) {
    auto f = font_of_dc(dc);
    if (!f || !accepts() || !f->realised) return std::nullopt;
    return f;
}

// A device length in logical units along x or y: its magnitude through the scale, rounded half
// up, its sign kept, held in the int range.
int x_length_to_logical(const mapping& m, int device);
int y_length_to_logical(const mapping& m, int device);
// A logical length along x in device pixels, the same way back.
int x_length_to_device(const mapping& m, int logical);

} // namespace vuro::gdi
