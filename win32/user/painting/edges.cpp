// DrawEdge: the two borders of a 3-D frame, outer then inner, one pixel each, in the system
// colours, and the middle filled if asked.
#include "kernel/layer_lock.h"

#include <windows.h>

#include <optional>

namespace {

// A border's colours: top and left, bottom and right.
struct border_colours {
    int top_left;
    int bottom_right;
};

// The colours of the outer (outer true) or inner border: raised, sunken, or none at all.
std::optional<border_colours> colours_of(UINT edge, UINT flags, bool outer) {
    const UINT raised = outer ? BDR_RAISEDOUTER : BDR_RAISEDINNER;
    const UINT sunken = outer ? BDR_SUNKENOUTER : BDR_SUNKENINNER;
    if (!(edge & (raised | sunken))) return std::nullopt;
    if (flags & BF_MONO) {
        const int c = outer ? COLOR_WINDOWFRAME : COLOR_WINDOW;
        return border_colours{c, c};
    }
    if (flags & BF_FLAT) {
        const int c = outer ? COLOR_BTNSHADOW : COLOR_BTNFACE;
        return border_colours{c, c};
    }
    const bool soft = flags & BF_SOFT;
    if (edge & raised) {
        if (outer)
            return border_colours{soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        return border_colours{soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    }
    if (outer) return border_colours{soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    return border_colours{soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int colour) {
    const RECT r{left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(colour));
}

// One border on the sides the flags name, just inside `r`, which then loses those sides. The top
// and left lines stop short of the bottom and right ones where those are drawn too.
void draw_border(HDC dc, RECT& r, UINT flags, border_colours c) {
    if (r.left >= r.right || r.top >= r.bottom) return;
    const LONG right_end = r.right - ((flags & BF_RIGHT) ? 1 : 0);
    const LONG bottom_end = r.bottom - ((flags & BF_BOTTOM) ? 1 : 0);
    if (flags & BF_TOP) fill(dc, r.left, r.top, right_end, r.top + 1, c.top_left);
    if (flags & BF_LEFT) fill(dc, r.left, r.top, r.left + 1, bottom_end, c.top_left);
    if (flags & BF_BOTTOM) fill(dc, r.left, r.bottom - 1, r.right, r.bottom, c.bottom_right);
    if (flags & BF_RIGHT) fill(dc, r.right - 1, r.top, r.right, r.bottom, c.bottom_right);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
}

} // namespace

extern "C" BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    const vuro::layer_lock::guard in_call;
    if (!rect) return FALSE;
    // A border both raised and sunken is refused; diagonal edges are not drawn here.
    if ((edge & BDR_OUTER) == BDR_OUTER || (edge & BDR_INNER) == BDR_INNER) return FALSE;
    if (flags & BF_DIAGONAL) return FALSE;
    RECT inside = *rect;
    // Present borders are drawn from the outside in: an inner border alone takes the outer place.
    for (const bool outer : {true, false})
        if (const auto colours = colours_of(edge, flags, outer))
            draw_border(dc, inside, flags, *colours);
    if ((flags & BF_MIDDLE) && inside.left < inside.right && inside.top < inside.bottom)
        FillRect(dc, &inside, GetSysColorBrush((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST) *rect = inside;
    return TRUE;
}
