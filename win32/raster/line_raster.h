// Lines of a one-pixel cosmetic pen: every pixel from the start point up to, but not including,
// the end point. Along the major axis each step lights one pixel; the minor coordinate is the
// exact one rounded half down, so a line and its reverse light the same pixels (apart from the
// end points).
#pragma once

#include "raster/paint.h"
#include "raster/surface.h"
#include "raster/target.h"

#include <cstdint>
#include <span>

namespace vuro::raster {

// The steps of a line that land inside a clip box: step i (0 for the start point) lies at
// major coordinate major_start + major_step * i and minor coordinate minor_at(i).
class line_steps {
  public:
    line_steps(point from, point to, box clip);

    // Every step of the line, visible or not; the end point is not one.
    [[nodiscard]] std::int64_t count() const { return n_; }
    // The visible steps are first..last; none when first > last.
    [[nodiscard]] std::int64_t first() const { return first_; }
    [[nodiscard]] std::int64_t last() const { return last_; }
    [[nodiscard]] point at(std::int64_t i) const;
    // Which way a step moves: along the major axis always, across it sometimes.
    [[nodiscard]] bool x_major() const { return x_major_; }
    [[nodiscard]] int major_step() const { return static_cast<int>(major_step_); }
    [[nodiscard]] int minor_step() const { return minor_delta_ < 0 ? -1 : 1; }

    // Walks the steps one by one with an error term instead of a division a step: placed at a
    // step exactly, then kept equal to at(i) as it moves on.
    class cursor {
      public:
        [[nodiscard]] point here() const {
            const auto m = static_cast<int>(major_), k = static_cast<int>(minor_);
            return x_major_ ? point{m, k} : point{k, m};
        }
        void step() {
            major_ += major_step_;
            remainder_ -= twice_delta_;
            if (remainder_ < 0) {
                remainder_ += twice_steps_;
                ++minor_;
            } else if (remainder_ >= twice_steps_) {
                remainder_ -= twice_steps_;
                --minor_;
            }
        }

        // The same step told only as whether it moves across the major axis, for walks that
        // keep their own place.
        bool moves_across() {
            remainder_ -= twice_delta_;
            if (remainder_ < 0) {
                remainder_ += twice_steps_;
                return true;
            }
            if (remainder_ >= twice_steps_) {
                remainder_ -= twice_steps_;
                return true;
            }
            return false;
        }

        // The next `count` steps told the same way, visit(moves_across) for each. A line's
        // minor coordinate moves one way only, so only that way's carry is looked for.
        template <class Visit> void walk_across(std::int64_t count, Visit&& visit) {
            std::int64_t r = remainder_;
            if (twice_delta_ >= 0) {
                for (; count > 0; --count) {
                    r -= twice_delta_;
                    const bool across = r < 0;
                    if (across) r += twice_steps_;
                    visit(across);
                }
            } else {
                for (; count > 0; --count) {
                    r -= twice_delta_;
                    const bool across = r >= twice_steps_;
                    if (across) r -= twice_steps_;
                    visit(across);
                }
            }
            remainder_ = r;
        }

      private:
        friend class line_steps;
        bool x_major_ = true;
        std::int64_t major_ = 0, major_step_ = 1, minor_ = 0;
        // minor = start + ceil((2 i delta - n) / 2n); remainder = that ceiling times 2n less
        // the numerator, in [0, 2n).
        std::int64_t remainder_ = 0, twice_delta_ = 0, twice_steps_ = 1;
    };
    [[nodiscard]] cursor cursor_at(std::int64_t i) const;

  private:
    [[nodiscard]] std::int64_t minor_at(std::int64_t i) const;

    bool x_major_ = true;
    std::int64_t n_ = 0, first_ = 0, last_ = -1;
    std::int64_t major_start_ = 0, major_step_ = 1, minor_start_ = 0, minor_delta_ = 0;
};

// Calls visit(i, x, y) for the visible steps of the line, in order.
template <class Visit> void walk_line(point from, point to, box clip, Visit&& visit) {
    const line_steps steps(from, to, clip);
    if (steps.first() > steps.last()) return;
    line_steps::cursor c = steps.cursor_at(steps.first());
    for (std::int64_t i = steps.first(); i <= steps.last(); ++i) {
        const point p = c.here();
        visit(i, p.x, p.y);
        c.step();
    }
}

// Draws the line from `from` to `to` with the paint, where the target's clip shows it; the work
// follows the visible part of the line, however long the line is. Each pixel is painted once.
void draw_line(const target& t, point from, point to, const paint& p);
// The same with a plain colour inside one box.
void draw_line(surface_view target, point from, point to, box clip, pixel colour);

// The lines between consecutive points (closed: and from the last back to the first), each as
// draw_line draws it; what the lines share is looked at once, as a flattened curve has many
// short ones.
void draw_polyline(const target& t, std::span<const point> points, bool closed, const paint& p);

} // namespace vuro::raster
