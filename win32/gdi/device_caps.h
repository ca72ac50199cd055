// What GetDeviceCaps reports for every DC: the screen's resolution and a physical size worked
// out at 96 pixels per inch.
#pragma once

namespace vuro::gdi {

struct screen_metrics {
    int width_pixels;
    int height_pixels;
    int width_mm;
    int height_mm;
};

screen_metrics screen();

// The screen's size in pixels. GDI does not see the display; the window manager's layer, which
// owns it, answers (user/painting/gdi_screen.cpp).
struct screen_pixels {
    int width;
    int height;
};
screen_pixels screen_size();

// a * b / c rounded half away from zero, as MulDiv; c must not be 0.
int mul_div(int a, int b, int c);

} // namespace vuro::gdi
