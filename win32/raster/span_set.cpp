/*
 * Puts spans into row and column order, then joins them in one pass. merge_spans picks a
 * comparison sort or a counting sort by how densely the spans fill their rows, while
 * merge_sorted_runs builds on the order its runs already have. Both end in join_sorted, which
 * relies on that order.
 */
#include "raster/span_set.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vuro::raster {

namespace {

// Spans with equal y and x0 may come out in either order; join_sorted takes the larger x1, so the
// result is the same.
bool before(const span& a, const span& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
}

// Joins sorted spans that overlap or touch, dropping empty ones.
void join_sorted(std::vector<span>& spans) {
    std::size_t kept = 0;
    for (const span& s : spans) {
        if (s.empty()) continue;
        // Half-open ends make >= join touching spans: 2..5 and 5..9 become 2..9.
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
    if (spans.size() < 2) return join_sorted(spans);
    const auto [low, high] = std::minmax_element(
        spans.begin(), spans.end(), [](const span& a, const span& b) { return a.y < b.y; });
    // Worked out in 64 bits, as rows may lie at both ends of the int range. Ten spans over 40 rows
    // are counted, over 41 sorted, which keeps the table in proportion to the spans.
    const std::int64_t rows = std::int64_t{high->y} - low->y + 1;
    if (rows > 4 * static_cast<std::int64_t>(spans.size())) {
        std::sort(spans.begin(), spans.end(), before);
        return join_sorted(spans);
    }
    // Few rows for the spans (an outline's): counted into their rows, then each row's few
    // spans put in order by insertion.
    const int top = low->y;
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(rows) + 1, 0);
    // Counting one slot up makes the running sum give each row's start: rows of 2, 0 and 3 spans
    // give 0, 2, 2, 5.
    for (const span& s : spans) ++starts[static_cast<std::size_t>(s.y - top) + 1];
    for (std::size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
    std::vector<span> sorted(spans.size());
    // The write positions are a copy, because starts must still mark each row's limits below.
    std::vector<std::uint32_t> at(starts.begin(), starts.end() - 1);
    for (const span& s : spans) sorted[at[static_cast<std::size_t>(s.y - top)]++] = s;
    for (std::size_t r = 0; r + 1 < starts.size(); ++r) {
        const auto first = sorted.begin() + starts[r], last = sorted.begin() + starts[r + 1];
        if (last - first > 16) {
            std::sort(first, last, before);
            continue;
        }
        for (auto i = first + (first != last); i < last; ++i)
            for (auto j = i; j > first && before(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    }
    spans.swap(sorted);
    join_sorted(spans);
}

// An odd last run passes through unmerged: ends {3, 5, 9} become {5, 9}, then {9}. The last end
// must be spans.size(), or the tail stays out of the merge.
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
