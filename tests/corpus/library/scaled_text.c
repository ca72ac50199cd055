/* One line of the library's text at several scales, over a filled band. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    draw_text(10, 10, "Hello", 7, 1.0, 1.0);
    draw_text(10, 40, "Scale 2", 6, 2.0, 2.0);
    ellipse(320, 250, 300, 60, 1);
    paint(320, 250, 9, 1);
    draw_text(120, 230, "On blue", 7, 3.0, 2.5);
    draw_text(400, 30, "wide", 5, 4.0, 1.0);
    return 0;
}
