// DrawTextA: text laid out in a rectangle (user/text/text_lines.h), measured and drawn through the
// DC's GDI calls in its logical units.
#include "user/text/text_lines.h"
#include "kernel/layer_lock.h"
#include "kernel/trace.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace vuro::user {

namespace {

// Places are worked out in 64 bits, so that no rectangle or font can overflow them, and held
// in the int range where a call takes them.
using coord = long long;

int held(coord v) {
    return static_cast<int>(std::clamp<coord>(v, INT_MIN, INT_MAX));
}

constexpr int default_tab_characters = 8;

struct format_flags {
    UINT flags;
    int tab_characters = default_tab_characters;
};

// With DT_TABSTOP, bits 8 to 15 are the tab stop in average character widths, not flags.
format_flags read_format(UINT format) {
    if (!(format & DT_TABSTOP)) return {format};
    return {format & ~UINT{0xFF00}, int((format >> 8) & 0xFF)};
}

// The code page the text calls read the DC's text in: that of the charset its font asked for (a
// font of the default charset reports ANSI, but its text is read in the system's code page).
text::code_page page_of_font(HDC dc) {
    LOGFONTA font{};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    return text::code_page_of_charset(font.lfCharSet);
}

layout_rules rules_of(const format_flags& f, const RECT& rect, const TEXTMETRICA& metrics,
                      text::code_page page) {
    layout_rules r;
    r.single_line = f.flags & DT_SINGLELINE;
    r.word_break = f.flags & DT_WORDBREAK;
    r.split_words = f.flags & DT_EDITCONTROL;
    r.prefixes = !(f.flags & DT_NOPREFIX);
    r.expand_tabs = f.flags & DT_EXPANDTABS;
    r.tab_width = held(coord{f.tab_characters} * metrics.tmAveCharWidth);
    r.end_ellipsis = f.flags & DT_END_ELLIPSIS;
    r.word_ellipsis = f.flags & DT_WORD_ELLIPSIS;
    r.path_ellipsis = f.flags & DT_PATH_ELLIPSIS;
    r.width = held(coord{rect.right} - rect.left);
    r.page = page;
    return r;
}

partial_extents measure_of(HDC dc) {
    return [dc](const char* bytes, int count) {
        std::vector<int> ends(std::size_t(count > 0 ? count : 0));
        SIZE size{};
        if (count > 0) GetTextExtentExPointA(dc, bytes, count, 0, nullptr, ends.data(), &size);
        return ends;
    };
}

coord line_left(UINT flags, const RECT& rect, int width) {
    if (flags & DT_CENTER) return rect.left + (coord{rect.right} - rect.left - width) / 2;
    if (flags & DT_RIGHT) return coord{rect.right} - width;
    return rect.left;
}

// The top of the first line: single lines may be centred or put at the bottom.
coord first_top(UINT flags, const RECT& rect, coord line_height) {
    if (!(flags & DT_SINGLELINE)) return rect.top;
    if (flags & DT_VCENTER) return rect.top + (coord{rect.bottom} - rect.top - line_height + 1) / 2;
    if (flags & DT_BOTTOM) return coord{rect.bottom} - line_height;
    return rect.top;
}

// The one-pixel line under a prefixed character, a row below the baseline, in the text colour.
void draw_underline(HDC dc, coord x, coord y, const text_line& line, const TEXTMETRICA& metrics,
                    const RECT* clip) {
    if (line.underline_right <= line.underline_left) return;
    RECT bar{held(x + line.underline_left), held(y + metrics.tmAscent + 1),
             held(x + line.underline_right - 1), held(y + metrics.tmAscent + 2)};
    if (clip) {
        bar.left = std::max(bar.left, clip->left);
        bar.top = std::max(bar.top, clip->top);
        bar.right = std::min(bar.right, clip->right);
        bar.bottom = std::min(bar.bottom, clip->bottom);
    }
    if (bar.right <= bar.left || bar.bottom <= bar.top) return;
    HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
}

void draw_line(HDC dc, coord x, coord y, const text_line& line, const format_flags& f,
               const TEXTMETRICA& metrics, const RECT& rect) {
    const bool clipped = !(f.flags & DT_NOCLIP);
    if (!(f.flags & DT_PREFIXONLY)) {
        for (const line_piece& piece : line.pieces) {
            ExtTextOutA(dc, held(x + piece.x), held(y), clipped ? ETO_CLIPPED : 0, &rect,
                        piece.bytes.data(), UINT(piece.bytes.size()), nullptr);
        }
    }
    if (!(f.flags & DT_HIDEPREFIX))
        draw_underline(dc, x, y, line, metrics, clipped ? &rect : nullptr);
}

// DT_MODIFYSTRING: the text of the first shortened line written back over the string, which
// has room for the count and four more bytes.
void write_back(LPCSTR string, int count, const std::vector<text_line>& lines) {
    for (const text_line& line : lines) {
        if (!line.shortened || line.pieces.empty()) continue;
        const std::string& shown = line.pieces.front().bytes;
        const std::size_t room = std::size_t(count) + 3;
        const std::size_t length = std::min(shown.size(), room);
        char* out = const_cast<char*>(string);
        std::memcpy(out, shown.data(), length);
        out[length] = '\0';
        return;
    }
}

int draw_text(HDC dc, LPCSTR string, int count, LPRECT rect, UINT format) {
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(dc, &metrics)) return 0;
    if (!string || !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A count of 0 draws nothing; an empty NUL-terminated text is one empty line.
    if (count == 0) return 0;
    if (count < 0) count = int(std::strlen(string));
    const format_flags f = read_format(format);
    const bool measure_only = f.flags & DT_CALCRECT;
    coord line_height = metrics.tmHeight;
    if (f.flags & DT_EXTERNALLEADING) line_height += metrics.tmExternalLeading;

    const std::vector<text_line> lines =
        lay_out_lines(string, count, rules_of(f, *rect, metrics, page_of_font(dc)), measure_of(dc));
    if (f.flags & DT_MODIFYSTRING) write_back(string, count, lines);
    const UINT align = GetTextAlign(dc);
    if (!measure_only) SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const coord top = first_top(f.flags, *rect, line_height);
    coord y = top;
    int widest = 0;
    for (const text_line& line : lines) {
        widest = std::max(widest, line.width);
        if (!measure_only) {
            draw_line(dc, line_left(f.flags, *rect, line.width), y, line, f, metrics, *rect);
        }
        y += line_height;
        // Lines that start below the rectangle are not drawn, unless nothing is clipped.
        if (!measure_only && !(f.flags & DT_NOCLIP) && y >= rect->bottom) break;
    }
    if (!measure_only) SetTextAlign(dc, align);
    const bool empty = count == 0;
    if (measure_only) {
        rect->right = held(coord{rect->left} + widest);
        rect->bottom = empty ? rect->top : held(y);
    }
    return held(y - rect->top);
}

} // namespace

} // namespace vuro::user

extern "C" int WINAPI DrawTextA(HDC dc, LPCSTR string, int count, LPRECT rect, UINT format) {
    const vuro::layer_lock::guard in_call;
    vuro::trace::writef(vuro::trace::channel::gdi, "DrawTextA(%p, %d, %#x)", static_cast<void*>(dc),
                        count, format);
    return vuro::user::draw_text(dc, string, count, rect, format);
}
