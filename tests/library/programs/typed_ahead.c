/* Reports on standard error whether console input is waiting after the window has opened
 * ("pending" or "none"). With the argument "no-window" it looks without opening the window. */
#include <poll.h>
#include <stdio.h>
#include <string.h>

#include "vuro.h"

int main(int argc, char** argv) {
    if (argc < 2 || strcmp(argv[1], "no-window") != 0) init_graphics(0);
    struct pollfd input = {0, POLLIN, 0};
    fprintf(stderr, "%s\n", poll(&input, 1, 0) > 0 ? "pending" : "none");
    return 0;
}
