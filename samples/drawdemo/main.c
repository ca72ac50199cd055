/* Draws a fan of ellipses, a line of Japanese text and a filled circle, then keeps the picture on
 * view until the window is closed. */
#include "vuro.h"

/* "Windowsプログラム見本" in Shift-JIS, whatever the encoding of this file: 21 bytes. */
static const char sample_text[] = "Windows\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x8C\xA9\x96\x7B";

int main(void) {
    int i;
    init_graphics(0);
    for (i = 1; i < 255; i++) ellipse(320 - i, 200 - i, 320 + i, 200 + i, i % 7 + 1);
    draw_text(70, 100, sample_text, 7, 3.0, 10.0);
    circle(500, 300, 30, 7);
    paint(500, 300, 6, 7);
    return 0;
}
