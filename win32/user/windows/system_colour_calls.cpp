// GetSysColor and GetSysColorBrush: one lasting brush for each system colour, made when first
// asked.
#include "gdi/stock_objects.h"
#include "kernel/layer_lock.h"
#include "user/windows/system_colours.h"

#include <windows.h>

#include <array>

extern "C" DWORD WINAPI GetSysColor(int index) {
    const vuro::layer_lock::guard in_call;
    // An index without a colour gives 0, which is also the value of black.
    return vuro::user::system_colour_value(index).value_or(0);
}

extern "C" HBRUSH WINAPI GetSysColorBrush(int index) {
    const vuro::layer_lock::guard in_call;
    using namespace vuro::user;
    static std::array<HBRUSH, system_colour_count> brushes{};
    const auto colour = system_colour_value(index);
    // Guards the array access below as well: past this test the index lies within `brushes`.
    if (!colour) return nullptr;
    HBRUSH& brush = brushes[static_cast<std::size_t>(index)];
    // A null brush is not remembered as an answer, so the next call for that colour tries again.
    if (!brush) brush = vuro::gdi::lasting_solid_brush(*colour);
    return brush;
}
