// Spans gathered from several shapes made into one set of pixels: each pixel once, so that a
// raster operation such as XOR touches it once.
#pragma once

#include "raster/span.h"

#include <vector>

namespace vuro::raster {

// Sorts the spans row by row, left to right, and joins those that overlap or touch.
void merge_spans(std::vector<span>& spans);

// The same for spans made of runs that are each sorted already: run k ends before ends[k].
// Runs are merged pairwise, in n log k.
void merge_sorted_runs(std::vector<span>& spans, std::vector<std::size_t> ends);

} // namespace vuro::raster
