// Dashed lines of a geometric (wide) pen. The pattern's runs are measured along the line in
// pixels of its true length and carried on from segment to segment. Each dash is cut into one
// piece per segment it covers, a piece being the segment's band (wide_line.h) between two
// points of the line: each point the exact place on the segment with its distance from the
// segment's start cut to whole pixels. Every piece gets the pen's caps at both ends and no
// joins; with round or square caps, the caps' reach (half the width at each end) comes out of
// each dash and goes to the gaps, so that the pattern keeps its look.
#pragma once

#include "raster/span.h"
#include "raster/styled_line.h"
#include "raster/wide_line.h"

#include <span>
#include <vector>

namespace vuro::raster {

// Where a dashed stroke stands in its pattern, in pixels of length along the line.
class wide_dash_cursor {
  public:
    // The pattern's runs, for a pen whose caps are `cap` and width `width`.
    wide_dash_cursor(const dash_pattern& pattern, line_cap cap, int width);

    void restart();
    [[nodiscard]] bool in_dash() const { return run_ % 2 == 0; }
    [[nodiscard]] double run_left() const { return left_; }
    // The length of the whole pattern; 0 when every run is empty.
    [[nodiscard]] double period() const { return period_; }
    // Whether every dash is empty (dots whose caps are all of them).
    [[nodiscard]] bool dots_only() const { return dots_only_; }
    // Whether the current run has only just begun.
    [[nodiscard]] bool at_run_start() const { return left_ == run_length(run_); }
    // Moves on by `length`, at most run_left(); at the end of a run, to the next.
    void advance(double length);
    // Moves on by any length, whole periods at once.
    void skip(double length);
    // At the end of a segment: what is left of the run rounded up to whole pixels, so that the
    // pattern moves on by the segment's length cut to whole pixels.
    void end_segment();

  private:
    [[nodiscard]] double run_length(std::size_t i) const;

    const dash_pattern* pattern_;
    double cap_share_ = 0; // what a dash gives its gaps for its caps
    double period_ = 0;
    bool dots_only_ = true;
    std::size_t run_ = 0;
    double left_ = 0;
};

// The pixels of the dashed polyline through `points` (closed: back to the first point) inside
// `clip`, sorted and merged (span_set.h); the cursor moves on by the polyline's length.
// Repeated points are passed over.
void stroke_wide_dashed(std::span<const point> points, bool closed, const wide_pen& pen,
                        wide_dash_cursor& cursor, box clip, std::vector<span>& out);

} // namespace vuro::raster
