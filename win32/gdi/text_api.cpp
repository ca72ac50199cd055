// TextOutA, ExtTextOutA, GetTextMetricsA, GetTextCharset and GetTextExtentPoint32A: the DC's font
// realised at the DC's scale, text drawn at the device point with the DC's alignment, colours,
// background mode and character spacing, and measurements brought back to logical units.
#include "gdi/dc.h"
#include "gdi/entry.h"
#include "gdi/text_spacing.h"
#include "gdi/text_dc_font.h"
#include "text/text_draw.h"
#include "kernel/trace.h"

#include <climits>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vuro::gdi {

namespace {

// The font a text call draws with, as its trace line shows it: the face asked for, the face and
// file that serve it, the em size, the horizontal stretch and the cell height.
std::string font_note(const text::font* f) {
    if (!f) return "without a font";
    const text::font_trace t = f->trace();
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, ", face %d) em %d stretch %.3f cell %d", t.face_index,
                  t.em_pixels, t.x_stretch, t.cell_height);
    return "font \"" + t.requested_face + "\" -> " + t.face_name + " (" + t.file + numbers;
}

constexpr double pi = 3.14159265358979323846;

// Tenths of a degree in radians: the product with pi first, then the division, so that a
// whole number of degrees gives the same double as the usual formula.
double radians(int tenths) {
    return (tenths % 3600) * pi / 1800;
}

// The run's direction and the glyphs' turn: in the compatible graphics mode the escapement is
// both, in the advanced one each is its own.
void turn_of(text::text_style& s, const logical_font& font, int graphics_mode) {
    s.escapement = radians(font.escapement);
    const int orientation = graphics_mode == GM_ADVANCED ? font.orientation : font.escapement;
    s.orientation = radians(orientation);
}

text::text_style style_of(const text_attributes& a, const dc_pixels& pixels,
                          const logical_font& font) {
    text::text_style s;
    turn_of(s, font, a.graphics_mode);
    s.align = a.text_align & ~UINT{TA_UPDATECP};
    s.opaque = a.bk_mode == OPAQUE;
    s.text_colour = pixels.pixel_of(a.text_colour);
    s.background_colour = pixels.pixel_of(a.bk_colour);
    return s;
}

// After text drawn at the current position: left-aligned text moves it to the end of the run,
// right-aligned text to its start, centred text leaves it where it was. A turned run moves it
// along the escapement, each part of the way cut to whole pixels toward zero.
void move_current_position(dc_object& dc, POINT at, int device_x, int device_y, int width,
                           double escapement) {
    const UINT horizontal = dc.attributes.text_align & TA_CENTER;
    if (horizontal == TA_CENTER) return;
    const double length = horizontal == TA_RIGHT ? -double(width) : double(width);
    const std::int64_t dx = escapement == 0
                                ? std::int64_t(length)
                                : std::int64_t(std::trunc(length * std::cos(escapement)));
    const std::int64_t dy =
        escapement == 0 ? 0 : std::int64_t(std::trunc(-length * std::sin(escapement)));
    const auto x = x_to_logical(dc.attributes.map, std::int64_t{device_x} + dx);
    const auto y = dy == 0 ? std::optional<int>(at.y)
                           : y_to_logical(dc.attributes.map, std::int64_t{device_y} + dy);
    if (x && y) dc.attributes.position = {*x, *y};
}

bool valid_text(LPCSTR string, int count) {
    return accepted(count >= 0 && (string || count == 0));
}

// What ExtTextOutA is asked to do besides drawing the text.
struct text_out_request {
    UINT options = 0;           // ETO_OPAQUE, ETO_CLIPPED
    const RECT* rect = nullptr; // logical units
    const INT* advances = nullptr;
};

// The request's rectangle in device pixels, corners in any order; none without one.
std::optional<raster::box> device_rect(const mapping& m, const RECT* rect) {
    if (!rect) return std::nullopt;
    const auto left = x_to_device(m, rect->left);
    const auto top = y_to_device(m, rect->top);
    const auto right = x_to_device(m, rect->right);
    const auto bottom = y_to_device(m, rect->bottom);
    if (!left || !top || !right || !bottom) return std::nullopt;
    return raster::box{std::min(*left, *right), std::min(*top, *bottom), std::max(*left, *right),
                       std::max(*top, *bottom)};
}

// Fills `area` with the background colour wherever the clip shows it.
void fill_opaque(const dc_pixels& pixels, raster::box area, COLORREF colour) {
    const raster::pixel fill = pixels.pixel_of(colour);
    for (const raster::box& b : pixels.clip) raster::fill_rect(pixels.surface, area, b, fill);
    pixels.changed(raster::intersect(area, pixels.bounds));
}

// The clip boxes cut by `area`.
std::vector<raster::box> clipped_to(std::span<const raster::box> clip, raster::box area) {
    std::vector<raster::box> out;
    for (const raster::box& b : clip) {
        const raster::box part = raster::intersect(b, area);
        if (!part.empty()) out.push_back(part);
    }
    return out;
}

BOOL text_out(dc_object& d, int x, int y, LPCSTR string, int count,
              const text_out_request& request) {
    const auto f = font_of_dc(d);
    if (!f) return FALSE;
    if (!valid_text(string, count)) return FALSE;
    const text_attributes attributes = text_attributes_of(d);
    const bool update_position = attributes.text_align & TA_UPDATECP;
    const POINT at = update_position ? d.attributes.position : POINT{x, y};
    const auto device_x = x_to_device(f->map, at.x);
    const auto device_y = y_to_device(f->map, at.y);
    if (!device_x || !device_y) return FALSE;
    const auto pixels = pixels_of(d);
    const auto rect = device_rect(f->map, request.rect);
    if ((request.options & ETO_OPAQUE) && rect) fill_opaque(pixels, *rect, attributes.bk_colour);
    if (!f->realised) return TRUE;

    const device_spacing spacing(d, f->map, request.advances, count);
    std::vector<raster::box> cut;
    std::span<const raster::box> clip = pixels.clip;
    if ((request.options & ETO_CLIPPED) && rect) clip = cut = clipped_to(pixels.clip, *rect);
    const text::text_style style = style_of(attributes, pixels, *f->logical);
    const text::text_drawn drawn =
        text::draw_text(pixels.surface, clip, *f->realised, *device_x, *device_y,
                        string ? string : "", count, style, spacing.get());
    pixels.changed(drawn.touched);
    if (update_position) {
        move_current_position(d, at, *device_x, *device_y, drawn.extent.width, style.escapement);
    }
    return TRUE;
}

// Widths are converted along x and heights along y, since the two axes can have different scales.
// Weight, aspect and character codes are not lengths on the page and are copied as they are.
// Underline and strike-out come from the font the program asked for, not from the realised
// metrics.
TEXTMETRICA logical_metrics(const text::text_metrics& d, const logical_font& logical,
                            const mapping& m) {
    const auto x = [&m](int v) { return LONG{x_length_to_logical(m, v)}; };
    const auto y = [&m](int v) { return LONG{y_length_to_logical(m, v)}; };
    TEXTMETRICA t{};
    t.tmHeight = y(d.height);
    t.tmAscent = y(d.ascent);
    t.tmDescent = y(d.descent);
    t.tmInternalLeading = y(d.internal_leading);
    t.tmExternalLeading = y(d.external_leading);
    t.tmAveCharWidth = x(d.average_width);
    t.tmMaxCharWidth = x(d.max_width);
    t.tmWeight = d.weight;
    t.tmOverhang = x(d.overhang);
    t.tmDigitizedAspectX = d.digitized_aspect_x;
    t.tmDigitizedAspectY = d.digitized_aspect_y;
    t.tmFirstChar = d.first_char;
    t.tmLastChar = d.last_char;
    t.tmDefaultChar = d.default_char;
    t.tmBreakChar = d.break_char;
    t.tmItalic = d.italic;
    t.tmUnderlined = logical.underline;
    t.tmStruckOut = logical.strike_out;
    t.tmPitchAndFamily = d.pitch_and_family;
    t.tmCharSet = d.charset;
    return t;
}

// A text call's last traced argument: the font of `dc` it draws with.
auto font_in(HDC dc) {
    return [dc](std::string& line) {
        const dc_object* d = resolve_dc(dc);
        const auto f = d ? font_of_dc(*d) : std::nullopt;
        line += font_note(f ? f->realised.get() : nullptr);
    };
}

} // namespace

} // namespace vuro::gdi

using namespace vuro::gdi;

extern "C" BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR string, int count) {
    return dc_call(
        "TextOutA", dc, FALSE, [&](dc_object& d) { return text_out(d, x, y, string, count, {}); },
        x, y, count, font_in(dc));
}

extern "C" BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect,
                                   LPCSTR string, UINT count, const INT* advances) {
    return dc_call(
        "ExtTextOutA", dc, FALSE,
        [&](dc_object& d) {
            // A count beyond int is taken as the negative count it would be as an int:
            // refused. No string is no text: the rectangle is still filled.
            const int length = count > INT_MAX ? -1 : string ? static_cast<int>(count) : 0;
            return text_out(d, x, y, string, length, {options, rect, advances});
        },
        x, y, options, count, font_in(dc));
}

extern "C" BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    return dc_call(
        "GetTextMetricsA", dc, FALSE,
        [&](dc_object& d) -> BOOL {
            const auto f = font_to_measure(d, [&] { return metrics != nullptr; });
            if (!f) return FALSE;
            *metrics = logical_metrics(f->realised->metrics(), *f->logical, f->map);
            return TRUE;
        },
        metrics);
}

// The charset of the font the DC draws with, as GetTextMetricsA reports it; DEFAULT_CHARSET when
// there is none.
extern "C" int WINAPI GetTextCharset(HDC dc) {
    return dc_call("GetTextCharset", dc, int{DEFAULT_CHARSET}, [&](dc_object& d) -> int {
        const auto f = font_to_measure(d, [] { return true; });
        return f ? f->realised->metrics().charset : DEFAULT_CHARSET;
    });
}

extern "C" BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR string, int count, LPSIZE size) {
    return dc_call(
        "GetTextExtentPoint32A", dc, FALSE,
        [&](dc_object& d) -> BOOL {
            const auto f = font_to_measure(d, [&] { return valid_text(string, count) && size; });
            if (!f) return FALSE;
            const device_spacing spacing(d, f->map, nullptr, 0);
            const vuro::text::text_size extent =
                vuro::text::text_extent(*f->realised, string ? string : "", count, spacing.get());
            size->cx = x_length_to_logical(f->map, extent.width);
            size->cy = count > 0 ? y_length_to_logical(f->map, extent.height) : 0;
            return TRUE;
        },
        string, count, size);
}
