#include "raster/polygon_scan.h"
#include "raster/scratch.h"

#include <algorithm>
#include <cstdint>

namespace vuro::raster {

namespace {

__extension__ using wide = __int128;

// An edge directed downwards: it covers rows top .. bottom - 1, and `winding` says whether the
// outline ran down (+1) or up (-1) along it.
struct edge {
    std::int64_t top, bottom;
    std::int64_t x0, y0, dx, dy; // from (x0, y0), dy > 0
    int winding;
    // While active: the crossing of the current row (x) and what its ceiling rounded up (rest,
    // in [0, dy)), so that the next row's crossing follows without a division; a row's move,
    // dx / dy, as whole columns (step) and what is left over (step_rest, in [0, dy)). Each
    // changing field sits beside a constant one: two that change side by side would be moved
    // as one vector, which the next row then reads back half by half, waiting on memory.
    std::int64_t x = 0, step = 0, rest = 0, step_rest = 0;
};

std::int64_t ceil_div(wide num, std::int64_t den) {
    // Figures of the screen's size divide in 64 bits.
    if (num >= INT64_MIN && num <= INT64_MAX) {
        const auto n = static_cast<std::int64_t>(num);
        return n / den + (n % den != 0 && n > 0 ? 1 : 0);
    }
    wide q = num / den;
    if (num % den != 0 && num > 0) ++q;
    return static_cast<std::int64_t>(q);
}

// The first pixel column at or right of where the edge crosses row y.
std::int64_t crossing_at(const edge& e, std::int64_t y) {
    return e.x0 + ceil_div(wide{y - e.y0} * e.dx, e.dy);
}

// Places the edge at row y exactly. An edge met at its top row crosses it at its start, and
// one that ends below this row moves on without ever stepping: neither needs a division, and
// an outline of short edges (a pie's arc, a pixel a vertex) has mostly such.
void enter(edge& e, std::int64_t y) {
    if (y == e.y0) {
        e.x = e.x0;
        e.rest = 0;
    } else {
        e.x = crossing_at(e, y);
        e.rest = static_cast<std::int64_t>(wide{e.x - e.x0} * e.dy - wide{y - e.y0} * e.dx);
    }
    if (e.bottom - y <= 1) return;
    if (e.dx >= INT32_MIN && e.dx <= INT32_MAX && e.dy <= INT32_MAX) {
        // In 32 bits, which divide several times faster.
        const auto dx = static_cast<std::int32_t>(e.dx), dy = static_cast<std::int32_t>(e.dy);
        e.step = dx / dy;
        e.step_rest = dx % dy;
    } else {
        e.step = e.dx / e.dy;
        e.step_rest = e.dx % e.dy;
    }
    if (e.step_rest < 0) {
        --e.step;
        e.step_rest += e.dy;
    }
}

// Moves the edge on to the next row: the numerator grows by dx, the crossing by its whole
// columns, and by one more when the leftover runs out. Without a branch: whether the leftover
// runs out follows the edge's slope in a pattern too long to predict, and a mispredicted row
// costs more than the selects.
void advance(edge& e) {
    const std::int64_t rest = e.rest - e.step_rest;
    const bool carry = rest < 0;
    e.x += e.step + (carry ? 1 : 0);
    e.rest = rest + (carry ? e.dy : 0);
}

template <class Point> void add_edges(std::span<const Point> polygon, std::vector<edge>& edges) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = polygon[i], b = polygon[(i + 1) % n];
        if (a.y == b.y) continue;
        const bool down = a.y < b.y;
        const Point p = down ? a : b, q = down ? b : a;
        edges.push_back(
            {p.y, q.y, p.x, p.y, std::int64_t{q.x} - p.x, std::int64_t{q.y} - p.y, down ? 1 : -1});
    }
}

// The spans of one row from its edges, sorted by their crossings.
void emit_row(int y, const std::vector<edge*>& row, fill_rule rule, box clip,
              std::vector<span>& out) {
    // A run a pair of crossings at most, written in place.
    const std::size_t base = out.size();
    out.resize(base + row.size() / 2);
    span* const first = out.data() + base;
    span* at = first;
    const auto put = [&](std::int64_t x0, std::int64_t x1) {
        x0 = std::max<std::int64_t>(x0, clip.left);
        x1 = std::min<std::int64_t>(x1, clip.right);
        if (x0 >= x1) return;
        // Runs of this row that touch are one span.
        if (at != first && at[-1].x1 >= x0) {
            at[-1].x1 = std::max(at[-1].x1, static_cast<int>(x1));
            return;
        }
        *at++ = {y, static_cast<int>(x0), static_cast<int>(x1)};
    };
    if (rule == fill_rule::alternate) {
        // Inside from each crossing of an even place to the next.
        for (std::size_t i = 0; i + 1 < row.size(); i += 2) put(row[i]->x, row[i + 1]->x);
    } else {
        int winding = 0;
        std::int64_t start = 0;
        for (const edge* e : row) {
            const bool was_inside = winding != 0;
            winding += e->winding;
            const bool inside = winding != 0;
            if (!was_inside && inside) start = e->x;
            if (was_inside && !inside) put(start, e->x);
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

// Puts edge i of the active list among the ones before it, which are in order of their
// crossings.
void insert_by_crossing(std::vector<edge*>& active, std::size_t i) {
    edge* const e = active[i];
    const std::int64_t x = e->x;
    std::size_t j = i;
    for (; j > 0 && active[j - 1]->x > x; --j) active[j] = active[j - 1];
    active[j] = e;
}

// Moves the active edges on to the next row and puts them in order of their new crossings, in
// one pass. They come in order from the row above, where only edges that cross have swapped,
// so each insertion takes a step or two.
void advance_in_order(std::vector<edge*>& active) {
    for (std::size_t i = 0; i < active.size(); ++i) {
        advance(*active[i]);
        insert_by_crossing(active, i);
    }
}

// The working lists of a scan, kept from call to call so that a figure allocates nothing once
// they have grown.
struct scan_lists {
    std::vector<edge> edges;
    std::vector<edge*> active;
    std::vector<edge*> by_top;
};

scan_lists& lists() {
    thread_local scan_lists kept;
    return kept;
}

// The first row from which the active edges may change: where one of them ends, where the next
// edge starts, or the last row.
std::int64_t rows_until(const std::vector<edge*>& edges, std::size_t next,
                        const std::vector<edge*>& active, std::int64_t last) {
    std::int64_t stop = last;
    for (const edge* e : active) stop = std::min(stop, e->bottom);
    if (next < edges.size()) stop = std::min(stop, edges[next]->top);
    return stop;
}

// Rows y .. stop - 1, crossed by the edges a and b alone (placed at row y): one run a row, or
// none where the outline runs the same way on both sides under WINDING. Returns the last row
// done, the edges placed at it.
std::int64_t two_edge_rows(edge& a, edge& b, std::int64_t y, std::int64_t stop, fill_rule rule,
                           box clip, std::vector<span>& out) {
    // A single row, where an outline of short edges changes its pair at every row: nothing
    // moves, so nothing is copied.
    if (stop - y <= 1) {
        if (a.winding == b.winding && rule == fill_rule::winding) return y;
        const std::int64_t x0 = std::max<std::int64_t>(std::min(a.x, b.x), clip.left);
        const std::int64_t x1 = std::min<std::int64_t>(std::max(a.x, b.x), clip.right);
        if (x0 < x1)
            out.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
        return y;
    }
    // The walk runs on copies, so that the crossings stay in registers from row to row and are
    // stored back once.
    edge left = a, right = b;
    const auto done = [&](std::int64_t last) {
        a.x = left.x, a.rest = left.rest, b.x = right.x, b.rest = right.rest;
        return last;
    };
    if (a.winding == b.winding && rule == fill_rule::winding) {
        for (; y + 1 < stop; ++y) {
            advance(left);
            advance(right);
        }
        return done(y);
    }
    // Each row's run between the two crossings, limited to the clip, to put(span) when any.
    const auto walk = [&](auto&& put) {
        for (;; ++y) {
            const std::int64_t x0 = std::max<std::int64_t>(std::min(left.x, right.x), clip.left);
            const std::int64_t x1 = std::min<std::int64_t>(std::max(left.x, right.x), clip.right);
            if (x0 < x1) put(span{static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
            if (y + 1 >= stop) return done(y);
            advance(left);
            advance(right);
        }
    };
    // A stretch of a row or two (an outline of short edges) is pushed; a longer one is written
    // in place.
    if (stop - y <= 2) return walk([&](span s) { out.push_back(s); });
    const std::size_t base = out.size();
    out.resize(base + static_cast<std::size_t>(stop - y));
    span* at = out.data() + base;
    const std::int64_t last = walk([&](span s) { *at++ = s; });
    out.resize(static_cast<std::size_t>(at - out.data()));
    return last;
}

void scan_edges(std::vector<edge>& edges, fill_rule rule, box clip, std::vector<span>& out) {
    const scratch_scope trim(lists().edges, lists().active, lists().by_top);
    if (edges.empty() || clip.empty()) return;
    // The edges in order of their top row, as pointers: an edge is large to move.
    std::vector<edge*>& by_top = lists().by_top;
    by_top.clear();
    for (edge& e : edges) by_top.push_back(&e);
    std::sort(by_top.begin(), by_top.end(),
              [](const edge* a, const edge* b) { return a->top < b->top; });
    std::int64_t first = by_top.front()->top, last = first;
    for (const auto& e : edges) last = std::max(last, e.bottom);
    first = std::max<std::int64_t>(first, clip.top);
    last = std::min<std::int64_t>(last, clip.bottom);
    // Edges enter the active list in order of their top row and leave it past their bottom.
    std::vector<edge*>& active = lists().active;
    active.clear();
    std::size_t next = 0;
    // The first row at which an active edge ends: before it, none has to be looked for.
    std::int64_t next_exit = first;
    for (std::int64_t y = first; y < last; ++y) {
        if (y >= next_exit) {
            std::erase_if(active, [y](const edge* e) { return e->bottom <= y; });
            next_exit = last;
            for (const edge* e : active) next_exit = std::min(next_exit, e->bottom);
        }
        advance_in_order(active);
        while (next < by_top.size() && by_top[next]->top <= y) {
            if (by_top[next]->bottom > y) {
                enter(*by_top[next], y);
                active.push_back(by_top[next]);
                insert_by_crossing(active, active.size() - 1);
                next_exit = std::min(next_exit, by_top[next]->bottom);
            }
            ++next;
        }
        // Two crossings, as every row of a convex figure has: one run, whatever the rule.
        if (active.size() == 2) {
            y = two_edge_rows(*active[0], *active[1], y, rows_until(by_top, next, active, last),
                              rule, clip, out);
            continue;
        }
        emit_row(static_cast<int>(y), active, rule, clip, out);
    }
}

// The edge list of one call, empty.
std::vector<edge>& fresh_edges() {
    std::vector<edge>& edges = lists().edges;
    edges.clear();
    return edges;
}

} // namespace

void scan_polygons(std::span<const point> points, std::span<const int> counts, fill_rule rule,
                   box clip, std::vector<span>& out) {
    std::vector<edge>& edges = fresh_edges();
    std::size_t at = 0;
    for (const int count : counts) {
        if (count <= 0 || at + static_cast<std::size_t>(count) > points.size()) break;
        add_edges<point>(points.subspan(at, static_cast<std::size_t>(count)), edges);
        at += static_cast<std::size_t>(count);
    }
    scan_edges(edges, rule, clip, out);
}

void scan_polygon(std::span<const point> points, fill_rule rule, box clip, std::vector<span>& out) {
    std::vector<edge>& edges = fresh_edges();
    add_edges<point>(points, edges);
    scan_edges(edges, rule, clip, out);
}

void scan_polygon(std::span<const wide_point> points, fill_rule rule, box clip,
                  std::vector<span>& out) {
    std::vector<edge>& edges = fresh_edges();
    add_edges<wide_point>(points, edges);
    scan_edges(edges, rule, clip, out);
}

} // namespace vuro::raster
