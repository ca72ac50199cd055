/*
 * Answers capability queries with the same values for every valid DC, memory DCs included.
 * GetDeviceCaps checks the handle, then has screen() work out the metrics anew and picks one by
 * index. The millimetres are derived from the pixel size through mul_div.
 */
#include "gdi/entry.h"
#include "gdi/device_caps.h"
#include "gdi/handle_table.h"
#include "kernel/layer_lock.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>

namespace vuro::gdi {

namespace {
constexpr int pixels_per_inch = 96;
constexpr int tenth_mm_per_inch = 254;
} // namespace

// The 64-bit product cannot overflow, and half the divisor is added to the magnitude: 5 * 1 / 2
// gives (5 + 1) / 2 = 3, and -5 gives -3. The quotient itself must fit an int.
int mul_div(int a, int b, int c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

screen_metrics screen() {
    const screen_pixels size = screen_size();
    // Tenths of a millimetre keep this in integers: 1080 pixels give 1080 * 254 / 960 = 285.75,
    // rounded to 286.
    return {size.width, size.height, mul_div(size.width, tenth_mm_per_inch, pixels_per_inch * 10),
            mul_div(size.height, tenth_mm_per_inch, pixels_per_inch * 10)};
}

} // namespace vuro::gdi

using vuro::gdi::gdi_call;

extern "C" int WINAPI GetDeviceCaps(HDC dc, int index) {
    return gdi_call(
        "GetDeviceCaps",
        [&]() -> int {
            using namespace vuro::gdi;
            if (!resolve<dc_object>(dc)) return 0;
            const screen_metrics s = screen();
            switch (index) {
            case HORZSIZE:
                return s.width_mm;
            case VERTSIZE:
                return s.height_mm;
            case HORZRES:
                return s.width_pixels;
            case VERTRES:
                return s.height_pixels;
            case BITSPIXEL:
                return 32;
            case PLANES:
                return 1;
            case LOGPIXELSX:
            case LOGPIXELSY:
                return pixels_per_inch;
            default:
                return 0;
            }
        },
        dc, index);
}
