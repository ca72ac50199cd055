/*
 * Turns a face's design measurements and a requested height and width into pixel metrics and the
 * scale the font is drawn at. measure_font settles the height first, derives the em size from it
 * and scales the vertical measurements and the widths by that em. Its geometry later serves
 * advance, which applies the same em and stretch to single glyphs.
 */
#include "text/font_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vuro::text {

namespace {

constexpr int default_cell_height = 16;
constexpr double max_width_ratio = 100; // wider requests are ignored, as GDI does
constexpr int bold_threshold = 550;     // weights above it are bold
constexpr int bold_face_weight = 600;   // faces from this weight on are bold already
constexpr int simulated_bold_weight = 700;

// TEXTMETRIC pitch bits: "fixed pitch" set means variable pitch.
constexpr std::uint8_t tmpf_variable_pitch = 0x01;
constexpr std::uint8_t tmpf_vector = 0x02;
constexpr std::uint8_t tmpf_truetype = 0x04;

int round_to_int(double v) {
    return static_cast<int>(std::lround(v));
}

int design_cell(const design_metrics& face) {
    int cell = face.win_ascent + face.win_descent;
    if (cell <= 0) cell = face.ascender - face.descender;
    return cell > 0 ? cell : face.units_per_em;
}

int clamped_height(int height) {
    if (height == 0) return default_cell_height;
    return std::clamp(height, -max_font_height, max_font_height);
}

// With 2048 units per em and a design cell of 2560, height 20 gives 2048 * 20 / 2560 = 16 pixels
// per em, the same as height -16.
double em_pixels_for(const design_metrics& face, int height) {
    double em = height > 0 ? double(face.units_per_em) * height / design_cell(face) : -height;
    return std::max(em, 1.0);
}

double stretch_for(int width, int natural_width) {
    // Converted before abs, because the lowest int has no positive counterpart. Width 12 or -12
    // over a natural width of 8 gives a stretch of 1.5.
    double wanted = std::abs(double(width));
    if (width == 0 || natural_width <= 0 || wanted > max_width_ratio * natural_width) return 1;
    return wanted / natural_width;
}

std::uint8_t pitch_and_family(const design_metrics& face) {
    std::uint8_t bits = face.truetype ? tmpf_vector | tmpf_truetype : tmpf_vector;
    if (!face.fixed_pitch) bits |= tmpf_variable_pitch;
    return bits | face.family;
}

text_metrics vertical_metrics(const design_metrics& face, int height, double em) {
    double scale = em / face.units_per_em;
    text_metrics m;
    m.ascent = round_to_int(face.win_ascent * scale);
    // Rounding both parts could miss the requested cell: 15.5 and 4.5 pixels would become 16 and
    // 5, 21 in all for a height of 20. The descent therefore takes what the ascent leaves, here 4.
    m.descent = height > 0 ? height - m.ascent : round_to_int(face.win_descent * scale);
    m.height = m.ascent + m.descent;
    m.internal_leading = m.height - round_to_int(em);
    int hhea_cell = face.ascender - face.descender;
    // What the design cell adds to the hhea cell already uses up line gap: a gap of 200 with cells
    // of 2560 and 2460 leaves 100.
    int gap = std::max(0, face.line_gap - (design_cell(face) - hhea_cell));
    m.external_leading = round_to_int(gap * scale);
    return m;
}

} // namespace

int font_geometry::advance(int design_advance, int units_per_em) const {
    double pixels = design_advance * em_pixels / units_per_em * x_stretch;
    // The extra pixel of a simulated bold is added after rounding and is not stretched.
    return round_to_int(pixels) + (embolden ? 1 : 0);
}

measured_font measure_font(const design_metrics& face, const font_request& request,
                           std::uint8_t charset) {
    int height = clamped_height(request.height);
    double em = em_pixels_for(face, height);
    double scale = em / face.units_per_em;
    int natural_width = round_to_int(face.average_width * scale);
    // Tests the raw request, since the clamped height is no longer 0 here.
    int width = request.height == 0 ? 0 : request.width;

    measured_font out;
    font_geometry& g = out.geometry;
    g.em_pixels = em;
    g.x_stretch = stretch_for(width, natural_width);
    g.embolden = request.weight > bold_threshold && face.weight < bold_face_weight;
    g.oblique = request.italic && !face.italic;

    text_metrics& m = out.metrics;
    m = vertical_metrics(face, height, em);
    m.average_width = round_to_int(natural_width * g.x_stretch);
    m.max_width = round_to_int(face.max_advance * scale * g.x_stretch);
    m.weight = g.embolden ? simulated_bold_weight : face.weight;
    m.first_char = face.first_char;
    m.last_char = face.last_char;
    m.default_char = face.default_char;
    m.break_char = face.break_char;
    m.italic = request.italic || face.italic;
    m.pitch_and_family = pitch_and_family(face);
    m.charset = charset;
    return out;
}

} // namespace vuro::text
