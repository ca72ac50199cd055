/*
 * Walks a one-pixel line and sorts or paints its pixels by a dash pattern. A dash_cursor holds the
 * place in the pattern and refers to a dash_pattern it does not own, which must outlive it. Both
 * line functions jump the cursor over the steps before the visible stretch, consume the pattern
 * along that stretch, and leave the caller's cursor advanced by the whole line, so the next
 * segment of a polyline continues the dashes. Drawing works a run at a time, through a moving
 * pointer when the paints are solid and through coordinates otherwise.
 */
#include "raster/styled_line.h"
#include "raster/line_raster.h"

#include <algorithm>

namespace vuro::raster {

dash_pattern::dash_pattern(std::span<const std::uint64_t> runs) {
    // At most 16 runs are taken, so that an odd list still fits when stored twice. Runs 3, 1, 2
    // become 3, 1, 2, 3, 1, 2 with period 12: the second 3 lands on an odd index and is a gap.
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
    // A solid pattern has count and period 0, which the remainders below could not divide by.
    if (pattern_->solid()) return;
    if (pixels > left_) {
        pixels -= left_;
        // Whole periods lead back to the same place, so the loop below walks about one lap at
        // most. With runs 3, 1 and 3 left, skipping 10 leaves 7, then 3 in the gap, then 2 in the
        // next dash, which has 1 left.
        pixels %= pattern_->period();
        run_ = (run_ + 1) % pattern_->count();
        left_ = pattern_->run(run_);
    }
    // Equality moves on too, so a used-up run or an empty one is never the current run and left_
    // ends at 1 or more.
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
    // The three moves add up to the line's count: with 10 steps and 3..6 visible, 3 + 4 + 3.
    cursor.skip(static_cast<std::uint64_t>(steps.count() - 1 - steps.last()));
}

namespace {

// Steps `count` pixels of a line, painting each with `p` (none when null).
void paint_steps(surface_view s, line_steps::cursor& at, std::int64_t count, const paint* p) {
    if (!p) {
        // Unpainted pixels are still stepped over, so the next run starts at its own pixel.
        for (; count > 0; --count) at.step();
        return;
    }
    if (p->solid()) {
        const mix m = p->solid_mix();
        for (; count > 0; --count) {
            const point q = at.here();
            pixel& px = s.row(q.y)[q.x];
            px = m(px);
            at.step();
        }
        return;
    }
    for (; count > 0; --count) {
        const point q = at.here();
        p->apply_at(s.row(q.y)[q.x], q.x, q.y);
        at.step();
    }
}

// The same for solid paints, with a pointer that follows the walk: a run's mix on each pixel,
// or none.
void mix_steps(surface_view s, const line_steps& steps, dash_cursor& c, mix dash, const mix* gap) {
    line_steps::cursor walk = steps.cursor_at(steps.first());
    const point start = walk.here();
    pixel* at = s.row(start.y) + start.x;
    const std::ptrdiff_t along =
        steps.x_major() ? steps.major_step() : steps.major_step() * s.stride;
    const std::ptrdiff_t across = (steps.x_major() ? s.stride : 1) * steps.minor_step();
    const auto advance = [&] {
        at += along;
        if (walk.moves_across()) at += across;
    };
    // The pointer moves on before each pixel but the first, so never past the last.
    bool first_pixel = true;
    for (std::int64_t i = steps.first(); i <= steps.last();) {
        const auto visible = static_cast<std::uint64_t>(steps.last() - i + 1);
        // At least 1, since run_left() is, so the outer loop advances; a solid pattern's endless
        // run is cut to the visible steps.
        const auto run = static_cast<std::int64_t>(std::min(c.run_left(), visible));
        const mix* m = c.in_dash() ? &dash : gap;
        std::int64_t k = 0;
        if (first_pixel) {
            if (m) *at = (*m)(*at);
            k = 1;
            first_pixel = false;
        }
        if (m) {
            const mix paint_mix = *m;
            for (; k < run; ++k) {
                advance();
                *at = paint_mix(*at);
            }
        } else {
            for (; k < run; ++k) advance();
        }
        c.skip(static_cast<std::uint64_t>(run));
        i += run;
    }
}

} // namespace

void draw_dashed_line(const target& t, point from, point to, dash_cursor& cursor,
                      const paint& dashes, const paint* gaps) {
    const surface_view s = t.surface;
    const bool solid = dashes.solid() && (!gaps || gaps->solid());
    const mix gap_mix = gaps ? gaps->solid_mix() : mix{};
    std::int64_t count = 0;
    for (const box& clip : t.clip) {
        const line_steps steps(from, to, clip);
        count = steps.count();
        if (steps.first() > steps.last()) continue;
        // Each clip box starts from a copy of the caller's cursor, so the dashes fall on the same
        // pixels however the clip is divided.
        dash_cursor c = cursor;
        c.skip(static_cast<std::uint64_t>(steps.first()));
        if (solid) {
            mix_steps(s, steps, c, dashes.solid_mix(), gaps ? &gap_mix : nullptr);
            continue;
        }
        line_steps::cursor at = steps.cursor_at(steps.first());
        // A run of the pattern at a time: its pixels all take one paint.
        for (std::int64_t i = steps.first(); i <= steps.last();) {
            const auto visible = static_cast<std::uint64_t>(steps.last() - i + 1);
            const auto run = static_cast<std::int64_t>(std::min(c.run_left(), visible));
            paint_steps(s, at, run, c.in_dash() ? &dashes : gaps);
            c.skip(static_cast<std::uint64_t>(run));
            i += run;
        }
    }
    // With no clip boxes the loop never sets the count, yet the cursor must still move past the
    // line.
    if (t.clip.empty()) count = line_steps(from, to, {0, 0, 0, 0}).count();
    cursor.skip(static_cast<std::uint64_t>(count));
}

} // namespace vuro::raster
