/* Draws one circle per timer tick and dispatches its messages meanwhile, as a program does that
 * animates its drawing; after 50 circles it returns 5. A close while it draws ends it through
 * exit(0), and the viewer then keeps the picture on view until the window is closed again. */
#include "vuro.h"

int main(void) {
    MSG message;
    int drawn = 0;
    init_graphics(0);
    SetTimer(library_state.hwnd, 1, 20, NULL);
    while (drawn < 50 && GetMessageA(&message, NULL, 0, 0) > 0) {
        if (message.message == WM_TIMER) {
            circle(20 + 12 * drawn, 200, 10, drawn % 7 + 1);
            ++drawn;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    KillTimer(library_state.hwnd, 1);
    return 5;
}
