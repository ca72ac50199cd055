/*
 * Makes the shared pens, brushes and fonts once, at the first lookup, and answers every later
 * lookup from the same table. stock_object checks the index and reads the array that stock keeps
 * and make_stock fills; GetStockObject and the fallbacks of RestoreDC both go through it. The
 * lasting brushes and the bitmap for memory DCs are added apart from the table, with the same
 * stock flag.
 */
#include "gdi/entry.h"
#include "gdi/stock_objects.h"
#include "gdi/entry.h"
#include "gdi/handle_table.h"

#include <array>
#include <cstring>
#include <utility>

namespace vuro::gdi {

namespace {

// DC_PEN is the highest index make_stock fills; an object with a higher one needs a larger count,
// or it would be written past the array's end.
constexpr int stock_count = DC_PEN + 1;

logical_font stock_font(int height, int width, int weight, std::uint8_t charset,
                        std::uint8_t pitch_and_family, const char* face) {
    logical_font f;
    f.height = height;
    f.width = width;
    f.weight = weight;
    f.charset = charset;
    f.pitch_and_family = pitch_and_family;
    // strncpy zero-fills after a short name and cuts a long one, leaving the last byte of
    // face_name untouched.
    std::strncpy(f.face_name.data(), face, f.face_name.size() - 1);
    return f;
}

// Indexed by the GetStockObject index; DEFAULT_PALETTE is not provided.
std::array<HGDIOBJ, stock_count> make_stock() {
    // Starts as all nulls, so an index given no object below answers null.
    std::array<HGDIOBJ, stock_count> all{};
    const auto brush = [](UINT style, COLORREF c) {
        return add_object(brush_object::made(style, c), true);
    };
    const auto pen = [](int style, int width, COLORREF c) {
        return add_object(pen_object::made(style, width, c), true);
    };
    const auto font = [](const logical_font& f) { return add_object(f, true); };
    all[WHITE_BRUSH] = brush(BS_SOLID, 0xFFFFFF);
    all[LTGRAY_BRUSH] = brush(BS_SOLID, 0xC0C0C0);
    all[GRAY_BRUSH] = brush(BS_SOLID, 0x808080);
    all[DKGRAY_BRUSH] = brush(BS_SOLID, 0x404040);
    all[BLACK_BRUSH] = brush(BS_SOLID, 0x000000);
    all[NULL_BRUSH] = brush(BS_NULL, 0);
    all[WHITE_PEN] = pen(PS_SOLID, 0, 0xFFFFFF);
    all[BLACK_PEN] = pen(PS_SOLID, 0, 0x000000);
    all[NULL_PEN] = pen(PS_NULL, 1, 0);
    // Drawn in the colours the DC keeps for them (SetDCPenColor, SetDCBrushColor).
    brush_object dc_brush = brush_object::made(BS_SOLID, 0xFFFFFF);
    dc_brush.dc_colour = true;
    all[DC_BRUSH] = add_object(std::move(dc_brush), true);
    pen_object dc_pen = pen_object::made(PS_SOLID, 0, 0);
    dc_pen.dc_colour = true;
    all[DC_PEN] = add_object(dc_pen, true);
    const std::uint8_t fixed_modern = FIXED_PITCH | FF_MODERN;
    const std::uint8_t variable_swiss = VARIABLE_PITCH | FF_SWISS;
    all[OEM_FIXED_FONT] = font(stock_font(12, 0, FW_NORMAL, OEM_CHARSET, fixed_modern, ""));
    all[ANSI_FIXED_FONT] =
        font(stock_font(12, 0, FW_NORMAL, ANSI_CHARSET, fixed_modern, "Courier"));
    all[ANSI_VAR_FONT] =
        font(stock_font(12, 0, FW_NORMAL, ANSI_CHARSET, variable_swiss, "MS Sans Serif"));
    all[SYSTEM_FONT] = font(stock_font(16, 7, FW_BOLD, ANSI_CHARSET, variable_swiss, "System"));
    all[DEVICE_DEFAULT_FONT] =
        font(stock_font(16, 0, FW_BOLD, ANSI_CHARSET, variable_swiss, "System"));
    all[SYSTEM_FIXED_FONT] =
        font(stock_font(16, 0, FW_NORMAL, ANSI_CHARSET, fixed_modern, "Courier"));
    // A negative height asks for a character height of 11, where the positive ones above are cell
    // heights.
    all[DEFAULT_GUI_FONT] =
        font(stock_font(-11, 0, FW_NORMAL, ANSI_CHARSET, variable_swiss, "MS Shell Dlg"));
    return all;
}

const std::array<HGDIOBJ, stock_count>& stock() {
    // The array is never freed, so handles can still be looked up while other statics are
    // destroyed at exit. Initialising the static runs make_stock once, even when threads arrive
    // together.
    static const auto& all = *new std::array<HGDIOBJ, stock_count>(make_stock());
    return all;
}

} // namespace

HGDIOBJ stock_object(int index) {
    if (index < 0 || index >= stock_count) return nullptr;
    return stock()[static_cast<std::size_t>(index)];
}

HBRUSH lasting_solid_brush(COLORREF colour) {
    return static_cast<HBRUSH>(add_object(brush_object::made(BS_SOLID, colour), true));
}

// Many DCs can hold it at once: restore_bitmap does not set selected_in for a stock bitmap.
HBITMAP default_bitmap() {
    static const HBITMAP bitmap = static_cast<HBITMAP>(
        add_object(bitmap_object{raster::surface(1, 1, 0x000000), true, nullptr}, true));
    return bitmap;
}

} // namespace vuro::gdi

using vuro::gdi::gdi_call;

extern "C" HGDIOBJ WINAPI GetStockObject(int index) {
    return gdi_call(
        "GetStockObject", [&]() -> HGDIOBJ { return vuro::gdi::stock_object(index); }, index);
}
