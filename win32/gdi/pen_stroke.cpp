#include "gdi/pen_stroke.h"
#include "raster/scratch.h"
#include "gdi/drawing_tools.h"
#include "gdi/handle_table.h"
#include "raster/line_raster.h"
#include "raster/target.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace vuro::gdi {

namespace {

// Runs of the cosmetic styles, in pixels.
raster::dash_pattern cosmetic_pattern(const pen_object& pen) {
    static constexpr std::array<std::uint64_t, 2> dash{18, 6}, dot{3, 3}, alternate{1, 1};
    static constexpr std::array<std::uint64_t, 4> dash_dot{9, 6, 3, 6};
    static constexpr std::array<std::uint64_t, 6> dash_dot_dot{9, 3, 3, 3, 3, 3};
    switch (pen.base_style()) {
    case PS_DASH:
        return raster::dash_pattern(dash);
    case PS_DOT:
        return raster::dash_pattern(dot);
    case PS_DASHDOT:
        return raster::dash_pattern(dash_dot);
    case PS_DASHDOTDOT:
        return raster::dash_pattern(dash_dot_dot);
    case PS_ALTERNATE:
        return raster::dash_pattern(alternate);
    case PS_USERSTYLE: {
        // A cosmetic style unit is three pixels.
        std::array<std::uint64_t, raster::dash_pattern::max_runs / 2> runs{};
        const std::size_t n = std::min(pen.user_style.size(), runs.size());
        for (std::size_t i = 0; i < n; ++i) runs[i] = std::uint64_t{pen.user_style[i]} * 3;
        return raster::dash_pattern(std::span<const std::uint64_t>(runs.data(), n));
    }
    default:
        return {};
    }
}

// Runs of a geometric pen's styles, in pixels: the dashes and gaps scale with the width, and a
// user style's entries are pixels as they are.
raster::dash_pattern geometric_pattern(const pen_object& pen, int width) {
    const std::uint64_t w = static_cast<std::uint64_t>(width);
    switch (pen.base_style()) {
    case PS_DASH: {
        const std::array<std::uint64_t, 2> runs{3 * w, w};
        return raster::dash_pattern(runs);
    }
    case PS_DOT: {
        const std::array<std::uint64_t, 2> runs{w, w};
        return raster::dash_pattern(runs);
    }
    case PS_DASHDOT: {
        const std::array<std::uint64_t, 4> runs{3 * w, w, w, w};
        return raster::dash_pattern(runs);
    }
    case PS_DASHDOTDOT: {
        const std::array<std::uint64_t, 6> runs{3 * w, w, w, w, w, w};
        return raster::dash_pattern(runs);
    }
    case PS_USERSTYLE: {
        std::array<std::uint64_t, raster::dash_pattern::max_runs / 2> runs{};
        const std::size_t n = std::min(pen.user_style.size(), runs.size());
        for (std::size_t i = 0; i < n; ++i) runs[i] = pen.user_style[i];
        return raster::dash_pattern(std::span<const std::uint64_t>(runs.data(), n));
    }
    default:
        return {};
    }
}

// The pen's width in device pixels along x, at least 1; widths beyond any surface are held at
// a size that still covers every surface.
int device_width(const dc_object& dc, int width) {
    constexpr int widest = 1 << 24;
    const auto& m = dc.attributes.map;
    if (m.window_ext.cx == m.viewport_ext.cx) {
        // The mapping only moves along x: the width is the pen's, unless a moved end leaves
        // the int range (as the general case finds).
        const std::int64_t move = std::int64_t{m.viewport_org.x} - m.window_org.x;
        const std::int64_t w = std::min(width, widest);
        if (move < INT_MIN || move > INT_MAX || w + move < INT_MIN || w + move > INT_MAX)
            return widest;
        return static_cast<int>(std::clamp<std::int64_t>(w < 0 ? -w : w, 1, widest));
    }
    const auto a = x_to_device(m, 0);
    const auto b = x_to_device(m, std::min(width, widest));
    if (!a || !b) return widest;
    const std::int64_t w = std::int64_t{*b} - *a;
    return static_cast<int>(std::clamp<std::int64_t>(w < 0 ? -w : w, 1, widest));
}

raster::line_cap cap_of(int style) {
    switch (style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        return raster::line_cap::square;
    case PS_ENDCAP_FLAT:
        return raster::line_cap::flat;
    default:
        return raster::line_cap::round;
    }
}

raster::line_join join_of(int style) {
    switch (style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        return raster::line_join::bevel;
    case PS_JOIN_MITER:
        return raster::line_join::miter;
    default:
        return raster::line_join::round;
    }
}

} // namespace

pen_shape pen_shape_of(const dc_object& dc) {
    pen_shape shape;
    const auto* pen = find<pen_object>(dc.attributes.pen);
    if (!pen || pen->base_style() == PS_NULL) return shape;
    if (pen->geometric()) {
        const int width = device_width(dc, pen->width);
        // A geometric pen one pixel wide draws as the one-pixel line.
        if (width > 1 || pen->extended) {
            shape.kind = width > 1 ? stroke_kind::wide : stroke_kind::line;
            shape.wide = {width, pen->extended ? cap_of(pen->style) : raster::line_cap::round,
                          pen->extended ? join_of(pen->style) : raster::line_join::round};
            // A pen of CreatePen wider than a pixel draws solid whatever its style. An extended
            // one a pixel wide dashes as the one-pixel line does, by pixels along the line, in
            // its own runs and never painting its gaps.
            if (pen->extended) {
                shape.pattern = geometric_pattern(*pen, width);
                if (!shape.pattern.solid())
                    shape.kind = width > 1 ? stroke_kind::wide_dashed : stroke_kind::dashed;
            }
            shape.inside_frame = width > 1 && pen->base_style() == PS_INSIDEFRAME;
            return shape;
        }
    }
    // The shape starts solid; only a dashed style has a pattern to copy in.
    if (const int style = pen->base_style(); style != PS_SOLID && style != PS_INSIDEFRAME)
        shape.pattern = cosmetic_pattern(*pen);
    shape.kind = shape.pattern.solid() ? stroke_kind::line : stroke_kind::dashed;
    shape.gaps_painted = dc.attributes.bk_mode == OPAQUE && pen->base_style() != PS_ALTERNATE;
    return shape;
}

pen_stroke::pen_stroke(const dc_object& dc, const dc_pixels& pixels)
    : pixels_(pixels), shape_(pen_shape_of(dc)), cursor_(shape_.pattern),
      wide_cursor_(shape_.pattern, shape_.wide.cap, shape_.wide.width) {
    const auto& tools = tools_of(dc, pixels);
    if (!tools.pen) {
        shape_.kind = stroke_kind::none;
        return;
    }
    pen_ = &*tools.pen;
    if (shape_.kind == stroke_kind::dashed && shape_.gaps_painted)
        gaps_ = raster::paint::solid(pixels.pixel_of(dc.attributes.bk_colour),
                                     static_cast<raster::mix_mode>(dc.attributes.mix_mode));
}

void pen_stroke::note(std::span<const raster::point> points) {
    if (points.empty()) return;
    const bool wide = shape_.kind == stroke_kind::wide || shape_.kind == stroke_kind::wide_dashed;
    const std::int64_t reach = wide ? shape_.wide.width : 1;
    // The points' extent first, then the pen's reach around it once.
    int left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const raster::point p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const raster::box around{
        static_cast<int>(std::max<std::int64_t>(INT_MIN, left - reach)),
        static_cast<int>(std::max<std::int64_t>(INT_MIN, top - reach)),
        static_cast<int>(std::min<std::int64_t>(INT_MAX, std::int64_t{right} + reach + 1)),
        static_cast<int>(std::min<std::int64_t>(INT_MAX, std::int64_t{bottom} + reach + 1))};
    drawn_ = drawn_.united(around);
}

void pen_stroke::path(std::span<const raster::point> points, bool closed) {
    if (!draws() || points.empty()) return;
    note(points);
    const raster::target& t = pixels_;
    const std::size_t n = points.size();
    const std::size_t segments = closed ? n : n - 1;
    switch (shape_.kind) {
    case stroke_kind::none:
        return;
    case stroke_kind::line:
        raster::draw_polyline(t, points, closed, *pen_);
        return;
    case stroke_kind::dashed:
        for (std::size_t i = 0; i < segments; ++i)
            raster::draw_dashed_line(t, points[i], points[(i + 1) % n], cursor_, *pen_,
                                     gaps_ ? &*gaps_ : nullptr);
        return;
    case stroke_kind::wide: {
        thread_local std::vector<raster::span> spans;
        const raster::scratch_scope trim(spans);
        spans.clear();
        if (pen_->stores())
            raster::stroke_wide_overlapping(points, closed, shape_.wide, t.bounds, spans);
        else
            raster::stroke_wide(points, closed, shape_.wide, t.bounds, spans);
        raster::fill(t, spans, *pen_);
        return;
    }
    case stroke_kind::wide_dashed: {
        thread_local std::vector<raster::span> spans;
        const raster::scratch_scope trim(spans);
        spans.clear();
        raster::stroke_wide_dashed(points, closed, shape_.wide, wide_cursor_, t.bounds, spans);
        raster::fill(t, spans, *pen_);
        return;
    }
    }
}

} // namespace vuro::gdi
