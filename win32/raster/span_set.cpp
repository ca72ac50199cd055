#include "raster/span_set.h"

#include <algorithm>

namespace vuro::raster {

void merge_spans(std::vector<span>& spans) {
    std::erase_if(spans, [](const span& s) { return s.empty(); });
    std::sort(spans.begin(), spans.end(),
              [](const span& a, const span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    std::size_t kept = 0;
    for (const span& s : spans) {
        if (kept > 0 && spans[kept - 1].y == s.y && spans[kept - 1].x1 >= s.x0) {
            spans[kept - 1].x1 = std::max(spans[kept - 1].x1, s.x1);
            continue;
        }
        spans[kept++] = s;
    }
    spans.resize(kept);
}

} // namespace vuro::raster
