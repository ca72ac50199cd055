/* A program of the drawing library for the desktop tests: it keeps drawing circles until the file
 * named by its argument exists, then returns, and the library keeps the picture on view until the
 * window is closed. It prints "drawing" once its window is open. */
#include "vuro.h"

#include <stdio.h>
#include <unistd.h>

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
    return 0;
}
