/* A first program: a sun over a green hill, and a greeting. */
#include <vuro.h>

int main(void) {
    init_graphics(0);                               /* open the 640 x 400 window */
    circle(470, 120, 60, 6);                        /* yellow circle at (470, 120), radius 60 */
    paint(470, 120, 6, 6);                          /* fill it yellow, up to its yellow edge */
    ellipse(320, 420, 420, 120, 4);                 /* green ellipse, half below the window */
    paint(320, 390, 4, 4);                          /* fill it: a hill */
    draw_text(60, 60, "Hello, vuro!", 7, 3.0, 3.0); /* white text, 3 times as big */
    return 0;                                       /* the window stays until you close it */
}
