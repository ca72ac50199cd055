#include "text/text_glyphs.h"
#include "text/glyph_memory.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

namespace vuro::text {

namespace {

constexpr std::size_t glyph_cache_budget = 8u << 20;
constexpr long long max_cached_glyph_area = 512 * 512;
constexpr double oblique_slant = 0.2126; // tan 12°
constexpr int embolden_strength = 64;    // one pixel wider, in 1/64 pixel
constexpr int hinting_margin = 2;        // pixels hinting may move an outline past its bounds

// Rendering choices that make a glyph's pixels differ, for its cache key.
constexpr std::uint32_t mono_flag = 1;
constexpr std::uint32_t embolden_flag = 2;
constexpr std::uint32_t oblique_flag = 4;

// These bits enter both the cache key and the remembered shape's key, so a choice that changes
// pixels but has no bit here would bring back the wrong glyph.
std::uint32_t flags_of(const font& f) {
    return (f.monochrome() ? mono_flag : 0) | (f.geometry().embolden ? embolden_flag : 0) |
           (f.geometry().oblique ? oblique_flag : 0);
}

// Loads the outline of `glyph` at the font's size into the face's glyph slot, with the
// simulated styles applied; null when the face has no outline for it.
FT_GlyphSlot load_outline(const font& f, unsigned glyph) {
    FT_Face face = f.face().handle();
    if (!f.size()) return nullptr;
    // FT_Load_Glyph uses the face's one active size, so this font's size is activated before each
    // load; another may have been active.
    FT_Activate_Size(f.size());
    FT_Int32 load =
        FT_LOAD_NO_BITMAP | (f.monochrome() ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face, glyph, load) != 0) return nullptr;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
    FT_Outline* outline = &face->glyph->outline;
    if (f.geometry().oblique) {
        // In 16.16 fixed point: x gains 0.2126 of y, so a point 100 units above the baseline moves
        // about 21 right and one below it moves left.
        FT_Matrix shear{0x10000, FT_Fixed(std::lround(oblique_slant * 0x10000)), 0, 0x10000};
        FT_Outline_Transform(outline, &shear);
    }
    if (f.geometry().embolden) FT_Outline_EmboldenXY(outline, embolden_strength, 0);
    return face->glyph;
}

// The pixels an outline touches, relative to the pen position, y down.
raster::box outline_box(FT_Outline* outline) {
    FT_BBox cbox;
    FT_Outline_Get_CBox(outline, &cbox);
    // Integer division truncates towards zero, so negatives are rounded by hand: -1 gives -1,
    // where plain division would give 0. Flipping y swaps the edges, so a yMax of 650 becomes top
    // -11.
    auto floor64 = [](FT_Pos v) { return static_cast<int>(v >= 0 ? v / 64 : -((63 - v) / 64)); };
    auto ceil64 = [&](FT_Pos v) { return -floor64(-v); };
    return {floor64(cbox.xMin), -ceil64(cbox.yMax), ceil64(cbox.xMax), -floor64(cbox.yMin)};
}

// Coverage 0 or 255 from a bitmap of one bit per pixel.
std::vector<std::uint8_t> expand_mono(const FT_Bitmap& bits) {
    std::vector<std::uint8_t> alpha(std::size_t(bits.width) * bits.rows);
    for (unsigned row = 0; row < bits.rows; ++row) {
        const unsigned char* in = bits.buffer + row * bits.pitch;
        std::uint8_t* out = alpha.data() + row * bits.width;
        for (unsigned col = 0; col < bits.width; ++col) {
            // The leftmost pixel is the highest bit: column 10 is 0x20 of byte 1.
            out[col] = (in[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
        }
    }
    return alpha;
}

// Renders the part of the slot's outline inside `area` (pixels relative to the pen position,
// y down).
glyph_shape render(FT_GlyphSlot slot, const raster::box& area, bool monochrome) {
    glyph_shape shape;
    if (area.empty()) return shape;
    shape.left = area.left;
    shape.top = area.top;
    shape.width = area.right - area.left;
    shape.height = area.bottom - area.top;
    const int pitch = monochrome ? (shape.width + 7) / 8 : shape.width;
    shape.alpha.assign(std::size_t(shape.height) * std::size_t(pitch), 0);

    FT_Bitmap target{};
    target.rows = static_cast<unsigned>(shape.height);
    target.width = static_cast<unsigned>(shape.width);
    target.pitch = pitch;
    target.buffer = shape.alpha.data();
    target.pixel_mode = monochrome ? FT_PIXEL_MODE_MONO : FT_PIXEL_MODE_GRAY;
    target.num_grays = monochrome ? 2 : 256;
    // The bitmap's bottom-left corner is the outline's origin: move the area's there.
    FT_Outline_Translate(&slot->outline, -FT_Pos(area.left) * 64, FT_Pos(area.bottom) * 64);
    FT_Outline_Get_Bitmap(slot->library, &slot->outline, &target);
    if (monochrome) shape.alpha = expand_mono(target);
    return shape;
}

// Whether a remembered shape lies where the face's box at this size says every glyph does; one
// elsewhere came from a file that lies, and is rendered afresh.
bool fits_bounds(const glyph_shape& shape, const raster::box& reach) {
    return shape.left >= reach.left && shape.top >= reach.top &&
           (long long)shape.left + shape.width <= reach.right &&
           (long long)shape.top + shape.height <= reach.bottom;
}

raster::glyph_image image_of(const glyph_shape& shape) {
    return {shape.left, shape.top,
            raster::glyph_coverage({shape.alpha.data(), shape.width, shape.height, shape.width})};
}

} // namespace

raster::glyph_cache& glyph_cache() {
    // Never deleted, so it is still there if other static objects use it while they are destroyed
    // at exit.
    static raster::glyph_cache& cache = *new raster::glyph_cache(glyph_cache_budget);
    return cache;
}

raster::box glyph_bounds(const font& f) {
    const auto [x_min, y_min, x_max, y_max] = f.face().bounds();
    const FT_BBox b{x_min, y_min, x_max, y_max};
    double y_scale = double(f.geometry().em_pixels) / std::max(f.face().design().units_per_em, 1);
    double x_scale = y_scale * f.geometry().x_stretch;
    double slant = f.geometry().oblique ? oblique_slant : 0;
    double left = b.xMin * x_scale + std::min(0.0, b.yMin * y_scale * slant);
    double right = b.xMax * x_scale + b.yMax * y_scale * slant + (f.geometry().embolden ? 1 : 0);
    auto to_int = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    return {to_int(std::floor(left)) - hinting_margin,
            to_int(std::floor(-b.yMax * y_scale)) - hinting_margin,
            to_int(std::ceil(right)) + hinting_margin,
            to_int(std::ceil(-b.yMin * y_scale)) + hinting_margin};
}

bool caches_glyphs(const font& f) {
    raster::box b = glyph_bounds(f);
    return (long long)(b.right - b.left) * (b.bottom - b.top) <= max_cached_glyph_area;
}

const raster::glyph_image& cached_glyph(const font& f, unsigned glyph) {
    raster::glyph_key key{f.face().id(), f.x_size(), f.y_size(), glyph, flags_of(f)};
    if (const raster::glyph_image* hit = glyph_cache().find(key)) return *hit;
    glyph_memory* memory = f.face().memory();
    const shape_key remembered{f.x_size(), f.y_size(), glyph, flags_of(f)};
    const glyph_shape* known = memory ? memory->shape(f.face().location(), remembered) : nullptr;
    if (known && fits_bounds(*known, glyph_bounds(f)))
        return glyph_cache().insert(key, image_of(*known));
    FT_GlyphSlot slot = load_outline(f, glyph);
    glyph_shape shape;
    if (slot) shape = render(slot, outline_box(&slot->outline), f.monochrome());
    if (memory) memory->note_shape(f.face().location(), remembered, shape);
    return glyph_cache().insert(key, image_of(shape));
}

raster::glyph_image glyph_part(const font& f, unsigned glyph, const raster::box& area) {
    FT_GlyphSlot slot = load_outline(f, glyph);
    if (!slot) return {};
    // Cropping before rendering bounds the buffer by the requested area, however large the glyph.
    return image_of(
        render(slot, raster::intersect(outline_box(&slot->outline), area), f.monochrome()));
}

} // namespace vuro::text

namespace vuro::text {

raster::glyph_image turned_glyph(const font& f, unsigned glyph, double angle, double dx, double dy,
                                 const raster::box& area) {
    FT_GlyphSlot slot = load_outline(f, glyph);
    if (!slot) return {};
    const auto fixed = [](double v) { return FT_Fixed(std::lround(v * 0x10000)); };
    // FreeType's y axis points up: a counterclockwise turn is the usual rotation matrix.
    FT_Matrix turn{fixed(std::cos(angle)), fixed(-std::sin(angle)), fixed(std::sin(angle)),
                   fixed(std::cos(angle))};
    FT_Outline_Transform(&slot->outline, &turn);
    FT_Outline_Translate(&slot->outline, FT_Pos(std::lround(dx * 64)),
                         -FT_Pos(std::lround(dy * 64)));
    return image_of(
        render(slot, raster::intersect(outline_box(&slot->outline), area), f.monochrome()));
}

} // namespace vuro::text
