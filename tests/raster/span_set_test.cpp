// Spans gathered from several shapes become one set: sorted row by row, overlapping and touching
// spans joined, empty ones dropped, whether the spans crowd a few rows or spread over many.
#include "raster/span_set.h"

#include <gtest/gtest.h>

namespace vuro::raster {
namespace {

TEST(span_set, merging_sorts_joins_and_drops_whatever_the_rows) {
    struct merge_case {
        const char* name;
        std::vector<span> in, out;
    };
    const merge_case cases[] = {
        {"few rows, out of order",
         {{3, 5, 6}, {1, 0, 2}, {3, 1, 3}, {1, 2, 4}, {3, 2, 5}, {2, 7, 7}, {1, 9, 10}},
         {{1, 0, 4}, {1, 9, 10}, {3, 1, 6}}},
        {"rows far apart",
         {{1000000, 4, 8}, {-1000000, 0, 1}, {1000000, 0, 5}},
         {{-1000000, 0, 1}, {1000000, 0, 8}}},
        {"a crowded row", {}, {{0, 0, 40}}},
    };
    for (const auto& c : cases) {
        std::vector<span> spans = c.in;
        if (spans.empty())
            for (int x = 39; x >= 0; --x) spans.push_back({0, x, x + 1});
        merge_spans(spans);
        EXPECT_EQ(spans, c.out) << c.name;
    }
}

// Runs that are each sorted merge to the same set as a sort of everything.
TEST(span_set, sorted_runs_merge_as_a_whole_sort_would) {
    std::vector<span> runs{{0, 0, 3}, {2, 5, 9}, {4, 1, 2}, // run 1
                           {0, 2, 6}, {1, 0, 1}, {4, 2, 4}, // run 2
                           {2, 0, 4}, {3, 3, 3}};           // run 3
    std::vector<span> all = runs;
    merge_sorted_runs(runs, {3, 6, 8});
    merge_spans(all);
    EXPECT_EQ(runs, all);
    EXPECT_EQ(runs, (std::vector<span>{{0, 0, 6}, {1, 0, 1}, {2, 0, 4}, {2, 5, 9}, {4, 1, 4}}));
}

} // namespace
} // namespace vuro::raster
