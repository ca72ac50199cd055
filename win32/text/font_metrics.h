// From a face's design measurements and a request to the size a font is drawn at and the
// metrics GDI reports for it (TEXTMETRIC).
#pragma once

#include "text/font_request.h"

#include <cstdint>

namespace vuro::text {

// A face's measurements in font units, read once from its tables.
struct design_metrics {
    int units_per_em = 2048;
    int win_ascent = 0;    // OS/2 usWinAscent: what GDI takes as the ascent
    int win_descent = 0;   // OS/2 usWinDescent
    int ascender = 0;      // hhea
    int descender = 0;     // hhea, negative below the baseline
    int line_gap = 0;      // hhea
    int average_width = 0; // OS/2 xAvgCharWidth
    int max_advance = 0;   // hhea advanceWidthMax
    int weight = 400;
    bool italic = false;
    bool fixed_pitch = false;
    bool truetype = false;          // quadratic (glyf) outlines rather than CFF
    std::uint8_t family = 0;        // FF_* as the face classifies itself
    std::uint8_t first_char = 0x20; // the first, last, default and break characters, as bytes
    std::uint8_t last_char = 0xFF;
    std::uint8_t default_char = 0;
    std::uint8_t break_char = 0x20;
    // Across the head table's box of all glyphs, the widest a glyph draws; taken from the face's
    // bounds, not kept with the measurements above.
    int box_width = 0;
};

// The TEXTMETRICA fields, in device pixels.
struct text_metrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int average_width = 0;
    int max_width = 0;
    int weight = 0;
    int overhang = 0;
    int digitized_aspect_x = 96;
    int digitized_aspect_y = 96;
    std::uint8_t first_char = 0;
    std::uint8_t last_char = 0;
    std::uint8_t default_char = 0;
    std::uint8_t break_char = 0;
    std::uint8_t italic = 0;
    std::uint8_t pitch_and_family = 0; // TMPF_* bits and FF_* family
    std::uint8_t charset = 0;
};

// How a face is drawn for one request.
struct font_geometry {
    int em_pixels = 0;       // pixels per em, a whole number as the TrueType rasteriser sizes
    double x_stretch = 1;    // horizontal factor on top of the em size, for the outlines
    bool embolden = false;   // the request is bold and the face is not
    bool oblique = false;    // the request is italic and the face is not
    int natural_width = 0;   // the average character width before any stretch
    int stretched_width = 0; // the average width asked for, 0 when not stretched
    // Fixed-pitch faces with double-width glyphs (Japanese ones): a glyph whose design advance
    // is beyond the narrow one advances by exactly two narrow cells.
    int narrow_design_advance = 0;
    int wide_advance = 0; // 0: the face has no such rule

    // A glyph's advance in whole pixels, from its design advance: scaled to 1/64 pixel and then
    // rounded to whole pixels at the em size; a stretch then scales the whole pixels and rounds
    // up; simulated bold adds a pixel.
    int advance(int design_advance, int units_per_em) const;
};

struct measured_font {
    font_geometry geometry;
    text_metrics metrics;
};

// Cell heights beyond this are drawn at this height.
inline constexpr int max_font_height = 16384;

// Sizes `face` for `request` by GDI's rules: the em is a whole number of pixels; a positive
// height is the cell (win ascent + win descent) and gives the em nearest to it, a negative one
// the em itself, 0 means a cell of 16 and ignores the width; a width stretches the x axis so
// that the average character width becomes |width|. The ascent and descent are rounded apart,
// so the cell may be a pixel off the height asked for.
// `charset` is the one the realised font reports.
measured_font measure_font(const design_metrics& face, const font_request& request,
                           std::uint8_t charset);

} // namespace vuro::text
