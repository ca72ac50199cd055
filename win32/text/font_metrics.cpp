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

// Pixel figures beyond this are no font's: a face's measurements that lie (a damaged font or a
// cache file made to lie) give figures held here, where sums of a few of them stay far from the
// limits of an int.
constexpr double max_pixels = 1 << 24;
// The em drawn at, at most: four times the largest cell keeps what FreeType is asked for (the em
// in 1/64 pixel, times a stretch of up to 100) inside its 32-bit sizes.
constexpr double max_em_pixels = 4.0 * max_font_height;

int round_to_int(double v) {
    if (!(v == v)) return 0; // NaN
    return static_cast<int>(std::lround(std::clamp(v, -max_pixels, max_pixels)));
}

int units_per_em_of(const design_metrics& face) {
    return std::max(face.units_per_em, 1);
}

long long design_cell(const design_metrics& face) {
    long long cell = (long long)face.win_ascent + face.win_descent;
    if (cell <= 0) cell = (long long)face.ascender - face.descender;
    return cell > 0 ? cell : units_per_em_of(face);
}

int clamped_height(int height) {
    if (height == 0) return default_cell_height;
    return std::clamp(height, -max_font_height, max_font_height);
}

double em_pixels_for(const design_metrics& face, int height) {
    double em =
        height > 0 ? double(units_per_em_of(face)) * height / double(design_cell(face)) : -height;
    return std::clamp(em, 1.0, max_em_pixels);
}

double stretch_for(int width, int natural_width) {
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
    double scale = em / units_per_em_of(face);
    text_metrics m;
    m.ascent = round_to_int(face.win_ascent * scale);
    m.descent = height > 0 ? height - m.ascent : round_to_int(face.win_descent * scale);
    m.height = m.ascent + m.descent;
    m.internal_leading = m.height - round_to_int(em);
    long long hhea_cell = (long long)face.ascender - face.descender;
    long long gap = std::max(0LL, face.line_gap - (design_cell(face) - hhea_cell));
    m.external_leading = round_to_int(double(gap) * scale);
    return m;
}

} // namespace

int font_geometry::advance(int design_advance, int units_per_em) const {
    double pixels = design_advance * em_pixels / std::max(units_per_em, 1) * x_stretch;
    return round_to_int(pixels) + (embolden ? 1 : 0);
}

measured_font measure_font(const design_metrics& face, const font_request& request,
                           std::uint8_t charset) {
    int height = clamped_height(request.height);
    double em = em_pixels_for(face, height);
    double scale = em / units_per_em_of(face);
    int natural_width = round_to_int(face.average_width * scale);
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
