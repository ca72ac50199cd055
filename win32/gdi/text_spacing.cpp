/*
 * Converts a DC's character extra and a call's logical advances to device pixels once, at
 * construction.
 */
#include "gdi/text_spacing.h"

#include "gdi/text_dc_font.h"

namespace vuro::gdi {

device_spacing::device_spacing(const dc_object& dc, const mapping& m, const INT* advances,
                               int count)
    : extra_(x_length_to_device(m, dc.attributes.char_extra)) {
    if (!advances || count <= 0) return;
    advances_.resize(static_cast<std::size_t>(count));
    // Each advance is rounded on its own, so rounding differences can add up.
    for (int i = 0; i < count; ++i) advances_[std::size_t(i)] = x_length_to_device(m, advances[i]);
}

} // namespace vuro::gdi
