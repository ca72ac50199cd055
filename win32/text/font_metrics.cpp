#include "text/font_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// Pixel figures beyond this are no font's: measurements that lie (a damaged font, or a cache file
// made to lie) give figures held here, where sums of a few of them stay far from the limits of an
// int.
constexpr double max_pixels = 1 << 24;

int round_to_int(double v) {
    if (!(v == v)) return 0; // NaN
    return static_cast<int>(std::lround(std::clamp(v, -max_pixels, max_pixels)));
}

int units_per_em_of(const design_metrics& face) {
    return std::max(face.units_per_em, 1);
}

// The sum of the Windows ascent and descent, in 64 bits: any two ints add up.
std::int64_t win_cell(const design_metrics& face) {
    return std::int64_t{face.win_ascent} + face.win_descent;
}

std::int64_t design_cell(const design_metrics& face) {
    std::int64_t cell = win_cell(face);
    if (cell <= 0) cell = std::int64_t{face.ascender} - face.descender;
    return cell > 0 ? cell : units_per_em_of(face);
}

int clamped_height(int height) {
    if (height == 0) return default_cell_height;
    return std::clamp(height, -max_font_height, max_font_height);
}

// The em in whole pixels, as the TrueType rasteriser sizes a face. A cell height gives the em
// nearest to it, one less when the cell at that em would round to more than the height; the
// ascent and descent are rounded apart afterwards, so the cell may still come out a pixel
// taller than asked.
int em_pixels_for(const design_metrics& face, int height) {
    if (height < 0) return std::min(-height, max_font_height);
    const std::int64_t upem = units_per_em_of(face);
    const std::int64_t cell = design_cell(face);
    std::int64_t em = (2 * upem * height + cell) / (2 * cell);
    if (em > 1 && (2 * em * cell + upem) / (2 * upem) > height) --em;
    return static_cast<int>(std::clamp<std::int64_t>(em, 1, max_font_height));
}

// A design length at `em` pixels to the em, rounded to whole pixels.
int scaled(std::int64_t units, int em, int units_per_em) {
    return round_to_int(double(units) * em / std::max(units_per_em, 1));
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

// The ascent, descent and leadings each rounded on their own from the design.
text_metrics vertical_metrics(const design_metrics& face, int em) {
    const int upem = units_per_em_of(face);
    const std::int64_t cell = design_cell(face);
    const std::int64_t ascent = win_cell(face) > 0 ? face.win_ascent : face.ascender;
    text_metrics m;
    m.ascent = scaled(ascent, em, upem);
    m.descent = scaled(cell - ascent, em, upem);
    m.height = m.ascent + m.descent;
    m.internal_leading = std::max(0, scaled(cell - upem, em, upem));
    const std::int64_t hhea_cell = std::int64_t{face.ascender} - face.descender;
    const std::int64_t gap = std::max<std::int64_t>(0, face.line_gap - (cell - hhea_cell));
    m.external_leading = scaled(gap, em, upem);
    return m;
}

// TrueType faces report the two code points below the space as their first and default
// characters.
void character_range(text_metrics& m, const design_metrics& face) {
    m.first_char = face.first_char;
    m.default_char = face.default_char;
    if (face.truetype && face.first_char >= 2) {
        m.first_char = static_cast<std::uint8_t>(face.first_char - 2);
        m.default_char = static_cast<std::uint8_t>(face.first_char - 1);
    }
    m.last_char = face.last_char;
    m.break_char = face.break_char;
}

} // namespace

int font_geometry::advance(int design_advance, int units_per_em) const {
    // Any design advance and em give a bounded figure: no font's advance comes near it.
    constexpr std::int64_t max_advance_pixels = std::int64_t{1} << 24;
    units_per_em = std::max(units_per_em, 1);
    std::int64_t pixels = 0;
    if (wide_advance > 0 && design_advance > narrow_design_advance) {
        pixels = wide_advance;
    } else {
        // In 1/64 pixel first, then to whole pixels, as the rasteriser scales advances.
        const std::int64_t sixty_fourths =
            (std::int64_t{design_advance} * em_pixels * 128 + units_per_em) /
            (std::int64_t{2} * units_per_em);
        pixels = (sixty_fourths + 32) >> 6;
    }
    pixels = std::clamp(pixels, -max_advance_pixels, max_advance_pixels);
    if (stretched_width > 0 && natural_width > 0) {
        // Rounded up: a narrowed glyph never loses more than the stretch takes.
        const std::int64_t wide = pixels * stretched_width;
        pixels = std::clamp((wide + natural_width - 1) / natural_width, -max_advance_pixels,
                            max_advance_pixels);
    }
    return static_cast<int>(pixels) + (embolden ? 1 : 0);
}

measured_font measure_font(const design_metrics& face, const font_request& request,
                           std::uint8_t charset) {
    int height = clamped_height(request.height);
    int em = em_pixels_for(face, height);
    int natural_width = scaled(face.average_width, em, units_per_em_of(face));
    int width = request.height == 0 ? 0 : request.width;

    measured_font out;
    font_geometry& g = out.geometry;
    g.em_pixels = em;
    g.x_stretch = stretch_for(width, natural_width);
    g.natural_width = natural_width;
    if (g.x_stretch != 1) g.stretched_width = std::abs(width);
    if (face.fixed_pitch && face.average_width > 0) {
        g.narrow_design_advance = face.average_width;
        g.wide_advance = static_cast<int>(std::min<std::int64_t>(std::int64_t{2} * natural_width,
                                                                 std::numeric_limits<int>::max()));
    }
    g.embolden = request.weight > bold_threshold && face.weight < bold_face_weight;
    g.oblique = request.italic && !face.italic;

    text_metrics& m = out.metrics;
    m = vertical_metrics(face, em);
    m.average_width = round_to_int(natural_width * g.x_stretch);
    const int widest = face.box_width > 0 ? face.box_width : face.max_advance;
    const int natural_max = scaled(widest, em, units_per_em_of(face));
    m.max_width = g.stretched_width > 0
                      ? round_to_int(double(natural_max) * g.stretched_width / natural_width)
                      : natural_max;
    if (g.embolden) {
        // Simulated bold is a pixel wider, and so are the widths it reports.
        ++m.average_width;
        ++m.max_width;
    }
    m.weight = g.embolden ? simulated_bold_weight : face.weight;
    character_range(m, face);
    m.italic = request.italic || face.italic;
    m.pitch_and_family = pitch_and_family(face);
    m.charset = charset;
    return out;
}

} // namespace vuro::text
