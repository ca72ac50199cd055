/* An animation that never ends, paced with Sleep(16) and reading no messages, as many learners'
 * programs are; with the argument "forever", a circle and then Sleep(INFINITE). Only closing the
 * window ends either. */
#include <string.h>
#include <vuro.h>

int main(int argc, char** argv) {
    int x = 0;
    init_graphics(0);
    if (argc > 1 && strcmp(argv[1], "forever") == 0) {
        circle(100, 100, 50, 7);
        Sleep(INFINITE);
    }
    for (;;) {
        circle(20 + x % 600, 200, 10, 6);
        x += 3;
        Sleep(16);
    }
}
