// A mapping call on a DC with arguments from the input: the map mode, the window and viewport
// extents and origins, and, where asked, the graphics mode.
#pragma once

#include "byte_reader.h"

#include <windows.h>

namespace vuro::fuzz {

inline void mapping_call(HDC dc, byte_reader& in, bool with_graphics_mode) {
    const int a = in.number(), b = in.number();
    switch (in.pick(with_graphics_mode ? 6 : 5)) {
    case 0:
        SetMapMode(dc, static_cast<int>(in.pick(10)));
        break;
    case 1:
        SetWindowExtEx(dc, a, b, nullptr);
        break;
    case 2:
        SetViewportExtEx(dc, a, b, nullptr);
        break;
    case 3:
        SetWindowOrgEx(dc, a, b, nullptr);
        break;
    case 4:
        SetViewportOrgEx(dc, a, b, nullptr);
        break;
    default:
        SetGraphicsMode(dc, static_cast<int>(in.pick(4)));
        break;
    }
}

} // namespace vuro::fuzz
