#include "raster/surface.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

namespace vuro::raster {

namespace {

// Boxes moved by offsets that may leave the int range.
struct wide_box {
    std::int64_t left, top, right, bottom;
};

wide_box widen(box b) {
    return {b.left, b.top, b.right, b.bottom};
}

wide_box intersect(wide_box a, wide_box b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

wide_box translate(wide_box b, std::int64_t dx, std::int64_t dy) {
    return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

// One row's pixels. A long row that does not overlap its source goes through the string move
// instruction at once: memmove comes to the same instruction for such sizes, but only after
// checks of its own that cost more than the move's start, row after row.
void copy_row(pixel* to, const pixel* from, std::size_t bytes) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    constexpr std::size_t long_row = 2048;
    const auto t = reinterpret_cast<std::uintptr_t>(to);
    const auto f = reinterpret_cast<std::uintptr_t>(from);
    if (bytes >= long_row && (t + bytes <= f || f + bytes <= t)) {
        asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(bytes) : : "memory");
        return;
    }
#endif
    std::memmove(to, from, bytes);
}

void copy_rows(pixel* to, const pixel* from, std::int64_t width, std::int64_t rows,
               std::ptrdiff_t to_stride, std::ptrdiff_t from_stride) {
    const auto bytes = static_cast<std::size_t>(width) * sizeof(pixel);
    // Walk backwards when the destination follows the source in the rows' direction (a
    // bottom-up bitmap's rows run towards lower addresses), so no row is overwritten before it
    // has been read.
    if (std::less<const pixel*>{}(from, to) == (from_stride > 0)) {
        for (std::int64_t r = rows - 1; r >= 0; --r)
            copy_row(to + r * to_stride, from + r * from_stride, bytes);
        return;
    }
    for (std::int64_t r = 0; r < rows; ++r)
        copy_row(to + r * to_stride, from + r * from_stride, bytes);
}

// An edge moved by d, held in the int range. Moves beyond 2^32 hold every edge anyway, so d is
// limited first and the sum cannot overflow.
int held_edge(int edge, std::int64_t d) {
    constexpr std::int64_t reach = std::int64_t{1} << 32;
    const std::int64_t moved = edge + std::clamp(d, -reach, reach);
    return static_cast<int>(std::clamp<std::int64_t>(moved, INT_MIN, INT_MAX));
}

// The pixels of one cache line.
constexpr std::ptrdiff_t line_pixels = 64 / sizeof(pixel);

} // namespace

box box::translated(std::int64_t dx, std::int64_t dy) const {
    return {held_edge(left, dx), held_edge(top, dy), held_edge(right, dx), held_edge(bottom, dy)};
}

box box::united(box other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

box intersect(box a, box b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

box bounds_of(std::span<const box> boxes) {
    if (boxes.empty()) return {};
    box all = boxes.front();
    for (const auto& b : boxes) {
        all.left = std::min(all.left, b.left);
        all.top = std::min(all.top, b.top);
        all.right = std::max(all.right, b.right);
        all.bottom = std::max(all.bottom, b.bottom);
    }
    return all;
}

surface::surface(int width, int height, pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), stride_(width_),
      memory_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
              sizeof(pixel)) {
    if (fill != 0) fill_pixels(view().pixels, std::int64_t{width_} * height_, fill);
}

surface::surface(int width, int height, line_aligned at)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      stride_((std::ptrdiff_t{width_} + line_pixels - 1) / line_pixels * line_pixels), aligned_(at),
      // One line more than the rows, for the shift that puts the column at a line's start.
      memory_(static_cast<std::size_t>(stride_ * height_ + line_pixels) * sizeof(pixel)) {
    const auto base = reinterpret_cast<std::uintptr_t>(memory_.data()) / sizeof(pixel);
    const auto column = static_cast<std::uintptr_t>(std::clamp(at.column, 0, width_));
    first_ =
        static_cast<std::ptrdiff_t>((line_pixels - (base + column) % line_pixels) % line_pixels);
}

surface::surface(const surface& other)
    : surface(other.aligned_ ? surface(other.width_, other.height_, *other.aligned_)
                             : surface(other.width_, other.height_)) {
    const surface_view from = const_cast<surface&>(other).view();
    copy_rect(view(), 0, 0, from, from.bounds(), from.bounds());
}

surface& surface::operator=(const surface& other) {
    if (this != &other) *this = surface(other);
    return *this;
}

surface_view surface::view() {
    auto* base = static_cast<pixel*>(memory_.data());
    return {base ? base + first_ : nullptr, width_, height_, stride_};
}

std::span<const pixel> surface::pixels() const {
    return {static_cast<const pixel*>(memory_.data()) + first_,
            static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)};
}

std::optional<pixel> get_pixel(surface_view s, int x, int y) {
    if (!s.bounds().contains(x, y)) return std::nullopt;
    return s.row(y)[x];
}

bool set_pixel(surface_view s, int x, int y, pixel colour) {
    if (!s.bounds().contains(x, y)) return false;
    s.row(y)[x] = colour;
    return true;
}

void fill_span(surface_view s, int y, int left, int right, pixel colour) {
    if (y < 0 || y >= s.height) return;
    left = std::max(left, 0);
    right = std::min(right, s.width);
    if (left < right) fill_pixels(s.row(y) + left, right - left, colour);
}

void fill_rect(surface_view s, box rect, box clip, pixel colour) {
    const box area = intersect(intersect(rect, clip), s.bounds());
    if (area.empty()) return;
    for (int y = area.top; y < area.bottom; ++y)
        fill_pixels(s.row(y) + area.left, area.right - area.left, colour);
}

void copy_rect(surface_view dst, int dst_x, int dst_y, surface_view src, box src_rect,
               box dst_clip) {
    const std::int64_t dx = std::int64_t{dst_x} - src_rect.left;
    const std::int64_t dy = std::int64_t{dst_y} - src_rect.top;
    const wide_box from = intersect(widen(src_rect), widen(src.bounds()));
    const wide_box to =
        intersect(translate(from, dx, dy), widen(intersect(dst_clip, dst.bounds())));
    if (to.left >= to.right || to.top >= to.bottom) return;
    const pixel* source = src.pixels + (to.top - dy) * src.stride + (to.left - dx);
    pixel* target = dst.pixels + to.top * dst.stride + to.left;
    copy_rows(target, source, to.right - to.left, to.bottom - to.top, dst.stride, src.stride);
}

} // namespace vuro::raster
