// Pens: CreatePen, CreatePenIndirect and ExtCreatePen, and what GetObjectA reports of them.
#include "gdi/entry.h"
#include "gdi/handle_table.h"
#include "gdi/objects.h"
#include "gdi/pen_info.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace vuro::gdi {

namespace {

// CreatePen never fails: an unknown style draws and reads back as PS_SOLID, a negative width as
// its magnitude (INT_MIN, which has none, as INT_MAX), and a null pen as width 1, black. A dashed
// or dotted style wider than one unit makes a PS_SOLID pen of that width, as documented (Wine
// keeps the style it was asked for).
HPEN simple_pen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    const int magnitude = width == INT_MIN ? INT_MAX : std::abs(width);
    if (style >= PS_DASH && style <= PS_DASHDOTDOT && magnitude > 1) style = PS_SOLID;
    const pen_object pen = style == PS_NULL ? pen_object::made(PS_NULL, 1, 0)
                                            : pen_object::made(style, magnitude, colour);
    return static_cast<HPEN>(add_object(pen));
}

constexpr DWORD max_user_entries = 16;

bool valid_extended(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD count,
                    const DWORD* entries) {
    const DWORD type = style & PS_TYPE_MASK;
    const DWORD base = style & PS_STYLE_MASK;
    if (type != PS_COSMETIC && type != PS_GEOMETRIC) return false;
    if (base > PS_ALTERNATE) return false;
    if (type == PS_COSMETIC) {
        if (width != 1 || brush.lbStyle != BS_SOLID) return false;
    } else if (base == PS_ALTERNATE) {
        return false;
    }
    if (base == PS_USERSTYLE) return count <= max_user_entries && entries;
    return count == 0;
}

HPEN extended_pen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD count,
                  const DWORD* entries) {
    if (!brush || !valid_extended(style, width, *brush, count, entries)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A user style without entries is refused, with no error code of its own.
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE && count == 0) return nullptr;
    pen_object pen = pen_object::made(
        static_cast<int>(style), static_cast<int>(std::min<DWORD>(width, INT_MAX)), brush->lbColor);
    pen.extended = true;
    pen.brush_style = brush->lbStyle;
    pen.hatch = brush->lbHatch;
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE) pen.user_style.assign(entries, entries + count);
    return static_cast<HPEN>(add_object(std::move(pen)));
}

} // namespace

int pen_info(const pen_object& pen, int size, void* buffer) {
    if (!pen.extended) {
        const LOGPEN lp{static_cast<UINT>(pen.style), {pen.width, 0}, pen.colour};
        if (!buffer) return static_cast<int>(sizeof lp);
        const std::size_t copied = std::min(sizeof lp, static_cast<std::size_t>(std::max(size, 0)));
        std::memcpy(buffer, &lp, copied);
        return static_cast<int>(copied);
    }
    // An EXTLOGPEN up to its style entries, then as many entries as the pen has.
    const std::size_t head = offsetof(EXTLOGPEN, elpStyleEntry);
    const std::size_t needed = head + pen.user_style.size() * sizeof(DWORD);
    if (!buffer) return static_cast<int>(needed);
    if (size < 0 || static_cast<std::size_t>(size) < needed) return 0;
    EXTLOGPEN elp{};
    elp.elpPenStyle = static_cast<DWORD>(pen.style);
    elp.elpWidth = static_cast<DWORD>(pen.width);
    elp.elpBrushStyle = pen.brush_style;
    elp.elpColor = pen.colour;
    elp.elpHatch = pen.hatch;
    elp.elpNumEntries = static_cast<DWORD>(pen.user_style.size());
    auto* out = static_cast<unsigned char*>(buffer);
    std::memcpy(out, &elp, head);
    if (!pen.user_style.empty())
        std::memcpy(out + head, pen.user_style.data(), pen.user_style.size() * sizeof(DWORD));
    return static_cast<int>(needed);
}

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" HPEN WINAPI CreatePen(int style, int width, COLORREF colour) {
    return gdi_call(
        "CreatePen", [&] { return simple_pen(style, width, colour); }, style, width, colour);
}

extern "C" HPEN WINAPI CreatePenIndirect(const LOGPEN* pen) {
    return gdi_call(
        "CreatePenIndirect",
        [&]() -> HPEN {
            if (!pen) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
            return simple_pen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
        },
        pen);
}

extern "C" HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD count,
                                    const DWORD* entries) {
    return gdi_call(
        "ExtCreatePen", [&] { return extended_pen(style, width, brush, count, entries); }, style,
        width, brush, count, entries);
}
