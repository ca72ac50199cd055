/* Draws from two threads at once: main draws white circles through the library while a second
 * thread draws red squares on a DC of its own, making pens 64 at a time and deleting them. Both
 * figures stay in the same places, so the picture at the end is the same however the calls
 * interleave. Ends with 5 once both threads are done. */
#include <pthread.h>

#include "vuro.h"

enum { figures = 32000 };

static void* draw_squares(void* unused) {
    HDC dc = GetDC(library_state.hwnd);
    HPEN pens[64];
    int round, i;
    (void)unused;
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (round = 0; round < figures / 64; ++round) {
        for (i = 0; i < 64; ++i) pens[i] = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        for (i = 0; i < 64; ++i) {
            HGDIOBJ old = SelectObject(dc, pens[i]);
            Rectangle(dc, 400, 100, 500, 200);
            SelectObject(dc, old);
        }
        for (i = 0; i < 64; ++i) DeleteObject(pens[i]);
    }
    ReleaseDC(library_state.hwnd, dc);
    return NULL;
}

int main(void) {
    pthread_t squares;
    int i;
    init_graphics(0);
    if (pthread_create(&squares, NULL, draw_squares, NULL) != 0) return 1;
    for (i = 0; i < figures; ++i) circle(100, 150, 50, 7);
    pthread_join(squares, NULL);
    return 5;
}
