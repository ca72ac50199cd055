// LineDDA: the points of a line from its start up to (not including) its end, handed one by one
// to the program's function. Along the longer axis every point comes; the other coordinate is
// the exact one rounded to the nearer integer, halves towards the start.
#include "gdi/entry.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::int64_t offset_at(std::int64_t step, std::int64_t minor, std::int64_t major) {
    const std::int64_t size = (2 * std::llabs(minor) * step + major - 1) / (2 * major);
    return minor < 0 ? -size : size;
}

void walk_line(int x0, int y0, int x1, int y1, LINEDDAPROC visit, LPARAM data) {
    const std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = x_major ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
    for (std::int64_t i = 0; i < major; ++i) {
        const std::int64_t along = i * major_sign;
        const std::int64_t across = offset_at(i, x_major ? dy : dx, major);
        const std::int64_t x = x0 + (x_major ? along : across);
        const std::int64_t y = y0 + (x_major ? across : along);
        visit(static_cast<int>(x), static_cast<int>(y), data);
    }
}

} // namespace

using vuro::gdi::gdi_call;

extern "C" BOOL WINAPI LineDDA(int x0, int y0, int x1, int y1, LINEDDAPROC visit, LPARAM data) {
    return gdi_call(
        "LineDDA",
        [&]() -> BOOL {
            if (!visit) return FALSE;
            walk_line(x0, y0, x1, y1, visit, data);
            return TRUE;
        },
        x0, y0, x1, y1);
}
