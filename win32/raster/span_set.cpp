#include "raster/span_set.h"

#include <algorithm>
#include <utility>

namespace vuro::raster {

namespace {

bool before(const span& a, const span& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
}

// Joins sorted spans that overlap or touch, dropping empty ones.
void join_sorted(std::vector<span>& spans) {
    std::size_t kept = 0;
    for (const span& s : spans) {
        if (s.empty()) continue;
        if (kept > 0 && spans[kept - 1].y == s.y && spans[kept - 1].x1 >= s.x0) {
            spans[kept - 1].x1 = std::max(spans[kept - 1].x1, s.x1);
            continue;
        }
        spans[kept++] = s;
    }
    spans.resize(kept);
}

// Where each run starts, from where each ends.
std::vector<std::size_t> starts_of(const std::vector<std::size_t>& ends) {
    std::vector<std::size_t> starts{0};
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) starts.push_back(ends[k]);
    return starts;
}

} // namespace

void merge_spans(std::vector<span>& spans) {
    std::sort(spans.begin(), spans.end(), before);
    join_sorted(spans);
}

void merge_sorted_runs(std::vector<span>& spans, std::vector<std::size_t> ends) {
    while (ends.size() > 1) {
        const std::vector<std::size_t> starts = starts_of(ends);
        std::vector<std::size_t> merged;
        for (std::size_t k = 0; k < ends.size(); k += 2) {
            if (k + 1 < ends.size()) {
                const auto at = [&](std::size_t i) {
                    return spans.begin() + static_cast<std::ptrdiff_t>(i);
                };
                std::inplace_merge(at(starts[k]), at(ends[k]), at(ends[k + 1]), before);
            }
            merged.push_back(ends[std::min(k + 1, ends.size() - 1)]);
        }
        ends = std::move(merged);
    }
    join_sorted(spans);
}

} // namespace vuro::raster
