/* Reads two keys from the console with _getch and prints their codes. */
#include <conio.h>
#include <stdio.h>
#include <vuro.h>

int main(void) {
    int first, second;
    init_graphics(0);
    printf("Press two keys: ");
    fflush(stdout);
    first = _getch();
    second = _getch();
    printf("%d %d\n", first, second);
    return 0;
}
