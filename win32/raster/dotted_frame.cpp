#include "raster/dotted_frame.h"

#include <algorithm>
#include <cstdint>

namespace vuro::raster {

namespace {

// The pixels of one straight run from `first` to `last` (inclusive) where the step count
// `start + distance from first` is even, limited to what lies in [low, high).
template <class Plot>
void every_other(std::int64_t first, std::int64_t last, std::int64_t start, std::int64_t low,
                 std::int64_t high, Plot&& plot_at) {
    const std::int64_t from = std::max(std::min(first, last), low);
    const std::int64_t to = std::min(std::max(first, last), high - 1);
    for (std::int64_t v = from; v <= to; ++v) {
        const std::int64_t step = start + (v > first ? v - first : first - v);
        if (step % 2 == 0) plot_at(static_cast<int>(v));
    }
}

} // namespace

void plot_dotted_frame(const target& t, box area, const paint& p) {
    if (area.empty()) return;
    const std::int64_t left = area.left, top = area.top;
    const std::int64_t right = std::int64_t{area.right} - 1, bottom = std::int64_t{area.bottom} - 1;
    const box& b = t.bounds;
    auto at = [&](std::int64_t x, std::int64_t y) {
        plot(t, {static_cast<int>(x), static_cast<int>(y)}, p);
    };
    const std::int64_t width = right - left, height = bottom - top; // steps along each side
    if (width == 0) {
        // One column: down and back up cancel out everywhere but the two ends.
        at(left, top);
        if (height > 0 && height % 2 == 0) at(left, bottom);
        return;
    }
    if (height == 0) {
        // One row: along the top and back along the bottom, which is the same row.
        if (width % 2 == 0) at(left, top);
        return;
    }
    if (top >= b.top && top < b.bottom)
        every_other(right, left, 0, b.left, b.right, [&](int x) { at(x, top); });
    if (left >= b.left && left < b.right)
        every_other(top + 1, bottom, width + 1, b.top, b.bottom, [&](int y) { at(left, y); });
    if (bottom >= b.top && bottom < b.bottom)
        every_other(left + 1, right, width + height + 1, b.left, b.right,
                    [&](int x) { at(x, bottom); });
    if (right >= b.left && right < b.right)
        every_other(bottom - 1, top + 1, 2 * width + height + 1, b.top, b.bottom,
                    [&](int y) { at(right, y); });
}

} // namespace vuro::raster
