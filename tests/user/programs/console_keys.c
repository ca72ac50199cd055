/* Reads the console's keys and prints each code in hex, for the console key tests. It prints
 * whether a key waits before it starts and at the end. Its codes: 'q' ends by returning from main,
 * 'x' by exit(3), 'c' by a crash; the end of input (EOF) by returning. With the argument
 * "pushback" it shows _ungetch's answers, with "output" what _putch and _cputs answer and write,
 * with "echo" two keys read with _getche and getche. */
#include <conio.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void pushback(void) {
    int first = _ungetch('z');
    int second = _ungetch('y');
    int got = _getch();
    int wide = _ungetch(0x148);
    printf("%x %x %x %x %x %x\n", first, second, _ungetch(EOF), got, wide, _getch());
}

static void echo(void) {
    int first = _getche();
    int second = getche();
    printf(" %x %x\n", first, second);
}

static void output(void) {
    int answer = _putch(0x1234);
    int text = _cputs("-typed");
    int none = _cputs(NULL);
    printf(" %x %d %d\n", answer, text, none);
}

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (strcmp(mode, "pushback") == 0) pushback();
    if (strcmp(mode, "output") == 0) output();
    if (strcmp(mode, "echo") == 0) echo();
    if (*mode) return 0;
    printf("hit %d\n", _kbhit());
    fflush(stdout);
    for (;;) {
        int c = _getch();
        printf("%02x\n", c & 0xFFFF);
        fflush(stdout);
        if (c == EOF || c == 'q') break;
        if (c == 'x') exit(3);
        if (c == 'c') raise(SIGSEGV);
    }
    printf("hit %d\n", _kbhit());
    return 0;
}
