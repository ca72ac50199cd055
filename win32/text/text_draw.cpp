#include "text/text_draw.h"

#include "text/text_glyphs.h"
#include "text/glyph_memory.h"
#include "raster/glyph_blend.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace vuro::text {

namespace {

struct placed_glyph {
    unsigned glyph;
    long long pen_x; // relative to the start of the text
};

struct text_layout {
    std::vector<placed_glyph> glyphs;
    long long width = 0;
};

text_layout lay_out(const font& f, const char* bytes, int length) {
    text_layout out;
    std::u32string text = decode_text(f.page(), bytes, length);
    out.glyphs.reserve(text.size());
    for (char32_t c : text) {
        unsigned glyph = f.glyph_for(c);
        out.glyphs.push_back({glyph, out.width});
        out.width += f.advance(glyph);
    }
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
        if (visible.empty()) continue;
        out.boxes.push_back(visible);
        out.bounds = out.bounds.united(visible);
    }
    return out;
}

long long aligned_left(unsigned align, long long x, long long width) {
    if ((align & TA_CENTER) == TA_CENTER) return x - width / 2;
    if ((align & TA_CENTER) == TA_RIGHT) return x - width;
    return x;
}

long long aligned_top(unsigned align, long long y, const text_metrics& m) {
    if ((align & TA_BASELINE) == TA_BASELINE) return y - m.ascent;
    if ((align & TA_BASELINE) == TA_BOTTOM) return y - m.height;
    return y;
}

// Draws the glyphs of one font in one colour into the clip area.
class glyph_painter {
  public:
    glyph_painter(const raster::surface_view& target, const clip_area& clip, const font& f,
                  raster::pixel colour)
        : target_(target), clip_(clip), font_(f), colour_(colour), reach_(glyph_bounds(f)),
          cached_(caches_glyphs(f)) {}

    // Blends `glyph` with its pen position at (pen_x, baseline); returns the pixels it covers.
    raster::box draw(unsigned glyph, long long pen_x, long long baseline) const {
        if (raster::intersect(reach_.translated(pen_x, baseline), clip_.bounds).empty()) return {};
        raster::glyph_image part;
        const raster::glyph_image* image = &part;
        if (cached_) {
            image = &cached_glyph(font_, glyph);
        } else {
            part = glyph_part(font_, glyph, clip_.bounds.translated(-pen_x, -baseline));
        }
        // 64-bit sums: a glyph placed near the limits of an int must not wrap into view.
        const long long left = pen_x + image->left, top = baseline + image->top;
        for (const raster::box& b : clip_.boxes) {
            raster::blend_coverage(target_, b, saturate(left), saturate(top), image->coverage,
                                   colour_);
        }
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

} // namespace

text_size text_extent(const font& f, const char* bytes, int length) {
    return {saturate(lay_out(f, bytes, length).width), f.metrics().height};
}

text_drawn draw_text(const raster::surface_view& target, std::span<const raster::box> clip,
                     const font& f, int x, int y, const char* bytes, int length,
                     const text_style& style) {
    text_layout layout = lay_out(f, bytes, length);
    const text_metrics& m = f.metrics();
    text_drawn out{{saturate(layout.width), m.height}, {}};
    clip_area area = clip_to_surface(target, clip);
    if (area.boxes.empty()) return out;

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
    if (glyph_memory* memory = f.face().memory()) memory->save();
    return out;
}

} // namespace vuro::text
