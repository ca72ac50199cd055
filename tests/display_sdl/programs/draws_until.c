/* A program of the drawing library for the desktop tests: it keeps drawing circles until the file
 * named by its argument exists, then covers them with a picture known in advance (a yellow disc
 * on blue) and returns, and the library keeps the picture on view until the window is closed. It
 * prints "drawing" once its window is open. */
#include "vuro.h"

#include <stdio.h>
#include <unistd.h>

static void draw_final_picture(void) {
    RECT all = {0, 0, 0, 0};
    HBRUSH blue = CreateSolidBrush(palette_color(1));
    all.right = library_state.canvas_width;
    all.bottom = library_state.canvas_height;
    FillRect(library_state.draw_dc, &all, blue);
    DeleteObject(blue);
    circle(320, 200, 100, 6);
    paint(320, 200, 6, 6);
}

int main(int argc, char** argv) {
    int step = 0;
    if (argc != 2) return 2;
    init_graphics(0);
    printf("drawing\n");
    fflush(stdout);
    while (access(argv[1], F_OK) != 0) {
        circle(320, 200, step % 190 + 5, step % 15 + 1);
        step++;
    }
    draw_final_picture();
    return 0;
}
