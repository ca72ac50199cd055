#include "raster/target.h"

#include <climits>

namespace vuro::raster {

bool target::shows(point p) const {
    if (p.x == INT_MAX) return false; // a pixel there has no end column in int
    bool shown = false;
    visible_parts({p.y, p.x, p.x + 1}, [&](int, int, int) { shown = true; });
    return shown;
}

void fill(const target& t, span s, const paint& p) {
    t.visible_parts(s, [&](int y, int x0, int x1) { p.apply_row(t.surface.row(y), y, x0, x1); });
}

void fill(const target& t, std::span<const span> spans, const paint& p) {
    if (p.leaves_all()) return;
    for (const span& s : spans) fill(t, s, p);
}

void fill(const target& t, box area, const paint& p) {
    if (p.leaves_all()) return;
    for (const box& clip : t.clip) {
        const box part = intersect(area, clip);
        if (part.empty()) continue;
        for (int y = part.top; y < part.bottom; ++y)
            p.apply_row(t.surface.row(y), y, part.left, part.right);
    }
}

void plot(const target& t, point at, const paint& p) {
    if (at.x == INT_MAX) return;
    t.visible_parts({at.y, at.x, at.x + 1},
                    [&](int y, int x, int) { p.apply_at(t.surface.row(y)[x], x, y); });
}

} // namespace vuro::raster
