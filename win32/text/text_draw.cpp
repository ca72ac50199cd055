/*
 * Lays bytes out as glyphs with pen positions, then aligns the run and blends it into the surface
 * inside the clip. draw_text builds the layout and the clip area, then takes one of two paths:
 * level text goes through glyph_painter, which uses cached glyphs or renders the part in view, and
 * a run with an escapement or orientation goes through draw_turned, which renders each glyph for
 * its own place. Both fill an opaque background before the glyphs. text_extent and byte_extents
 * measure without drawing.
 */
#include "text/text_draw.h"

#include "text/text_glyphs.h"
#include "text/glyph_memory.h"
#include "raster/glyph_blend.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vuro::text {

namespace {

struct placed_glyph {
    unsigned glyph;
    long long pen_x; // relative to the start of the text
};

struct text_layout {
    std::vector<placed_glyph> glyphs;
    // Sum of the advances and the extra spacing, in 64 bits so that a long run does not wrap
    // before saturate narrows it.
    long long width = 0;
};

// Calls `each(glyph, first_byte, byte_count)` for every character of the bytes in order.
template <class F> void for_each_character(const font& f, const char* bytes, int length, F each) {
    const std::u32string text = decode_text(f.page(), bytes, length);
    int at = 0;
    for (char32_t c : text) {
        // Must cut the bytes just as decode_text did, or later glyphs would be paired with the
        // wrong bytes. For 'A', 0x82, 0xA0 the calls get (at 0, count 1) and (at 1, count 2).
        const int count = character_length(f.page(), bytes + at, length - at);
        each(f.glyph_for(c), at, count);
        at += count;
    }
}

text_layout lay_out(const font& f, const char* bytes, int length, const text_spacing& spacing) {
    text_layout out;
    // A character takes at least one byte, so `length` is enough room for the glyphs.
    out.glyphs.reserve(static_cast<std::size_t>(std::max(length, 0)));
    for_each_character(f, bytes, length, [&](unsigned glyph, int at, int count) {
        // The pen stands at the width so far, before this glyph's own advance. With advances {5,
        // 6, 6}, extra 1 and a single-byte then a double-byte character, the pens are 0 and 6 and
        // the width ends at 6 + 12 + 1 = 19.
        out.glyphs.push_back({glyph, out.width});
        long long advance = 0;
        if (spacing.advances) {
            for (int i = 0; i < count; ++i) advance += spacing.advances[at + i];
        } else {
            advance = f.advance(glyph);
        }
        out.width += advance + spacing.extra;
    });
    return out;
}

int saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// The surface part of the clip boxes, and the box around all of it.
struct clip_area {
    std::vector<raster::box> boxes;
    raster::box bounds{};
};

clip_area clip_to_surface(const raster::surface_view& target, std::span<const raster::box> clip) {
    clip_area out;
    for (const raster::box& b : clip) {
        raster::box visible = raster::intersect(b, target.bounds());
        // Boxes wholly off the surface are dropped, so an empty list tells draw_text that nothing
        // can show.
        if (visible.empty()) continue;
        out.boxes.push_back(visible);
        out.bounds = out.bounds.united(visible);
    }
    return out;
}

long long aligned_left(unsigned align, long long x, long long width) {
    // TA_CENTER (6) includes the bit of TA_RIGHT (2), so the masked value is compared whole rather
    // than tested for a bit. With x 100 and width 31, centred text starts at 85 and right-aligned
    // text at 69.
    if ((align & TA_CENTER) == TA_CENTER) return x - width / 2;
    if ((align & TA_CENTER) == TA_RIGHT) return x - width;
    return x;
}

long long aligned_top(unsigned align, long long y, const text_metrics& m) {
    // Gives the top of the cell. TA_BASELINE (24) includes the bit of TA_BOTTOM (8), hence the
    // same whole comparison. With y 50, ascent 12 and height 16, the top is 38 for the baseline
    // and 34 for the bottom.
    if ((align & TA_BASELINE) == TA_BASELINE) return y - m.ascent;
    if ((align & TA_BASELINE) == TA_BOTTOM) return y - m.height;
    return y;
}

// Draws the glyphs of one font in one colour into the clip area.
class glyph_painter {
  public:
    // Works out the reach and the choice of caching once for the whole run. The target, clip and
    // font are held by reference and must outlive the painter.
    glyph_painter(const raster::surface_view& target, const clip_area& clip, const font& f,
                  raster::pixel colour)
        : target_(target), clip_(clip), font_(f), colour_(colour), reach_(glyph_bounds(f)),
          cached_(caches_glyphs(f)) {}

    // Blends `glyph` with its pen position at (pen_x, baseline); returns the pixels it covers.
    raster::box draw(unsigned glyph, long long pen_x, long long baseline) const {
        // The box around every glyph of the font is tested first, so a glyph out of view is
        // neither looked up nor rendered.
        if (raster::intersect(reach_.translated(pen_x, baseline), clip_.bounds).empty()) return {};
        raster::glyph_image part;
        const raster::glyph_image* image = &part;
        if (cached_) {
            // The cache holds the whole glyph, which serves any pen position because clipping
            // waits until the blend.
            image = &cached_glyph(font_, glyph);
        } else {
            // The clip is moved into the glyph's own coordinates: a left edge at 100 with the pen
            // at 90 becomes 10.
            part = glyph_part(font_, glyph, clip_.bounds.translated(-pen_x, -baseline));
        }
        // 64-bit sums: a glyph placed near the limits of an int must not wrap into view.
        const long long left = pen_x + image->left, top = baseline + image->top;
        // The clip boxes must not overlap, as a pixel in two of them would be blended twice and
        // come out too strong.
        for (const raster::box& b : clip_.boxes) {
            raster::blend_coverage(target_, b, saturate(left), saturate(top), image->coverage,
                                   colour_);
        }
        // Cut to the bounds of the clip, not to its separate boxes, so it may take in unchanged
        // pixels between them.
        return raster::intersect({saturate(left), saturate(top),
                                  saturate(left + image->coverage.width()),
                                  saturate(top + image->coverage.height())},
                                 clip_.bounds);
    }

  private:
    const raster::surface_view& target_;
    const clip_area& clip_;
    const font& font_;
    raster::pixel colour_;
    raster::box reach_; // around every glyph, relative to its pen position
    bool cached_;
};

// A point or direction in surface pixels, y growing downwards, with fractions kept for turned
// runs.
struct vector2 {
    double x;
    double y;
};

vector2 operator+(vector2 a, vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
vector2 operator*(vector2 a, double k) {
    return {a.x * k, a.y * k};
}

// Fills the convex quadrilateral `corners` (in order round it): the pixels whose centres it
// holds, row by row.
raster::box fill_quadrilateral(const raster::surface_view& target, const clip_area& clip,
                               const vector2 (&corners)[4], raster::pixel colour) {
    double top = corners[0].y;
    double bottom = corners[0].y;
    for (const vector2& c : corners) {
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    raster::box touched{};
    // The first row whose centre is not above the top: 2.3 gives ceil(1.8) = 2, centre 2.5. `last`
    // is exclusive by the same rule. Clamping happens in double, before the conversion to int
    // could overflow.
    const int first =
        int(std::clamp(std::ceil(top - 0.5), double(clip.bounds.top), double(clip.bounds.bottom)));
    const int last = int(
        std::clamp(std::ceil(bottom - 0.5), double(clip.bounds.top), double(clip.bounds.bottom)));
    for (int row = first; row < last; ++row) {
        const double y = row + 0.5;
        // Start values that leave left > right when no edge crosses the row.
        double left = 1e18;
        double right = -1e18;
        for (int i = 0; i < 4; ++i) {
            const vector2 a = corners[i];
            const vector2 b = corners[(i + 1) % 4];
            // Skips edges with both ends on the same side of the row's centre line. That includes
            // level edges, so the division below is never by zero.
            if ((a.y > y) == (b.y > y)) continue;
            const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        const auto clamp = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
        // Takes centres from `left` up to but not including `right`: 2.25 to 6.5 gives pixels 2 to
        // 5.
        const raster::box span{clamp(std::ceil(left - 0.5)), row, clamp(std::ceil(right - 0.5)),
                               row + 1};
        if (span.empty()) continue;
        for (const raster::box& b : clip.boxes) raster::fill_rect(target, span, b, colour);
        touched = touched.united(raster::intersect(span, clip.bounds));
    }
    return touched;
}

// A run drawn along its escapement with its glyphs turned by the orientation: every glyph is
// rendered for its own place, to the 1/64 pixel. The reference point is placed on the cell as
// for level text, the cell turned with the run.
raster::box draw_turned(const raster::surface_view& target, const clip_area& area, const font& f,
                        int x, int y, const text_layout& layout, const text_style& style) {
    const text_metrics& m = f.metrics();
    // The cell lies along the run, whatever way its glyphs are turned.
    const vector2 along{std::cos(style.escapement), -std::sin(style.escapement)};
    // A quarter turn clockwise from `along` on the screen: at an escapement of 90 degrees the run
    // goes up and the cell's down points right.
    const vector2 down{std::sin(style.escapement), std::cos(style.escapement)};
    vector2 base{double(x), double(y)};
    const unsigned vertical = style.align & TA_BASELINE;
    // Moves the base to the baseline, so TA_BASELINE needs no step. For a level cell with ascent
    // 12, a TA_TOP point at y 50 gives 62.
    if (vertical == TA_BOTTOM) base = base + down * -double(m.descent);
    if (vertical == TA_TOP) base = base + down * double(m.ascent);
    const double width = double(layout.width);
    if ((style.align & TA_CENTER) == TA_CENTER) {
        base = base + along * -(width / 2);
    } else if ((style.align & TA_CENTER) == TA_RIGHT) {
        base = base + along * -width;
    }
    raster::box touched{};
    if (style.opaque) {
        // The corners must go round the cell in order, since fill_quadrilateral joins each one to
        // the next.
        const vector2 top_left = base + down * -double(m.ascent);
        const vector2 corners[4] = {top_left, top_left + along * width,
                                    top_left + along * width + down * double(m.height),
                                    top_left + down * double(m.height)};
        touched = fill_quadrilateral(target, area, corners, style.background_colour);
    }
    const raster::box reach = glyph_bounds(f);
    const int radius = std::max({std::abs(reach.left), std::abs(reach.right), std::abs(reach.top),
                                 std::abs(reach.bottom)}) +
                       1;
    for (const placed_glyph& g : layout.glyphs) {
        const vector2 pen = base + along * double(g.pen_x);
        // Skips pens too far out for the conversions to int below to hold.
        if (std::abs(pen.x) > 1e9 || std::abs(pen.y) > 1e9) continue;
        // Rounding down leaves a fraction from 0 up to 1 for turned_glyph, also left of zero:
        // -3.25 becomes pixel -4 and 0.75, a shift of 48/64.
        const int px = int(std::floor(pen.x));
        const int py = int(std::floor(pen.y));
        const raster::box near{px - radius, py - radius, px + radius, py + radius};
        if (raster::intersect(near, area.bounds).empty()) continue;
        const raster::glyph_image image =
            turned_glyph(f, g.glyph, style.orientation, pen.x - px, pen.y - py,
                         area.bounds.translated(-px, -py));
        const int left = px + image.left;
        const int top = py + image.top;
        for (const raster::box& b : area.boxes) {
            raster::blend_coverage(target, b, left, top, image.coverage, style.text_colour);
        }
        touched = touched.united(raster::intersect(
            {left, top, left + image.coverage.width(), top + image.coverage.height()},
            area.bounds));
    }
    return touched;
}

} // namespace

text_size text_extent(const font& f, const char* bytes, int length, const text_spacing& spacing) {
    // Entries of a spacing array belong to bytes, so this case needs the full layout; the other
    // only adds up advances.
    if (spacing.advances)
        return {saturate(lay_out(f, bytes, length, spacing).width), f.metrics().height};
    long long width = 0;
    for (int at = 0, count = 0; at < length; at += count) {
        // character_advance also sets `count`, which moves `at` on; it must be at least 1 for the
        // loop to end.
        width += f.character_advance(bytes + at, length - at, count) + spacing.extra;
    }
    return {saturate(width), f.metrics().height};
}

std::vector<int> byte_extents(const font& f, const char* bytes, int length, int extra) {
    std::vector<int> out(static_cast<std::size_t>(std::max(length, 0)));
    long long width = 0;
    for (int at = 0, count = 0; at < length; at += count) {
        width += f.character_advance(bytes + at, length - at, count) + extra;
        // Advances of 7 and 14 with extra 1, for a single-byte then a double-byte character, give
        // 8, 23, 23.
        for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(at + i)] = saturate(width);
    }
    return out;
}

text_drawn draw_text(const raster::surface_view& target, std::span<const raster::box> clip,
                     const font& f, int x, int y, const char* bytes, int length,
                     const text_style& style, const text_spacing& spacing) {
    // Laid out before the clip is looked at, because the extent is returned even when nothing is
    // visible.
    text_layout layout = lay_out(f, bytes, length, spacing);
    const text_metrics& m = f.metrics();
    text_drawn out{{saturate(layout.width), m.height}, {}};
    clip_area area = clip_to_surface(target, clip);
    if (area.boxes.empty()) return out;
    if (style.escapement != 0 || style.orientation != 0) {
        out.touched = draw_turned(target, area, f, x, y, layout, style);
        // Turns whatever empty box came out into the default one.
        if (out.touched.empty()) out.touched = {};
        return out;
    }

    long long left = aligned_left(style.align, x, layout.width);
    long long top = aligned_top(style.align, y, m);
    if (style.opaque) {
        raster::box cell = raster::box{0, 0, out.extent.width, m.height}.translated(left, top);
        for (const raster::box& b : area.boxes) {
            raster::fill_rect(target, cell, b, style.background_colour);
        }
        out.touched = raster::intersect(cell, area.bounds);
    }
    glyph_painter painter(target, area, f, style.text_colour);
    long long baseline = top + m.ascent;
    for (const placed_glyph& g : layout.glyphs) {
        out.touched = out.touched.united(painter.draw(g.glyph, left + g.pen_x, baseline));
    }
    if (out.touched.empty()) out.touched = {};
    // Comes after the painting, during which cached_glyph may have noted new shapes for the memory
    // to write.
    if (glyph_memory* memory = f.face().memory()) memory->save();
    return out;
}

} // namespace vuro::text
