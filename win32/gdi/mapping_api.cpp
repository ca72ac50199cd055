// Mapping modes, origins, extents and the conversions between logical and device points.
#include "gdi/attribute_calls.h"
#include "gdi/entry.h"
#include "gdi/dc.h"

#include <climits>
#include <cstdint>
#include <optional>

namespace vuro::gdi {

namespace {

// Converts every point or none: on failure the points keep their values.
template <class F> BOOL convert_points(const mapping& m, POINT* points, int count, F convert) {
    // A count of 0 or less converts nothing and still succeeds, even without an array.
    if (count > 0 && !points) return FALSE;
    // The first pass only tries the conversions. Writing here would leave the array half converted
    // when a later point fails.
    for (int i = 0; i < count; ++i)
        if (!convert(m, points[i], false)) return FALSE;
    // The results can be ignored: the same points went through the same mapping above and passed.
    for (int i = 0; i < count; ++i) convert(m, points[i], true);
    return TRUE;
}

// An origin moved by (dx, dy), wrapping round the int range as the coordinates of a DC do.
POINT moved(POINT origin, int dx, int dy) {
    // Adding as unsigned makes the wrap well defined, where signed overflow would not be: INT_MAX
    // moved by 1 becomes INT_MIN.
    const auto wrap = [](LONG v, int d) {
        return static_cast<LONG>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(d));
    };
    return {wrap(origin.x, dx), wrap(origin.y, dy)};
}

// An extent times num / denom, truncated; nothing for a zero factor or one out of the int range.
std::optional<SIZE> scaled(SIZE ext, int x_num, int x_denom, int y_num, int y_denom) {
    // A zero denominator could not be divided by, and a zero numerator would make the extent zero.
    if (!x_num || !x_denom || !y_num || !y_denom) return std::nullopt;
    // The product of two 32-bit values fits in 64 bits, so only the quotient needs a range check.
    // An extent of 100 times -1 / 3 gives -33. One of 100 times 1 / 200 gives 0, which passes here
    // and is left to the setter to refuse.
    const std::int64_t cx = std::int64_t{ext.cx} * x_num / x_denom;
    const std::int64_t cy = std::int64_t{ext.cy} * y_num / y_denom;
    if (cx < INT_MIN || cx > INT_MAX || cy < INT_MIN || cy > INT_MAX) return std::nullopt;
    return SIZE{static_cast<LONG>(cx), static_cast<LONG>(cy)};
}

// Scales the window (or viewport) extent of a mode that takes extents, the other modes ignoring
// the call; an isotropic mode fits the viewport again, as setting the extent does.
BOOL scale_extent(mapping& m, bool window, int x_num, int x_denom, int y_num, int y_denom,
                  SIZE* previous) {
    // A reference into the mapping, so the old extent has to be handed out before the setter runs.
    // The caller gets it even when the mode ignores the call or the scaling fails.
    SIZE& ext = window ? m.window_ext : m.viewport_ext;
    give(previous, ext);
    if (m.mode != MM_ISOTROPIC && m.mode != MM_ANISOTROPIC) return TRUE;
    const auto next = scaled(ext, x_num, x_denom, y_num, y_denom);
    if (!next) return FALSE;
    return window ? set_window_ext(m, next->cx, next->cy) : set_viewport_ext(m, next->cx, next->cy);
}

// Both coordinates are converted before either is stored, so a point is never left half converted.
// With write false it only tells whether the point can be mapped, which is what convert_points
// asks first.
bool to_device(const mapping& m, POINT& p, bool write) {
    const auto x = x_to_device(m, p.x);
    const auto y = y_to_device(m, p.y);
    if (!x || !y) return false;
    if (write) p = {*x, *y};
    return true;
}

// Rounding means this need not undo to_device: with origins at 0, a window extent of 3 and a
// viewport extent of 1, logical 1 maps to device 0, and that comes back as logical 0.
bool to_logical(const mapping& m, POINT& p, bool write) {
    const auto x = x_to_logical(m, p.x);
    const auto y = y_to_logical(m, p.y);
    if (!x || !y) return false;
    if (write) p = {*x, *y};
    return true;
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" int WINAPI SetMapMode(HDC dc, int mode) {
    return dc_call(
        "SetMapMode", dc, 0,
        [mode](dc_object& d) {
            // Read before set_map_mode overwrites it. 0 can stand for failure because the mapping
            // modes count from MM_TEXT, which is 1.
            const int previous = d.attributes.map.mode;
            return set_map_mode(d.attributes.map, mode) ? previous : 0;
        },
        mode);
}

extern "C" int WINAPI GetMapMode(HDC dc) {
    return dc_call("GetMapMode", dc, 0, [](dc_object& d) { return d.attributes.map.mode; });
}

// Unlike the extents, the origins can be set in every mapping mode, so there is no mode to test.
extern "C" BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return dc_call(
        "SetWindowOrgEx", dc, FALSE,
        [&](dc_object& d) {
            return replace(d.attributes.map.window_org, {x, y}, previous);
        },
        x, y, previous);
}

extern "C" BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return dc_call(
        "GetWindowOrgEx", dc, FALSE,
        [&](dc_object& d) { return give_back(d.attributes.map.window_org, origin); }, origin);
}

extern "C" BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return dc_call(
        "SetViewportOrgEx", dc, FALSE,
        [&](dc_object& d) {
            return replace(d.attributes.map.viewport_org, {x, y}, previous);
        },
        x, y, previous);
}

extern "C" BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return dc_call(
        "GetViewportOrgEx", dc, FALSE,
        [&](dc_object& d) { return give_back(d.attributes.map.viewport_org, origin); }, origin);
}

extern "C" BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, LPSIZE previous) {
    return dc_call(
        "SetWindowExtEx", dc, FALSE,
        [&](dc_object& d) -> BOOL {
            // The old extent is handed out first, and so also when the new one is then refused.
            give(previous, d.attributes.map.window_ext);
            return set_window_ext(d.attributes.map, cx, cy);
        },
        cx, cy, previous);
}

extern "C" BOOL WINAPI GetWindowExtEx(HDC dc, LPSIZE extent) {
    return dc_call(
        "GetWindowExtEx", dc, FALSE,
        [&](dc_object& d) { return give_back(d.attributes.map.window_ext, extent); }, extent);
}

// In MM_ISOTROPIC the setter fits the viewport, so the extent kept can differ from the one asked
// for; GetViewportExtEx reports the one kept.
extern "C" BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, LPSIZE previous) {
    return dc_call(
        "SetViewportExtEx", dc, FALSE,
        [&](dc_object& d) -> BOOL {
            give(previous, d.attributes.map.viewport_ext);
            return set_viewport_ext(d.attributes.map, cx, cy);
        },
        cx, cy, previous);
}

extern "C" BOOL WINAPI GetViewportExtEx(HDC dc, LPSIZE extent) {
    return dc_call(
        "GetViewportExtEx", dc, FALSE,
        [&](dc_object& d) { return give_back(d.attributes.map.viewport_ext, extent); }, extent);
}

// Takes the inverse mapping, and as in LPtoDP one point out of range makes the call fail with the
// whole array unchanged.
extern "C" BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count) {
    return dc_call(
        "DPtoLP", dc, FALSE,
        [&](dc_object& d) { return convert_points(d.attributes.map, points, count, to_logical); },
        points, count);
}

extern "C" BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count) {
    return dc_call(
        "LPtoDP", dc, FALSE,
        [&](dc_object& d) { return convert_points(d.attributes.map, points, count, to_device); },
        points, count);
}

extern "C" BOOL WINAPI OffsetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return dc_call(
        "OffsetViewportOrgEx", dc, FALSE,
        [&](dc_object& d) {
            // The viewport origin is added last in the conversion to device units, so moving it by
            // (5, -5) moves each device point by just that, whatever the extents.
            POINT& origin = d.attributes.map.viewport_org;
            return replace(origin, moved(origin, x, y), previous);
        },
        x, y, previous);
}

extern "C" BOOL WINAPI OffsetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return dc_call(
        "OffsetWindowOrgEx", dc, FALSE,
        [&](dc_object& d) {
            // The window origin is subtracted, so drawing moves the other way: with equal extents
            // and a viewport origin of 0, moving it from 0 to 5 takes logical 100 from device 100
            // to 95.
            POINT& origin = d.attributes.map.window_org;
            return replace(origin, moved(origin, x, y), previous);
        },
        x, y, previous);
}

extern "C" BOOL WINAPI ScaleViewportExtEx(HDC dc, int x_num, int x_denom, int y_num, int y_denom,
                                          LPSIZE previous) {
    return dc_call(
        "ScaleViewportExtEx", dc, FALSE,
        [&](dc_object& d) {
            // The false picks the viewport: in MM_ANISOTROPIC a factor of 2 / 1 makes figures
            // twice as large.
            return scale_extent(d.attributes.map, false, x_num, x_denom, y_num, y_denom, previous);
        },
        x_num, x_denom, y_num, y_denom, previous);
}

extern "C" BOOL WINAPI ScaleWindowExtEx(HDC dc, int x_num, int x_denom, int y_num, int y_denom,
                                        LPSIZE previous) {
    return dc_call(
        "ScaleWindowExtEx", dc, FALSE,
        [&](dc_object& d) {
            // The true picks the window, where scaling up shrinks what is drawn: in MM_ANISOTROPIC
            // with both extents 100 and origins at 0, a factor of 2 / 1 makes the window 200, and
            // logical 50 lands on device 25.
            return scale_extent(d.attributes.map, true, x_num, x_denom, y_num, y_denom, previous);
        },
        x_num, x_denom, y_num, y_denom, previous);
}
