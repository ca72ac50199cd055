/* A program of the drawing library for the desktop tests: it draws a filled circle, prints "drawn"
 * and then sleeps without calling the library, as a program does that reads its console next. */
#include "vuro.h"

#include <stdio.h>
#include <unistd.h>

int main(void) {
    init_graphics(0);
    circle(320, 200, 100, 6);
    paint(320, 200, 6, 6);
    printf("drawn\n");
    fflush(stdout);
    sleep(60);
    return 0;
}
