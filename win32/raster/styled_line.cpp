#include "raster/styled_line.h"
#include "raster/line_raster.h"

#include <algorithm>

namespace vuro::raster {

dash_pattern::dash_pattern(std::span<const std::uint64_t> runs) {
    const std::size_t n = std::min(runs.size(), max_runs / 2);
    const std::size_t repeats = n % 2 == 1 ? 2 : 1;
    for (std::size_t r = 0; r < repeats; ++r)
        for (std::size_t i = 0; i < n; ++i) runs_[count_++] = runs[i];
    for (std::size_t i = 0; i < count_; ++i) period_ += runs_[i];
    // A pattern of nothing but empty runs draws as solid.
    if (period_ == 0) count_ = 0;
}

void dash_cursor::restart() {
    run_ = 0;
    left_ = pattern_->solid() ? 0 : pattern_->run(0);
    // Empty runs are passed over.
    if (!pattern_->solid()) skip(0);
}

void dash_cursor::step() {
    if (pattern_->solid()) return;
    skip(1);
}

void dash_cursor::skip(std::uint64_t pixels) {
    if (pattern_->solid()) return;
    if (pixels > left_) {
        pixels -= left_;
        pixels %= pattern_->period();
        run_ = (run_ + 1) % pattern_->count();
        left_ = pattern_->run(run_);
    }
    while (pixels >= left_) {
        pixels -= left_;
        run_ = (run_ + 1) % pattern_->count();
        left_ = pattern_->run(run_);
    }
    left_ -= pixels;
}

void dash_line(point from, point to, box clip, dash_cursor& cursor, dashed_spans& out) {
    const line_steps steps(from, to, clip);
    if (steps.first() > steps.last()) {
        cursor.skip(static_cast<std::uint64_t>(steps.count()));
        return;
    }
    cursor.skip(static_cast<std::uint64_t>(steps.first()));
    for (std::int64_t i = steps.first(); i <= steps.last(); ++i) {
        const point p = steps.at(i);
        add_pixel(cursor.in_dash() ? out.dashes : out.gaps, p.x, p.y);
        cursor.step();
    }
    cursor.skip(static_cast<std::uint64_t>(steps.count() - 1 - steps.last()));
}

void draw_dashed_line(const target& t, point from, point to, dash_cursor& cursor,
                      const paint& dashes, const paint* gaps) {
    const surface_view s = t.surface;
    std::int64_t count = 0;
    for (const box& clip : t.clip) {
        const line_steps steps(from, to, clip);
        count = steps.count();
        if (steps.first() > steps.last()) continue;
        dash_cursor c = cursor;
        c.skip(static_cast<std::uint64_t>(steps.first()));
        line_steps::cursor at = steps.cursor_at(steps.first());
        for (std::int64_t i = steps.first(); i <= steps.last(); ++i) {
            const point p = at.here();
            if (c.in_dash())
                dashes.apply_at(s.row(p.y)[p.x], p.x, p.y);
            else if (gaps)
                gaps->apply_at(s.row(p.y)[p.x], p.x, p.y);
            c.step();
            at.step();
        }
    }
    if (t.clip.empty()) count = line_steps(from, to, {0, 0, 0, 0}).count();
    cursor.skip(static_cast<std::uint64_t>(count));
}

} // namespace vuro::raster
