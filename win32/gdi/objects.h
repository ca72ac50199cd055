// The GDI objects behind the handles: pens, brushes, logical fonts, bitmaps and regions, and the
// accessors that other parts of the layer use to read them. Handles are resolved through the
// handle table; nothing here is reached through a pointer taken from a handle's value.
#pragma once

#include "raster/region.h"
#include "raster/surface.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vuro::gdi {

// A pen as made by CreatePen, CreatePenIndirect or ExtCreatePen. `style` is the style word as
// GetObjectA reports it; what it draws is worked out from the other fields.
struct pen_object {
    int style = PS_SOLID; // the style word: PS_* style, and for extended pens type, cap and join
    int width = 0;        // in logical units for wide pens, else drawn one device pixel wide
    COLORREF colour = 0;
    bool dc_colour = false;      // the stock DC_PEN: drawn in the DC's pen colour
    bool extended = false;       // made by ExtCreatePen: GetObjectA gives an EXTLOGPEN
    UINT brush_style = BS_SOLID; // of an extended pen, as given
    ULONG_PTR hatch = 0;
    std::vector<DWORD> user_style; // PS_USERSTYLE entries of an extended pen

    [[nodiscard]] int base_style() const { return style & PS_STYLE_MASK; }
    // Drawn as a band as wide as the pen: a geometric extended pen, or CreatePen wider than 1.
    [[nodiscard]] bool geometric() const {
        return extended ? (style & PS_TYPE_MASK) == PS_GEOMETRIC : width > 1;
    }

    static pen_object made(int style, int width, COLORREF colour) {
        pen_object p;
        p.style = style;
        p.width = width;
        p.colour = colour;
        return p;
    }
};

// A pattern brush's pixels, copied from its bitmap when the brush is made.
struct brush_pattern {
    raster::surface pixels;
    // One bit per pixel: black (0) pixels are drawn in the DC's text colour, white (1) ones in
    // its background colour.
    bool monochrome = false;
};

struct brush_object {
    UINT style = BS_SOLID; // BS_SOLID, BS_NULL, BS_HATCHED or BS_PATTERN
    COLORREF colour = 0;
    int hatch = 0;          // HS_ style of a hatched brush
    bool dc_colour = false; // the stock DC_BRUSH: drawn in the DC's brush colour
    std::shared_ptr<const brush_pattern> pattern; // BS_PATTERN only
    HBITMAP pattern_bitmap = nullptr;             // as given, for GetObjectA

    static brush_object made(UINT style, COLORREF colour, int hatch = 0) {
        brush_object b;
        b.style = style;
        b.colour = colour;
        b.hatch = hatch;
        return b;
    }
};

// The fourteen CreateFontA arguments exactly as the program gave them (the LOGFONTA fields).
struct logical_font {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t charset = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    // Up to 31 characters and a terminating zero; longer names are cut.
    std::array<char, LF_FACESIZE> face_name{};
};

struct dib_section; // gdi/dib_section.h

// A device-dependent bitmap. Monochrome bitmaps keep one bit per pixel in meaning but store it
// as a black (0x000000) or white (0xFFFFFF) 32-bit pixel. A DIB section's pixels are the memory
// the program writes: at 32 bits a pixel the bitmap draws there directly; at other depths
// `pixels` holds them converted, brought up to date at every drawing call.
struct bitmap_object {
    raster::surface pixels;
    bool monochrome = false;
    HDC selected_in = nullptr; // the memory DC that holds it; stock bitmaps are never marked
    std::shared_ptr<dib_section> section{};
};

struct region_object {
    raster::region shape;
};

// The logical font of a font handle (stock or CreateFontA); null for anything else.
const logical_font* font_of(HFONT font);

// The LOGFONTA that GetObjectA gives for a logical font.
LOGFONTA logfont_of(const logical_font& font);

// The pixels of a bitmap handle; null for anything else. For tests and tools that look at what
// was drawn.
const raster::surface* bitmap_pixels(HBITMAP bitmap);

// COLORREF to a pixel of a colour or a monochrome surface: a palette index (0x01 in the top
// byte) takes the default palette's colour; a monochrome surface gets the nearer of black and
// white.
raster::pixel colour_to_pixel(COLORREF colour, bool monochrome);
COLORREF pixel_to_colour(raster::pixel value);

} // namespace vuro::gdi
