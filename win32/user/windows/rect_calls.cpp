// The rectangle helpers of USER: plain arithmetic on RECTs, half-open as every rectangle here is
// (a point on the right or bottom edge is outside). Sums wrap as 32-bit arithmetic does.
#include "kernel/layer_lock.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

// Adds in 64 bits and keeps the low 32, so the sum itself cannot overflow: 2147483647 + 1 gives
// -2147483648.
LONG wrapped_sum(LONG a, std::int64_t b) {
    return static_cast<LONG>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) + b));
}

// An inverted rectangle counts as empty too, and one axis without extent is enough.
bool empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

extern "C" BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
    const vuro::layer_lock::guard in_call;
    if (!rect) return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

extern "C" BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    const vuro::layer_lock::guard in_call;
    if (!rect) return FALSE;
    *rect = {wrapped_sum(rect->left, dx), wrapped_sum(rect->top, dy), wrapped_sum(rect->right, dx),
             wrapped_sum(rect->bottom, dy)};
    return TRUE;
}

// Negative amounts shrink, and nothing stops the edges from crossing: {0, 0, 4, 4} by -3 becomes
// {3, 3, 1, 1}, which counts as empty. The amounts are widened before they are negated because the
// smallest int has no positive counterpart in 32 bits.
extern "C" BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    const vuro::layer_lock::guard in_call;
    if (!rect) return FALSE;
    *rect = {wrapped_sum(rect->left, -std::int64_t{dx}), wrapped_sum(rect->top, -std::int64_t{dy}),
             wrapped_sum(rect->right, dx), wrapped_sum(rect->bottom, dy)};
    return TRUE;
}

extern "C" BOOL WINAPI IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
    const vuro::layer_lock::guard in_call;
    if (!out || !a || !b) return FALSE;
    // Worked out in full before `out` is written, so `out` may be the same rectangle as `a` or
    // `b`. {0, 0, 10, 10} and {5, 5, 20, 20} give {5, 5, 10, 10}; rectangles that merely touch,
    // such as {0, 0, 5, 5} and {5, 0, 9, 5}, give left 5 and right 5, which is empty.
    const RECT common{std::max(a->left, b->left), std::max(a->top, b->top),
                      std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (empty(*a) || empty(*b) || empty(common)) {
        *out = {0, 0, 0, 0};
        return FALSE;
    }
    *out = common;
    return TRUE;
}

extern "C" BOOL WINAPI UnionRect(LPRECT out, const RECT* a, const RECT* b) {
    const vuro::layer_lock::guard in_call;
    if (!out || !a || !b) return FALSE;
    const bool a_empty = empty(*a), b_empty = empty(*b);
    if (a_empty && b_empty) {
        *out = {0, 0, 0, 0};
        return FALSE;
    }
    // An empty rectangle still has corners, and the minimum and maximum below would stretch the
    // union to reach them; so the other one is taken unchanged.
    if (a_empty || b_empty) {
        *out = a_empty ? *b : *a;
        return TRUE;
    }
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
    return TRUE;
}

extern "C" BOOL WINAPI IsRectEmpty(const RECT* rect) {
    const vuro::layer_lock::guard in_call;
    // A null pointer answers TRUE here, where the other helpers answer FALSE for it.
    return !rect || empty(*rect);
}

extern "C" BOOL WINAPI CopyRect(LPRECT out, const RECT* from) {
    const vuro::layer_lock::guard in_call;
    if (!out || !from) return FALSE;
    *out = *from;
    return TRUE;
}

extern "C" BOOL WINAPI SetRectEmpty(LPRECT rect) {
    const vuro::layer_lock::guard in_call;
    if (!rect) return FALSE;
    *rect = {0, 0, 0, 0};
    return TRUE;
}

extern "C" BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    const vuro::layer_lock::guard in_call;
    if (!a || !b) return FALSE;
    // Compares edges, not areas: two empty rectangles with different corners are unequal.
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
