/*
 * Changes the mode and extents of a mapping and does the scaling arithmetic that the inline
 * converters in the header fall back on when the two extents differ. The setters refuse a zero
 * extent, because scale divides by whichever extent it converts from. In MM_ISOTROPIC each new
 * extent is followed by a correction of the viewport extent, which is never grown back, so the
 * order of the extent calls affects the result.
 */
#include "gdi/mapping.h"
#include "gdi/device_caps.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace vuro::gdi {

namespace {

__extension__ using wide = __int128;

wide floor_div(wide num, wide den) {
    // C++ division truncates toward zero, so an inexact quotient of mixed signs is one too high:
    // -7 / 2 gives -3 and is lowered to -4.
    wide q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0))) --q;
    return q;
}

double round_half_up(double v) {
    return std::floor(v + 0.5);
}

// In MM_ISOTROPIC one logical unit is as long on both axes: the viewport extent of the axis
// with the larger unit shrinks (keeping its sign, never to 0). The window extent stays.
void fix_isotropic(mapping& m) {
    if (m.mode != MM_ISOTROPIC) return;
    const screen_metrics s = screen();
    const double x_unit = std::fabs(double(m.viewport_ext.cx) * s.width_mm /
                                    (double(s.width_pixels) * m.window_ext.cx));
    const double y_unit = std::fabs(double(m.viewport_ext.cy) * s.height_mm /
                                    (double(s.height_pixels) * m.window_ext.cy));
    // With a 100 x 100 window, a 200 x 100 viewport and square pixels, the x unit is twice the y
    // unit, so cx is scaled by 0.5 to 100.
    LONG& shrunk = x_unit > y_unit ? m.viewport_ext.cx : m.viewport_ext.cy;
    const double factor = x_unit > y_unit ? y_unit / x_unit : x_unit / y_unit;
    const LONG sign = shrunk >= 0 ? 1 : -1;
    shrunk = static_cast<LONG>(round_half_up(shrunk * factor));
    if (!shrunk) shrunk = sign;
}

bool takes_extents(const mapping& m) {
    return m.mode == MM_ISOTROPIC || m.mode == MM_ANISOTROPIC;
}

// Window extents of the metric modes: the screen's size in the mode's units.
SIZE metric_extent(int mode, const screen_metrics& s) {
    switch (mode) {
    case MM_LOMETRIC:
        return {s.width_mm * 10, s.height_mm * 10};
    case MM_HIMETRIC:
        return {s.width_mm * 100, s.height_mm * 100};
    case MM_LOENGLISH:
        // An inch is 25.4 mm, hence the 254: 254 mm become 1000 units of 0.01 inch here, and 14400
        // twips in the default case.
        return {mul_div(s.width_mm, 1000, 254), mul_div(s.height_mm, 1000, 254)};
    case MM_HIENGLISH:
        return {mul_div(s.width_mm, 10000, 254), mul_div(s.height_mm, 10000, 254)};
    default:
        return {mul_div(s.width_mm, 14400, 254), mul_div(s.height_mm, 14400, 254)};
    }
}

} // namespace

bool set_map_mode(mapping& m, int mode) {
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return false;
    // Selecting one of these two modes again keeps the extents the program has set; a fixed metric
    // mode is recomputed from the screen.
    if (mode == m.mode && takes_extents(m)) return true;
    switch (mode) {
    case MM_TEXT:
        m.window_ext = {1, 1};
        m.viewport_ext = {1, 1};
        break;
    case MM_ANISOTROPIC:
        // The extents of the previous mode stay in force as the starting point.
        break;
    default: {
        const screen_metrics s = screen();
        m.window_ext = metric_extent(mode == MM_ISOTROPIC ? MM_LOMETRIC : mode, s);
        // The negative height makes logical y grow upwards while device y grows downwards.
        m.viewport_ext = {s.width_pixels, -s.height_pixels};
    }
    }
    m.mode = mode;
    return true;
}

bool set_window_ext(mapping& m, int cx, int cy) {
    if (!takes_extents(m)) return true;
    if (!cx || !cy) return false;
    m.window_ext = {cx, cy};
    fix_isotropic(m);
    return true;
}

bool set_viewport_ext(mapping& m, int cx, int cy) {
    if (!takes_extents(m)) return true;
    if (!cx || !cy) return false;
    m.viewport_ext = {cx, cy};
    fix_isotropic(m);
    return true;
}

std::optional<int> detail::scale(std::int64_t v, std::int64_t from_org, std::int64_t from_ext,
                                 std::int64_t to_ext, std::int64_t to_org) {
    // Everything is put over 2 * from_ext so that the added half stays an integer. Scaling 3 from
    // extent 2 to extent 1 gives (6 + 2) / 4 = 2, and -3 gives (-6 + 2) / 4 = -1.
    const wide num = 2 * wide{v - from_org} * to_ext + wide{from_ext} * (2 * to_org + 1);
    const wide result = floor_div(num, 2 * wide{from_ext});
    if (result < INT_MIN || result > INT_MAX) return std::nullopt;
    return static_cast<int>(result);
}

} // namespace vuro::gdi
