// Lines of a one-pixel pen with a dash pattern: the pixels the line would light (line_raster.h)
// are counted from its start, along the line, and each falls in a dash or in a gap of the
// pattern. A polyline carries the count on from one segment to the next.
#pragma once

#include "raster/paint.h"
#include "raster/span.h"
#include "raster/target.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vuro::raster {

// Runs in pixels, alternately dash and gap, the first a dash. An odd number of runs repeats
// with dashes and gaps swapped, so the pattern is kept as twice the runs then.
class dash_pattern {
  public:
    static constexpr std::size_t max_runs = 32;

    dash_pattern() = default; // solid: one endless dash
    explicit dash_pattern(std::span<const std::uint64_t> runs);
    // Only the runs in use are copied: every pen shape holds a pattern, most of them solid.
    dash_pattern(const dash_pattern& other) { *this = other; }
    dash_pattern& operator=(const dash_pattern& other) {
        std::copy_n(other.runs_.begin(), other.count_, runs_.begin());
        count_ = other.count_;
        period_ = other.period_;
        return *this;
    }

    [[nodiscard]] bool solid() const { return count_ == 0; }
    [[nodiscard]] std::size_t count() const { return count_; }
    [[nodiscard]] std::uint64_t run(std::size_t i) const { return runs_[i]; }
    [[nodiscard]] std::uint64_t period() const { return period_; }

  private:
    std::array<std::uint64_t, max_runs> runs_; // the first count_ are set
    std::size_t count_ = 0;
    std::uint64_t period_ = 0;
};

// Where a stroke stands in its pattern.
class dash_cursor {
  public:
    explicit dash_cursor(const dash_pattern& pattern) : pattern_(&pattern) { restart(); }

    void restart();
    [[nodiscard]] bool in_dash() const { return pattern_->solid() || run_ % 2 == 0; }
    // The pixels left in the current run, at least 1; a solid pattern's one run never ends.
    [[nodiscard]] std::uint64_t run_left() const { return pattern_->solid() ? UINT64_MAX : left_; }
    // Moves on by one pixel, or by many.
    void step();
    void skip(std::uint64_t pixels);

  private:
    const dash_pattern* pattern_;
    std::size_t run_ = 0;
    std::uint64_t left_ = 0; // pixels left in the current run
};

// The pixels a stroke lights, as spans: those of its dashes and those of its gaps (which an
// opaque background paints). Neighbouring pixels of a row are one span.
struct dashed_spans {
    std::vector<span> dashes;
    std::vector<span> gaps;

    void clear() {
        dashes.clear();
        gaps.clear();
    }
};

// The pixels of the line from `from` to `to` (the end point not lit) inside `clip`, sorted by
// the pattern from where `cursor` stands; the cursor moves on by the line's length in pixels,
// visible or not.
void dash_line(point from, point to, box clip, dash_cursor& cursor, dashed_spans& out);

// The same drawn straight through the target's clip: dashes with `dashes`, gaps with `gaps`
// when given. Each pixel is painted once.
void draw_dashed_line(const target& t, point from, point to, dash_cursor& cursor,
                      const paint& dashes, const paint* gaps);

// Adds a pixel to a list of spans, joining it to the last span where they touch.
inline void add_pixel(std::vector<span>& spans, int x, int y) {
    if (!spans.empty()) {
        span& last = spans.back();
        if (last.y == y && x == last.x1) {
            ++last.x1;
            return;
        }
        if (last.y == y && x == last.x0 - 1) {
            --last.x0;
            return;
        }
    }
    spans.push_back({y, x, x + 1});
}

} // namespace vuro::raster
