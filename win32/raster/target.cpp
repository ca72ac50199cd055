#include "raster/target.h"

#include <algorithm>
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

namespace {

// Spans inside one clip box in a solid paint: each cut by the box and painted in place, without
// a call per span.
void fill_solid_spans(surface_view s, box clip, std::span<const span> spans, mix m) {
    for (const span& sp : spans) {
        if (sp.y < clip.top || sp.y >= clip.bottom) continue;
        const int x0 = std::max(sp.x0, clip.left), x1 = std::min(sp.x1, clip.right);
        if (x0 >= x1) continue;
        pixel* row = s.row(sp.y);
        if (m.stores()) {
            fill_pixels(row + x0, x1 - x0, m.flip);
            continue;
        }
        for (int x = x0; x < x1; ++x) row[x] = m(row[x]);
    }
}

} // namespace

void fill(const target& t, std::span<const span> spans, const paint& p) {
    if (p.leaves_all() || t.clip.empty()) return;
    if (t.clip.size() == 1 && p.solid())
        return fill_solid_spans(t.surface, t.bounds, spans, p.solid_mix());
    for (const span& s : spans) fill(t, s, p);
}

namespace {

// A solid paint's rows, the loops inline: a box one column wide (a figure's side) costs a load
// and a store a row.
void fill_solid(surface_view s, box part, mix m) {
    const int width = part.right - part.left;
    pixel* row = s.row(part.top) + part.left;
    if (m.stores()) {
        for (int y = part.top; y < part.bottom; ++y, row += s.stride)
            fill_pixels(row, width, m.flip);
        return;
    }
    if (width == 1) {
        for (int y = part.top; y < part.bottom; ++y, row += s.stride) *row = m(*row);
        return;
    }
    for (int y = part.top; y < part.bottom; ++y, row += s.stride)
        for (int x = 0; x < width; ++x) row[x] = m(row[x]);
}

} // namespace

void fill(const target& t, box area, const paint& p) {
    if (p.leaves_all()) return;
    for (const box& clip : t.clip) {
        const box part = intersect(area, clip);
        if (part.empty()) continue;
        if (p.solid()) {
            fill_solid(t.surface, part, p.solid_mix());
            continue;
        }
        for (int y = part.top; y < part.bottom; ++y)
            p.apply_row(t.surface.row(y), y, part.left, part.right);
    }
}

namespace {

// The two sides of a frame inside one clip box, a row at a time: the two pixels of a row are
// independent, so their loads overlap.
void mix_sides(surface_view s, box clip, box area, mix m) {
    const int top = std::max(area.top + 1, clip.top),
              bottom = std::min(area.bottom - 1, clip.bottom);
    const bool left = area.left >= clip.left && area.left < clip.right;
    const bool right = area.right - 1 >= clip.left && area.right - 1 < clip.right;
    if (top >= bottom) return;
    pixel* row = s.row(top);
    if (left && right) {
        const std::ptrdiff_t l = area.left, r = area.right - 1;
        for (int y = top; y < bottom; ++y, row += s.stride) {
            row[l] = m(row[l]);
            row[r] = m(row[r]);
        }
        return;
    }
    if (!left && !right) return;
    const std::ptrdiff_t x = left ? area.left : area.right - 1;
    for (int y = top; y < bottom; ++y, row += s.stride) row[x] = m(row[x]);
}

} // namespace

void fill_frame(const target& t, box area, const paint& p) {
    if (area.width() <= 2 || area.height() <= 2) {
        fill(t, area, p);
        return;
    }
    fill(t, box{area.left, area.top, area.right, area.top + 1}, p);
    fill(t, box{area.left, area.bottom - 1, area.right, area.bottom}, p);
    if (t.clip.size() == 1 && p.solid()) {
        mix_sides(t.surface, t.clip.front(), area, p.solid_mix());
        return;
    }
    fill(t, box{area.left, area.top + 1, area.left + 1, area.bottom - 1}, p);
    fill(t, box{area.right - 1, area.top + 1, area.right, area.bottom - 1}, p);
}

void plot(const target& t, point at, const paint& p) {
    if (at.x == INT_MAX) return;
    t.visible_parts({at.y, at.x, at.x + 1},
                    [&](int y, int x, int) { p.apply_at(t.surface.row(y)[x], x, y); });
}

} // namespace vuro::raster
