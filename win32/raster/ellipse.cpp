#include "raster/ellipse.h"

#include "raster/ellipse_arc.h"

#include <algorithm>

namespace vuro::raster {

namespace {

// Where the arc's rows and columns land in the four quarters, and which of them the clip keeps.
// Arc column u lands on x = left + u, or x = right - 1 - u in the mirrored quarters; arc row v
// on y = bottom - 1 - v, or y = top + v.
class quarters {
  public:
    quarters(box bounds, box clip, const ellipse_arc& arc)
        : left_(bounds.left), right_(bounds.right), top_(bounds.top), bottom_(bounds.bottom) {
        const std::int64_t clip_left = clip.left, clip_right = clip.right;
        const std::int64_t clip_top = clip.top, clip_bottom = clip.bottom;
        columns_[0] = {clip_left - left_, clip_right - 1 - left_};
        columns_[1] = {right_ - clip_right, right_ - 1 - clip_left};
        rows_[0] = {bottom_ - clip_bottom, bottom_ - 1 - clip_top};
        rows_[1] = {clip_top - top_, clip_bottom - 1 - top_};
        // On an odd width the centre column is its own mirror image, likewise the centre row on
        // an odd height; the mirrored quarters leave them out so that no pixel is lit twice.
        const std::int64_t odd_column = bounds.width() % 2, odd_row = bounds.height() % 2;
        const range all_columns{arc.centre_column(), bounds.width() - 1};
        const range all_rows{arc.first_row(), bounds.height() - 1};
        columns_[0] = columns_[0].within(all_columns);
        columns_[1] = columns_[1].within({all_columns.low + odd_column, all_columns.high});
        rows_[0] = rows_[0].within(all_rows);
        rows_[1] = rows_[1].within({all_rows.low + odd_row, all_rows.high});
    }

    // The arc coordinates some quarter needs. On each axis two ranges that are both in view
    // begin at the quarter's first column (row) or the one after, so nothing else is walked.
    [[nodiscard]] arc_window reach() const {
        const range columns = columns_[0].hull(columns_[1]);
        const range rows = rows_[0].hull(rows_[1]);
        return {columns.low, columns.high, rows.low, rows.high};
    }

    // Calls span(y, x_begin, x_end) for the visible images of arc points low..high of row v.
    template <class Span>
    void emit(std::int64_t v, std::int64_t low, std::int64_t high, Span& span) const {
        for (int mirror_y = 0; mirror_y < 2; ++mirror_y) {
            if (!rows_[mirror_y].holds(v)) continue;
            const auto y = static_cast<int>(mirror_y ? top_ + v : bottom_ - 1 - v);
            const std::int64_t from = std::max(low, columns_[0].low);
            const std::int64_t to = std::min(high, columns_[0].high);
            if (from <= to)
                span(y, static_cast<int>(left_ + from), static_cast<int>(left_ + to + 1));
            const std::int64_t mirrored_from = std::max(low, columns_[1].low);
            const std::int64_t mirrored_to = std::min(high, columns_[1].high);
            if (mirrored_from <= mirrored_to)
                span(y, static_cast<int>(right_ - 1 - mirrored_to),
                     static_cast<int>(right_ - mirrored_from));
        }
    }

  private:
    struct range {
        std::int64_t low, high;
        [[nodiscard]] bool empty() const { return low > high; }
        [[nodiscard]] bool holds(std::int64_t n) const { return n >= low && n <= high; }
        [[nodiscard]] range within(range r) const {
            return {std::max(low, r.low), std::min(high, r.high)};
        }
        // The smallest range holding both, or an empty one.
        [[nodiscard]] range hull(range r) const {
            if (empty()) return r;
            if (r.empty()) return *this;
            return {std::min(low, r.low), std::max(high, r.high)};
        }
    };

    std::int64_t left_, right_, top_, bottom_;
    range columns_[2]; // arc columns in view, unmirrored and mirrored
    range rows_[2];    // arc rows in view, unmirrored and mirrored
};

// Calls span(y, left, right) for disjoint runs of lit pixels inside clip.
template <class Span> void visit_outline(box bounds, box clip, Span&& span) {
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
    arc.walk_rows(q.reach(), [&](std::int64_t v, std::int64_t low, std::int64_t high) {
        q.emit(v, low, high, span);
    });
}

} // namespace

void draw_ellipse(surface_view target, box bounds, box clip, pixel colour) {
    visit_outline(bounds, intersect(clip, target.bounds()), [&](int y, int left, int right) {
        pixel* const row = target.row(y);
        for (pixel* p = row + left; p != row + right; ++p) *p = colour;
    });
}

void visit_ellipse_outline(box bounds, box clip, const std::function<void(int, int, int)>& visit) {
    visit_outline(bounds, clip, visit);
}

std::vector<point> ellipse_pixels(box bounds, box clip) {
    std::vector<point> lit;
    visit_outline(bounds, clip, [&](int y, int left, int right) {
        for (int x = left; x < right; ++x) lit.push_back({x, y});
    });
    return lit;
}

} // namespace vuro::raster
