// Mapping modes, origins, extents and the conversions between logical and device points.
#include "gdi/entry.h"
#include "gdi/dc.h"

namespace vuro::gdi {

namespace {

// `f(mapping&)` on the DC's mapping; FALSE when it fails or the DC is bad.
template <class F> BOOL with_mapping(HDC dc, F f) {
    return with_dc(dc, FALSE, [&](dc_object& d) { return f(d.attributes.map) ? TRUE : FALSE; });
}

template <class T> void give(T* out, const T& value) {
    if (out) *out = value;
}

// Converts every point or none: on failure the points keep their values.
template <class F> BOOL convert_points(HDC dc, POINT* points, int count, F convert) {
    return with_mapping(dc, [&](const mapping& m) {
        if (count > 0 && !points) return false;
        for (int i = 0; i < count; ++i)
            if (!convert(m, points[i], false)) return false;
        for (int i = 0; i < count; ++i) convert(m, points[i], true);
        return true;
    });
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
    return gdi_call(
        "GetMapMode",
        [&]() -> int { return with_dc(dc, 0, [](dc_object& d) { return d.attributes.map.mode; }); },
        dc);
}

extern "C" BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return gdi_call(
        "SetWindowOrgEx",
        [&]() -> BOOL {
            return with_mapping(dc, [&](mapping& m) {
                give(previous, m.window_org);
                m.window_org = {x, y};
                return true;
            });
        },
        dc, x, y, previous);
}

extern "C" BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return gdi_call(
        "GetWindowOrgEx",
        [&]() -> BOOL {
            return with_mapping(dc, [&](mapping& m) {
                give(origin, m.window_org);
                return origin != nullptr;
            });
        },
        dc, origin);
}

extern "C" BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return gdi_call(
        "SetViewportOrgEx",
        [&]() -> BOOL {
            return with_mapping(dc, [&](mapping& m) {
                give(previous, m.viewport_org);
                m.viewport_org = {x, y};
                return true;
            });
        },
        dc, x, y, previous);
}

extern "C" BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return gdi_call(
        "GetViewportOrgEx",
        [&]() -> BOOL {
            return with_mapping(dc, [&](mapping& m) {
                give(origin, m.viewport_org);
                return origin != nullptr;
            });
        },
        dc, origin);
}

extern "C" BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, LPSIZE previous) {
    return gdi_call(
        "SetWindowExtEx",
        [&]() -> BOOL {
            return with_mapping(dc, [&](mapping& m) {
                give(previous, m.window_ext);
                return set_window_ext(m, cx, cy);
            });
        },
        dc, cx, cy, previous);
}

extern "C" BOOL WINAPI GetWindowExtEx(HDC dc, LPSIZE extent) {
    return gdi_call(
        "GetWindowExtEx",
        [&]() -> BOOL {
            return with_mapping(dc, [&](mapping& m) {
                give(extent, m.window_ext);
                return extent != nullptr;
            });
        },
        dc, extent);
}

extern "C" BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, LPSIZE previous) {
    return gdi_call(
        "SetViewportExtEx",
        [&]() -> BOOL {
            return with_mapping(dc, [&](mapping& m) {
                give(previous, m.viewport_ext);
                return set_viewport_ext(m, cx, cy);
            });
        },
        dc, cx, cy, previous);
}

extern "C" BOOL WINAPI GetViewportExtEx(HDC dc, LPSIZE extent) {
    return gdi_call(
        "GetViewportExtEx",
        [&]() -> BOOL {
            return with_mapping(dc, [&](mapping& m) {
                give(extent, m.viewport_ext);
                return extent != nullptr;
            });
        },
        dc, extent);
}

extern "C" BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count) {
    return gdi_call(
        "DPtoLP", [&]() -> BOOL { return convert_points(dc, points, count, to_logical); }, dc,
        points, count);
}

extern "C" BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count) {
    return gdi_call(
        "LPtoDP", [&]() -> BOOL { return convert_points(dc, points, count, to_device); }, dc,
        points, count);
}
