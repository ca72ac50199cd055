/* Draws a circle, then asks its own window to close while still drawing. The close ends the
 * program through exit(0), so the return value below is never used. */
#include "vuro.h"

int main(void) {
    init_graphics(0);
    circle(100, 100, 50, 7);
    SendMessageA(library_state.hwnd, WM_CLOSE, 0, 0);
    return 3;
}
