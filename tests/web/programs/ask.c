/* Asks how many rings to draw, reads the answer from standard input and draws them. */
#include <stdio.h>
#include <vuro.h>

int main(void) {
    int rings = 0, i;
    init_graphics(0);
    printf("How many rings? ");
    fflush(stdout);
    if (scanf("%d", &rings) != 1) rings = 0;
    for (i = 1; i <= rings; i++) circle(320, 200, 20 * i, i % 15 + 1);
    printf("%d rings\n", rings);
    return 0;
}
