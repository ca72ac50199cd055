// The screen's size for GDI's device capabilities, from the display that GDI does not see.
#include "display/display.h"
#include "gdi/device_caps.h"

namespace vuro::gdi {

screen_pixels screen_size() {
    const auto size = display::current().screen();
    return {size.width, size.height};
}

} // namespace vuro::gdi
