/* Prints the screen resolution as one line of Japanese text. */
#include <stdio.h>

#include "vuro.h"

/* "解像度:%d×%d\n" in Shift-JIS, whatever the encoding of this file. */
static const char resolution_format[] = "\x89\xF0\x91\x9C\x93\x78:%d\x81\x7E%d\n";

int main(void) {
    printf(resolution_format, screen_width(), screen_height());
    return 0;
}
