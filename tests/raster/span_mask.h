// For the scan source tests: spans drawn as text masks, one string a row, so that a test reads as
// the picture it expects.
#pragma once

#include "raster/span.h"

#include <string>
#include <vector>

namespace vuro::raster::testing {

// Marks the pixels of `spans` inside area with `mark` over rows of '.'.
inline void mark_spans(std::vector<std::string>& rows, box area, const std::vector<span>& spans,
                       char mark) {
    for (const span& s : spans)
        for (int x = s.x0; x < s.x1; ++x)
            if (area.contains(x, s.y)) rows[s.y - area.top][x - area.left] = mark;
}

inline std::vector<std::string> mask_of(const std::vector<span>& spans, box area, char mark = '#') {
    std::vector<std::string> rows(static_cast<std::size_t>(area.height()),
                                  std::string(static_cast<std::size_t>(area.width()), '.'));
    mark_spans(rows, area, spans, mark);
    return rows;
}

} // namespace vuro::raster::testing
