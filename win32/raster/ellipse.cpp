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

    // Calls plot(x, y) for the arc's points in view in one image (64-bit coordinates inside the
    // clip), span(y, x_begin, x_end) for the rest of a long row.
    template <bool mirror_x, bool mirror_y, class Span, class Plot>
    void visit_image(const ellipse_arc& arc, Span& span, Plot& plot) const {
        const range columns = columns_[mirror_x], rows = rows_[mirror_y];
        if (columns.low > columns.high || rows.low > rows.high) return;
        const std::int64_t x0 = mirror_x ? right_ - 1 : left_, y0 = mirror_y ? top_ : bottom_ - 1;
        const auto x = [x0](std::int64_t u) { return mirror_x ? x0 - u : x0 + u; };
        const auto y = [y0](std::int64_t v) { return mirror_y ? y0 + v : y0 - v; };
        arc.walk(
            {columns.low, columns.high, rows.low, rows.high},
            [&](std::int64_t u, std::int64_t v) { plot(x(u), y(v)); },
            [&](std::int64_t v, std::int64_t low, std::int64_t high) {
                const auto row = static_cast<int>(y(v));
                if (mirror_x)
                    span(row, static_cast<int>(x(high)), static_cast<int>(x(low) + 1));
                else
                    span(row, static_cast<int>(x(low)), static_cast<int>(x(high) + 1));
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

// Calls plot(x, y) and span(y, left, right) for the lit pixels inside clip, each pixel once.
template <class Span, class Plot>
void visit_outline(box bounds, box clip, Span&& span, Plot&& plot) {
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
    q.visit_image<false, false>(arc, span, plot);
    q.visit_image<true, false>(arc, span, plot);
    q.visit_image<false, true>(arc, span, plot);
    q.visit_image<true, true>(arc, span, plot);
}

} // namespace

void draw_ellipse(surface_view target, box bounds, box clip, pixel colour) {
    visit_outline(
        bounds, intersect(clip, target.bounds()),
        [&](int y, int left, int right) {
            fill_pixels(target.row(y) + left, right - left, colour);
        },
        [pixels = target.pixels, stride = target.stride, colour](std::int64_t x, std::int64_t y) {
            pixels[y * stride + x] = colour;
        });
}

void visit_ellipse_outline(box bounds, box clip, const std::function<void(int, int, int)>& visit) {
    visit_outline(bounds, clip, visit, [&](std::int64_t x, std::int64_t y) {
        visit(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x + 1));
    });
}

std::vector<point> ellipse_pixels(box bounds, box clip) {
    std::vector<point> lit;
    visit_outline(
        bounds, clip,
        [&](int y, int left, int right) {
            for (int x = left; x < right; ++x) lit.push_back({x, y});
        },
        [&](std::int64_t x, std::int64_t y) {
            lit.push_back({static_cast<int>(x), static_cast<int>(y)});
        });
    return lit;
}

} // namespace vuro::raster
