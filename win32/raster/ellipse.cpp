#include "raster/ellipse.h"

#include "raster/ellipse_arc.h"

#include <algorithm>

namespace vuro::raster {

namespace {

// Where the arc's points land in the four mirror images of the quarter, and which of them the
// clip keeps. Arc column u lands on x = left + u, or x = right - 1 - u in the images mirrored
// left to right; arc row v on y = bottom - 1 - v, or y = top + v in the images mirrored upside
// down. Each image is walked on its own, only where it is in view, so that a point costs no
// test of the clip.
class quarters {
  public:
    quarters(box bounds, box clip, const ellipse_arc& arc)
        : left_(bounds.left), right_(bounds.right), top_(bounds.top), bottom_(bounds.bottom) {
        const std::int64_t clip_left = clip.left, clip_right = clip.right;
        const std::int64_t clip_top = clip.top, clip_bottom = clip.bottom;
        // On an odd width the centre column is its own mirror image, likewise the centre row on
        // an odd height; the mirrored images leave them out so that no pixel is lit twice.
        const std::int64_t odd_column = bounds.width() % 2, odd_row = bounds.height() % 2;
        const std::int64_t last_column = bounds.width() - 1, last_row = bounds.height() - 1;
        columns_[0] = {std::max(clip_left - left_, arc.centre_column()),
                       std::min(clip_right - 1 - left_, last_column)};
        columns_[1] = {std::max(right_ - clip_right, arc.centre_column() + odd_column),
                       std::min(right_ - 1 - clip_left, last_column)};
        rows_[0] = {std::max(bottom_ - clip_bottom, arc.first_row()),
                    std::min(bottom_ - 1 - clip_top, last_row)};
        rows_[1] = {std::max(clip_top - top_, arc.first_row() + odd_row),
                    std::min(clip_bottom - 1 - top_, last_row)};
    }

    // Marks the arc's points in view in one image with the pen that pens(x0, sx, y0, sy) makes
    // for the image x = x0 + sx * u, y = y0 + sy * v; calls span(y, x_begin, x_end) for the rest
    // of a long row.
    template <bool mirror_x, bool mirror_y, class Span, class Pens>
    void visit_image(const ellipse_arc& arc, Span& span, Pens& pens) const {
        const range columns = columns_[mirror_x], rows = rows_[mirror_y];
        if (columns.low > columns.high || rows.low > rows.high) return;
        const std::int64_t x0 = mirror_x ? right_ - 1 : left_, y0 = mirror_y ? top_ : bottom_ - 1;
        constexpr int sx = mirror_x ? -1 : 1, sy = mirror_y ? 1 : -1;
        auto pen = pens(x0, sx, y0, sy);
        arc.walk({columns.low, columns.high, rows.low, rows.high}, pen,
                 [&](std::int64_t v, std::int64_t low, std::int64_t high) {
                     const auto row = static_cast<int>(y0 + sy * v);
                     const auto from = static_cast<int>(x0 + sx * (mirror_x ? high : low));
                     span(row, from, static_cast<int>(from + high - low + 1));
                 });
    }

  private:
    struct range {
        std::int64_t low, high;
    };

    std::int64_t left_, right_, top_, bottom_;
    range columns_[2]; // arc columns in view, unmirrored and mirrored
    range rows_[2];    // arc rows in view, unmirrored and mirrored
};

// Marks the lit pixels inside clip, each once: with span(y, left, right), or with pens made by
// pens(x0, sx, y0, sy) for the quarter's images (see quarters::visit_image).
template <class Span, class Pens>
void visit_outline(box bounds, box clip, Span&& span, Pens&& pens) {
    clip = intersect(clip, bounds);
    if (clip.empty()) return;
    const std::int64_t width = bounds.width(), height = bounds.height();
    if (width == 1 && height == 1) return;
    if (width <= 2 || height <= 2) {
        for (int y = clip.top; y < clip.bottom; ++y) span(y, clip.left, clip.right);
        return;
    }
    const ellipse_arc arc(width, height);
    const quarters q(bounds, clip, arc);
    // The images that share their rows one after the other: the second walk takes the same
    // steps as the first where both are in view, and the processor's branch predictor has just
    // seen them (the other order costs some 4 % on a fan of large ellipses).
    q.visit_image<false, false>(arc, span, pens);
    q.visit_image<true, false>(arc, span, pens);
    q.visit_image<false, true>(arc, span, pens);
    q.visit_image<true, true>(arc, span, pens);
}

// A pen that calls plot(x, y) at each mark.
template <class Plot> class plotting_pen {
  public:
    plotting_pen(Plot& plot, std::int64_t x0, int sx, std::int64_t y0, int sy)
        : plot_(plot), x0_(x0), y0_(y0), sx_(sx), sy_(sy) {}
    void at(std::int64_t u, std::int64_t v) { u_ = u, v_ = v; }
    void mark() const { plot_(static_cast<int>(x0_ + sx_ * u_), static_cast<int>(y0_ + sy_ * v_)); }
    void left() { --u_; }
    void up() { ++v_; }

  private:
    Plot& plot_;
    std::int64_t x0_, y0_, u_ = 0, v_ = 0;
    int sx_, sy_;
};

template <class Plot> auto plotting_pens(Plot& plot) {
    return [&plot](std::int64_t x0, int sx, std::int64_t y0, int sy) {
        return plotting_pen<Plot>(plot, x0, sx, y0, sy);
    };
}

// A pen that stores a colour, stepping through the pixels by offset: after the last point the walk
// may step once more, beyond the surface, so no pointer is formed until a point is marked.
class storing_pen {
  public:
    storing_pen(surface_view target, pixel colour, std::int64_t x0, int sx, std::int64_t y0, int sy)
        : pixels_(target.pixels), stride_(target.stride), x0_(x0), y0_(y0), sx_(sx), sy_(sy),
          colour_(colour) {}
    void at(std::int64_t u, std::int64_t v) { at_ = (y0_ + sy_ * v) * stride_ + x0_ + sx_ * u; }
    void mark() const { pixels_[at_] = colour_; }
    void left() { at_ -= sx_; }
    void up() { at_ += sy_ * stride_; }

  private:
    pixel* pixels_;
    std::ptrdiff_t stride_;
    std::int64_t x0_, y0_;
    int sx_, sy_;
    pixel colour_;
    std::ptrdiff_t at_ = 0;
};

} // namespace

void draw_ellipse(surface_view target, box bounds, box clip, pixel colour) {
    visit_outline(
        bounds, intersect(clip, target.bounds()),
        [&](int y, int left, int right) {
            fill_pixels(target.row(y) + left, right - left, colour);
        },
        [&](std::int64_t x0, int sx, std::int64_t y0, int sy) {
            return storing_pen(target, colour, x0, sx, y0, sy);
        });
}

namespace {

// The same mixing a colour into what is there.
class mixing_pen {
  public:
    mixing_pen(surface_view target, mix ink, std::int64_t x0, int sx, std::int64_t y0, int sy)
        : pixels_(target.pixels), stride_(target.stride), x0_(x0), y0_(y0), sx_(sx), sy_(sy),
          ink_(ink) {}
    void at(std::int64_t u, std::int64_t v) { at_ = (y0_ + sy_ * v) * stride_ + x0_ + sx_ * u; }
    void mark() const { pixels_[at_] = ink_(pixels_[at_]); }
    void left() { at_ -= sx_; }
    void up() { at_ += sy_ * stride_; }

  private:
    pixel* pixels_;
    std::ptrdiff_t stride_;
    std::int64_t x0_, y0_;
    int sx_, sy_;
    mix ink_;
    std::ptrdiff_t at_ = 0;
};

void mix_ellipse(surface_view target, box bounds, box clip, mix ink) {
    visit_outline(
        bounds, intersect(clip, target.bounds()),
        [&](int y, int left, int right) {
            pixel* row = target.row(y);
            for (int x = left; x < right; ++x) row[x] = ink(row[x]);
        },
        [&](std::int64_t x0, int sx, std::int64_t y0, int sy) {
            return mixing_pen(target, ink, x0, sx, y0, sy);
        });
}

} // namespace

void draw_ellipse(surface_view target, box bounds, box clip, mix ink) {
    if (ink.stores())
        draw_ellipse(target, bounds, clip, ink.flip);
    else
        mix_ellipse(target, bounds, clip, ink);
}

void draw_ellipse(const target& t, box bounds, const paint& p) {
    if (p.leaves_all() || t.clip.empty()) return;
    // One clip box: the outline is written straight into the pixels, with no call per run.
    if (t.clip.size() == 1 && p.solid()) {
        draw_ellipse(t.surface, bounds, t.clip.front(), p.solid_mix());
        return;
    }
    const auto plot_one = [&](int x, int y) { plot(t, {x, y}, p); };
    visit_outline(
        bounds, t.bounds,
        [&](int y, int left, int right) {
            fill(t, span{y, left, right}, p);
        },
        plotting_pens(plot_one));
}

void visit_ellipse_outline(box bounds, box clip, const std::function<void(int, int, int)>& visit) {
    const auto plot = [&](int x, int y) { visit(y, x, x + 1); };
    visit_outline(bounds, clip, visit, plotting_pens(plot));
}

std::vector<point> ellipse_pixels(box bounds, box clip) {
    std::vector<point> lit;
    const auto plot = [&](int x, int y) { lit.push_back({x, y}); };
    visit_outline(
        bounds, clip,
        [&](int y, int left, int right) {
            for (int x = left; x < right; ++x) lit.push_back({x, y});
        },
        plotting_pens(plot));
    return lit;
}

} // namespace vuro::raster
