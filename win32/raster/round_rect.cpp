#include "raster/round_rect.h"
#include "raster/ellipse.h"
#include "raster/span_set.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vuro::raster {

namespace {

// The corner ellipse's pixels moved to each corner: a pixel left of the ellipse's middle goes
// to the left corners, right of it to the right ones, and likewise for rows.
std::vector<span> outline_pixels(const round_rect& r, box clip) {
    const box b = r.bounds;
    std::vector<span> out;
    const int cw = r.corner_width, ch = r.corner_height;
    if (cw < 3 || ch < 3) {
        const int first = std::max(b.top, clip.top), last = std::min(b.bottom, clip.bottom);
        if (b.width() <= 2 || b.height() <= 2) {
            for (int y = first; y < last; ++y) out.push_back({y, b.left, b.right});
            return out;
        }
        out.push_back({b.top, b.left, b.right});
        out.push_back({b.bottom - 1, b.left, b.right});
        for (int y = std::max(first, b.top + 1); y < std::min(last, b.bottom - 1); ++y) {
            out.push_back({y, b.left, b.left + 1});
            out.push_back({y, b.right - 1, b.right});
        }
        return out;
    }
    const box corner{b.left, b.top, b.left + cw, b.top + ch};
    // A box may span the whole int range: the shifts are worked out in 64 bits, and every
    // pixel they move lands inside the box again.
    const std::int64_t shift_x = b.width() - cw, shift_y = b.height() - ch;
    const int mid_x = b.left + cw / 2, mid_y = b.top + ch / 2;
    for (const point p : ellipse_pixels(corner, corner)) {
        const bool left = p.x < mid_x || (cw % 2 == 1 && p.x == mid_x);
        const bool right = p.x >= mid_x;
        const bool top = p.y < mid_y || (ch % 2 == 1 && p.y == mid_y);
        const bool bottom = p.y >= mid_y;
        const int moved_x = static_cast<int>(p.x + shift_x);
        const int moved_y = static_cast<int>(p.y + shift_y);
        const int x = left ? p.x : moved_x;
        if (top) out.push_back({p.y, x, x + 1});
        if (bottom) out.push_back({moved_y, x, x + 1});
        if (left && right) {
            if (top) out.push_back({p.y, moved_x, moved_x + 1});
            if (bottom) out.push_back({moved_y, moved_x, moved_x + 1});
        }
    }
    // The straight edges between the corners' ends.
    const int edge_left = b.left + (cw - 1) / 2, edge_right = b.right - 1 - (cw - 1) / 2;
    const int edge_top = b.top + (ch - 1) / 2, edge_bottom = b.bottom - 1 - (ch - 1) / 2;
    out.push_back({b.top, edge_left, edge_right + 1});
    out.push_back({b.bottom - 1, edge_left, edge_right + 1});
    for (int y = std::max(edge_top, clip.top); y <= std::min(edge_bottom, clip.bottom - 1); ++y) {
        out.push_back({y, b.left, b.left + 1});
        out.push_back({y, b.right - 1, b.right});
    }
    return out;
}

} // namespace

namespace {

std::vector<span> clipped_outline(const round_rect& r, box clip) {
    std::vector<span> out = outline_pixels(r, clip);
    std::erase_if(out, [&](const span& s) { return s.y < clip.top || s.y >= clip.bottom; });
    merge_spans(out);
    return out;
}

// The outline of a figure of one size and corner with its box at (0, 0): the same pixels,
// moved, as that of any box of the size. The last one asked for is kept, as a picture often
// repeats a figure.
const std::vector<span>& outline_at_origin(int width, int height, int corner_width,
                                           int corner_height) {
    struct kept_outline {
        int width = -1, height = -1, corner_width = -1, corner_height = -1;
        std::vector<span> spans;
    };
    thread_local kept_outline kept;
    if (kept.width != width || kept.height != height || kept.corner_width != corner_width ||
        kept.corner_height != corner_height) {
        const box b{0, 0, width, height};
        kept.spans = clipped_outline({b, corner_width, corner_height}, b);
        kept = {width, height, corner_width, corner_height, std::move(kept.spans)};
    }
    return kept.spans;
}

} // namespace

std::vector<span> round_rect_outline(const round_rect& r, box clip) {
    const box b = r.bounds;
    // Only a figure whose rows all lie in the clip is moved from the kept one, so that the work
    // still follows the clip's rows.
    // A figure taller than a screen is not kept: its outline would hold its memory for the rest
    // of the run.
    constexpr int widest_kept = 1 << 24;
    constexpr int tallest_kept = 1 << 14;
    if (b.top < clip.top || b.bottom > clip.bottom || b.empty() ||
        std::int64_t{b.right} - b.left > widest_kept || b.height() > tallest_kept)
        return clipped_outline(r, clip);
    const auto& kept = outline_at_origin(b.width(), b.height(), r.corner_width, r.corner_height);
    std::vector<span> out(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        out[i] = {kept[i].y + b.top, kept[i].x0 + b.left, kept[i].x1 + b.left};
    return out;
}

std::vector<span> round_rect_inside(const round_rect& r, box clip) {
    return inside_of_outline(round_rect_outline(r, clip));
}

std::vector<span> inside_of_outline(const std::vector<span>& outline) {
    std::vector<span> out;
    out.reserve(outline.size());
    for (const span& s : outline) {
        if (!out.empty() && out.back().y == s.y)
            out.back().x1 = std::max(out.back().x1, s.x1);
        else
            out.push_back(s);
    }
    return out;
}

} // namespace vuro::raster
