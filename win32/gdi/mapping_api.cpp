// Mapping modes, origins, extents and the conversions between logical and device points.
#include "gdi/attribute_calls.h"
#include "gdi/entry.h"
#include "gdi/dc.h"

namespace vuro::gdi {

namespace {

// Converts every point or none: on failure the points keep their values.
template <class F> BOOL convert_points(const mapping& m, POINT* points, int count, F convert) {
    if (count > 0 && !points) return FALSE;
    for (int i = 0; i < count; ++i)
        if (!convert(m, points[i], false)) return FALSE;
    for (int i = 0; i < count; ++i) convert(m, points[i], true);
    return TRUE;
}

bool to_device(const mapping& m, POINT& p, bool write) {
    const auto x = x_to_device(m, p.x);
    const auto y = y_to_device(m, p.y);
    if (!x || !y) return false;
    if (write) p = {*x, *y};
    return true;
}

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
            const int previous = d.attributes.map.mode;
            return set_map_mode(d.attributes.map, mode) ? previous : 0;
        },
        mode);
}

extern "C" int WINAPI GetMapMode(HDC dc) {
    return dc_call("GetMapMode", dc, 0, [](dc_object& d) { return d.attributes.map.mode; });
}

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
