#include "vuro.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Truncation toward zero; sizes beyond int (absurd scales) are held at its limits.
int truncate_to_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

struct font_size {
    double width;
    double height;
};

// The base cell is the distance between the device points (1, 1) and (8, 16) in logical units:
// 7 x 15 in MM_TEXT.
font_size base_cell(HDC dc) {
    POINT corners[2] = {{1, 1}, {8, 16}};
    DPtoLP(dc, corners, 2);
    return {static_cast<double>(std::llabs(int64_t{corners[0].x} - corners[1].x)),
            static_cast<double>(std::llabs(int64_t{corners[0].y} - corners[1].y))};
}

font_size scaled_size(HDC dc, double x_scale, double y_scale) {
    font_size base = base_cell(dc);
    if (x_scale > 0 && y_scale > 0) return {base.width * x_scale, base.height * y_scale};
    // Either scale unusable: the base width and half the base height, in whole units.
    return {base.width, std::floor(base.height / 2)};
}

// Outside MM_TEXT the size follows the ratio of the picture to the window extent.
font_size corrected_for_mapping(HDC dc, font_size size) {
    if (GetMapMode(dc) == MM_TEXT) return size;
    SIZE extent = {1, 1};
    GetWindowExtEx(dc, &extent);
    const LibraryState& s = library_state;
    return {static_cast<double>(s.canvas_width) / extent.cx * size.width,
            static_cast<double>(s.canvas_height) / extent.cy * size.height};
}

HFONT create_text_font(int height, int width) {
    return CreateFontA(height, width, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                       CLIP_TT_ALWAYS, PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN, "MSMINCHO");
}

} // namespace

void draw_text(int x, int y, const char* string, ColorIndex color, double x_scale, double y_scale) {
    if (!string) return;
    HDC dc = library_state.draw_dc;
    int length = static_cast<int>(std::strlen(string));
    font_size size = corrected_for_mapping(dc, scaled_size(dc, x_scale, y_scale));
    HFONT font = create_text_font(truncate_to_int(size.height), truncate_to_int(size.width));

    HGDIOBJ previous_font = SelectObject(dc, font);
    int previous_mode = GetBkMode(dc);
    if (previous_mode != TRANSPARENT) SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, palette_color(color));
    TextOutA(dc, x, y, string, length);
    SelectObject(dc, previous_font);
    DeleteObject(font);
    if (previous_mode != TRANSPARENT) SetBkMode(dc, previous_mode);
}
