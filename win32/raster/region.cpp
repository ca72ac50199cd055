#include "raster/region.h"
#include "raster/scratch.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace vuro::raster {

namespace {

using box_iterator = std::vector<box>::const_iterator;

// One band of a region: boxes [first, last) sharing a top and a bottom.
struct band {
    box_iterator first;
    box_iterator last;
    int top() const { return first->top; }
    int bottom() const { return first->bottom; }
};

// Room for `count` boxes, grown geometrically so that a region grown a little at a time is
// seldom reallocated.
void make_room(std::vector<box>& boxes, std::size_t count) {
    if (boxes.capacity() < count) boxes.reserve(std::max(count, 2 * boxes.capacity()));
}

std::vector<band> bands_of(const std::vector<box>& boxes) {
    std::vector<band> bands;
    for (auto at = boxes.begin(); at != boxes.end();) {
        auto end = std::find_if(at, boxes.end(), [&](const box& b) {
            return b.top != at->top || b.bottom != at->bottom;
        });
        bands.push_back({at, end});
        at = end;
    }
    return bands;
}

bool apply(region_op op, bool in_a, bool in_b) {
    switch (op) {
    case region_op::and_op:
        return in_a && in_b;
    case region_op::or_op:
        return in_a || in_b;
    case region_op::xor_op:
        return in_a != in_b;
    case region_op::diff_op:
        return in_a && !in_b;
    }
    return false;
}

// The result's boxes, built band by band: a band equal to the one just above and touching it
// lengthens that one instead.
class band_builder {
  public:
    explicit band_builder(std::vector<box>& out) : out_(out) {}

    // Adds the spans of two bands' boxes combined by `op`, over [top, bottom). Each band's
    // edges rise strictly, so one sweep over both gives the spans in order.
    void add(box_iterator a, box_iterator a_end, box_iterator b, box_iterator b_end, region_op op,
             int top, int bottom) {
        const std::size_t start = out_.size();
        bool in_a = false, in_b = false, inside = false;
        int left = 0;
        // Edges are taken in order: a box's left edge enters it, its right edge leaves it.
        while (a != a_end || b != b_end) {
            const int xa = a != a_end ? (in_a ? a->right : a->left) : 0;
            const int xb = b != b_end ? (in_b ? b->right : b->left) : 0;
            const int x = a == a_end ? xb : b == b_end ? xa : std::min(xa, xb);
            if (a != a_end && xa == x) {
                if (in_a) ++a;
                in_a = !in_a;
            }
            if (b != b_end && xb == x) {
                if (in_b) ++b;
                in_b = !in_b;
            }
            const bool now = apply(op, in_a, in_b);
            if (now == inside) continue;
            if (now)
                left = x;
            else
                out_.push_back({left, top, x, bottom});
            inside = now;
        }
        finish_band(start, top);
    }

    // Adds the boxes of one band as they are, over [top, bottom).
    void copy(box_iterator first, box_iterator last, int top, int bottom) {
        const std::size_t start = out_.size();
        if (first->top == top && first->bottom == bottom)
            out_.insert(out_.end(), first, last); // the whole band, the common case
        else
            for (; first != last; ++first) out_.push_back({first->left, top, first->right, bottom});
        finish_band(start, top);
    }

    // Adds one row's spans, sorted by their left edges, over [y, y + 1): overlapping and touching
    // spans become one box.
    void add_row(std::span<const span> row) {
        const std::size_t start = out_.size();
        for (const span& s : row) {
            if (s.empty()) continue;
            if (out_.size() > start && s.x0 <= out_.back().right)
                out_.back().right = std::max(out_.back().right, s.x1);
            else
                out_.push_back({s.x0, s.y, s.x1, s.y + 1});
        }
        finish_band(start, row.front().y);
    }

  private:
    // Merges the band just added at `start` into the one above when they match and touch.
    void finish_band(std::size_t start, int top) {
        const std::size_t count = out_.size() - start;
        const bool mergeable =
            count > 0 && previous_ + count == start && out_[previous_].bottom == top &&
            std::equal(
                out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(),
                out_.begin() + static_cast<std::ptrdiff_t>(previous_),
                [](const box& x, const box& y) { return x.left == y.left && x.right == y.right; });
        if (mergeable) {
            const int bottom = out_.back().bottom;
            out_.resize(start);
            for (std::size_t k = previous_; k < start; ++k) out_[k].bottom = bottom;
        } else if (count > 0) {
            previous_ = start;
        }
    }

    std::vector<box>& out_;
    std::size_t previous_ = 0;
};

} // namespace

region region::of_spans(std::span<const span> spans) {
    std::vector<span> sorted(spans.begin(), spans.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const span& a, const span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    region r;
    r.boxes_.reserve(sorted.size());
    band_builder builder(r.boxes_);
    for (auto at = sorted.begin(); at != sorted.end();) {
        const auto end =
            std::find_if(at, sorted.end(), [&](const span& s) { return s.y != at->y; });
        builder.add_row(std::span<const span>(&*at, static_cast<std::size_t>(end - at)));
        at = end;
    }
    return r;
}

region::region(box b) {
    if (b.left > b.right) std::swap(b.left, b.right);
    if (b.top > b.bottom) std::swap(b.top, b.bottom);
    if (!b.empty()) boxes_.push_back(b);
}

box region::bounds() const {
    if (boxes_.empty()) return {};
    box all = boxes_.front();
    for (const auto& b : boxes_) {
        all.left = std::min(all.left, b.left);
        all.right = std::max(all.right, b.right);
    }
    all.bottom = boxes_.back().bottom;
    return all;
}

namespace {

// The boxes of `a op b`, appended to `out`.
void merge(const std::vector<box>& a_boxes, const std::vector<box>& b_boxes, region_op op,
           std::vector<box>& out) {
    const auto a_bands = bands_of(a_boxes), b_bands = bands_of(b_boxes);
    make_room(out, out.size() + a_boxes.size() + b_boxes.size());
    band_builder builder(out);
    auto ia = a_bands.begin(), ib = b_bands.begin();
    // The rows above `y` are done; each step covers rows where neither region's bands change.
    int y = INT_MIN;
    while (ia != a_bands.end() || ib != b_bands.end()) {
        const bool has_a = ia != a_bands.end(), has_b = ib != b_bands.end();
        const int a_top = has_a ? std::max(ia->top(), y) : INT_MAX;
        const int b_top = has_b ? std::max(ib->top(), y) : INT_MAX;
        const int top = std::min(a_top, b_top);
        const bool in_a = has_a && a_top == top, in_b = has_b && b_top == top;
        int bottom = in_a ? ia->bottom() : ib->bottom();
        if (in_b) bottom = std::min(bottom, ib->bottom());
        if (!in_a && has_a) bottom = std::min(bottom, a_top);
        if (!in_b && has_b) bottom = std::min(bottom, b_top);
        if (in_a && in_b)
            builder.add(ia->first, ia->last, ib->first, ib->last, op, top, bottom);
        else if (in_a && apply(op, true, false))
            builder.copy(ia->first, ia->last, top, bottom);
        else if (in_b && apply(op, false, true))
            builder.copy(ib->first, ib->last, top, bottom);
        y = bottom;
        if (has_a && ia->bottom() <= y) ++ia;
        if (has_b && ib->bottom() <= y) ++ib;
    }
}

} // namespace

region combine(const region& a, const region& b, region_op op) {
    region out;
    merge(a.boxes_, b.boxes_, op, out.boxes_);
    return out;
}

void combine_into(region& out, const region& a, const region& b, region_op op) {
    // Built aside, since `out` may be `a` or `b`; both vectors keep their room from call to
    // call, so a region grown one box at a time is not reallocated every time. Never destroyed:
    // exit handlers that run after static destructors still paint.
    static auto& scratch = *new std::vector<box>;
    const scratch_scope trim(scratch);
    scratch.clear();
    merge(a.boxes_, b.boxes_, op, scratch);
    make_room(out.boxes_, scratch.size());
    out.boxes_.assign(scratch.begin(), scratch.end());
}

void region::add(box b) {
    if (!b.empty()) combine_into(*this, *this, region(b), region_op::or_op);
}

void region::remove(box b) {
    if (!b.empty()) combine_into(*this, *this, region(b), region_op::diff_op);
}

void region::limit(box b) {
    if (b.empty())
        clear();
    else
        combine_into(*this, *this, region(b), region_op::and_op);
}

void region::offset(int dx, int dy) {
    const box all = bounds();
    const box moved = all.translated(dx, dy);
    if (moved.width() == all.width() && moved.height() == all.height()) {
        for (auto& b : boxes_) b = b.translated(dx, dy);
        return;
    }
    // Some edges are held at the end of the int range: boxes may shrink or vanish, so the
    // region is built again to stay canonical.
    region held;
    for (const auto& b : boxes_) held.add(b.translated(dx, dy));
    *this = std::move(held);
}

} // namespace vuro::raster
