/* Waits for the space bar, then computes for a second without looking at its input, then reads
 * its messages until Escape comes: prints how many times the A key went down meanwhile. */
#include <stdio.h>
#include <time.h>
#include <vuro.h>

static int is_key(const MSG* message, WPARAM key) {
    return message->message == WM_KEYDOWN && message->wParam == key;
}

int main(void) {
    MSG message;
    int presses = 0;
    clock_t until;
    init_graphics(0);
    while (GetMessageA(&message, NULL, 0, 0) > 0 && !is_key(&message, VK_SPACE))
        DispatchMessageA(&message);
    until = clock() + CLOCKS_PER_SEC;
    while (clock() < until) {
    }
    while (GetMessageA(&message, NULL, 0, 0) > 0 && !is_key(&message, VK_ESCAPE)) {
        if (is_key(&message, 'A')) presses++;
        DispatchMessageA(&message);
    }
    printf("%d presses\n", presses);
    return 0;
}
