#include "raster/bezier.h"

#include <cstdint>
#include <cstdlib>

namespace vuro::raster {

namespace {

// Coordinates in sixteenths of a pixel; 64 bits, so that a curve anywhere in the int range
// neither overflows nor wraps.
constexpr int fraction_bits = 4;
constexpr std::int64_t one_pixel = std::int64_t{1} << fraction_bits;

struct fine_point {
    std::int64_t x, y;
};

// The middle of two values, halves rounded up and the sum then halved towards zero.
std::int64_t middle(std::int64_t a, std::int64_t b) {
    return (a + b + 1) / 2;
}

fine_point middle(fine_point a, fine_point b) {
    return {middle(a.x, b.x), middle(a.y, b.y)};
}

// Sixteenths back to whole pixels, halves up.
std::int64_t whole_pixels(std::int64_t v) {
    const std::int64_t shifted = v + one_pixel / 2;
    return shifted >= 0 ? shifted / one_pixel : -((-shifted + one_pixel - 1) / one_pixel);
}

fine_point fine(point p) {
    return {std::int64_t{p.x} * one_pixel, std::int64_t{p.y} * one_pixel};
}

struct piece {
    fine_point p0, p1, p2, p3;
};

// One axis of a piece: the coordinates of its four points along the chord's major axis (a) and
// across it (b).
struct axis_view {
    std::int64_t a[4], b[4];
};

axis_view along_major_axis(const piece& c) {
    const std::int64_t dx = c.p3.x - c.p0.x, dy = c.p3.y - c.p0.y;
    if (std::llabs(dy) <= std::llabs(dx))
        return {{c.p0.x, c.p1.x, c.p2.x, c.p3.x}, {c.p0.y, c.p1.y, c.p2.y, c.p3.y}};
    return {{c.p0.y, c.p1.y, c.p2.y, c.p3.y}, {c.p0.x, c.p1.x, c.p2.x, c.p3.x}};
}

// Whether a control lies within the chord's extent along the major axis. A control short of
// the start must not be short of the end too; any other must not lie past the end. (For a
// chord running towards smaller coordinates, a control level with the start therefore counts
// as outside.)
bool within_chord(std::int64_t control, std::int64_t start, std::int64_t end) {
    if (control < start) return control >= end;
    return control <= end;
}

// A piece is flat when both controls lie within its chord's extent along the major axis and no
// more than a pixel across it from the chord's slope: the slope is the cross distance in
// sixteenths over the major distance in whole pixels (an integer, towards zero), and a control
// is measured from the start at its major distance in whole pixels. A chord under half a pixel
// along its major axis needs only the first test.
bool flat(const piece& c) {
    const axis_view v = along_major_axis(c);
    if (!within_chord(v.a[1], v.a[0], v.a[3]) || !within_chord(v.a[2], v.a[0], v.a[3]))
        return false;
    const std::int64_t major = whole_pixels(v.a[3] - v.a[0]);
    if (major == 0) return true;
    const std::int64_t slope = (v.b[3] - v.b[0]) / major;
    for (int i = 1; i <= 2; ++i) {
        const std::int64_t off = v.b[i] - v.b[0] - slope * whole_pixels(v.a[i] - v.a[0]);
        if (std::llabs(off) > one_pixel) return false;
    }
    return true;
}

void subdivide(const piece& c, int halvings_left, std::vector<point>& out) {
    if (halvings_left == 0 || flat(c)) {
        out.push_back(
            {static_cast<int>(whole_pixels(c.p3.x)), static_cast<int>(whole_pixels(c.p3.y))});
        return;
    }
    const fine_point a = middle(c.p0, c.p1), b = middle(c.p1, c.p2), e = middle(c.p2, c.p3);
    const fine_point d = middle(a, b), f = middle(b, e), m = middle(d, f);
    subdivide({c.p0, a, d, m}, halvings_left - 1, out);
    subdivide({m, f, e, c.p3}, halvings_left - 1, out);
}

} // namespace

void flatten_bezier(point from, point control1, point control2, point to, std::vector<point>& out) {
    subdivide({fine(from), fine(control1), fine(control2), fine(to)}, deepest_bezier_halving, out);
}

} // namespace vuro::raster
