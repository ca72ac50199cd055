/* Calls init_graphics where the window cannot be opened, then draws and returns 6. By its
 * argument:
 *   class  the window class "vuro" is registered already, by the program itself
 *   dc     every GDI handle is taken, so the window gets no DC
 * A handler registered before init_graphics (so it runs after any viewer) reports on standard
 * output what is left: whether hwnd and draw_dc are set, the palette mode, and whether the class
 * "vuro" is still registered (a viewer would have unregistered it). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vuro.h"

enum { most_brushes = 1 << 17 };
static HBRUSH brushes[most_brushes];

/* Registers a class "vuro" of the program's own; false when one is registered already. */
static int register_class(void) {
    WNDCLASSA own;
    memset(&own, 0, sizeof own);
    own.lpfnWndProc = DefWindowProcA;
    own.hInstance = GetModuleHandleA(NULL);
    own.lpszClassName = "vuro";
    return RegisterClassA(&own) != 0;
}

static void report(void) {
    printf("hwnd %s, draw_dc %s, palette %d, class %s\n", library_state.hwnd ? "set" : "null",
           library_state.draw_dc ? "set" : "null", library_state.palette_swap,
           register_class() ? "gone" : "kept");
}

static int take_every_handle(void) {
    int count = 0;
    while (count < most_brushes && (brushes[count] = CreateSolidBrush(0)) != NULL) count++;
    return count;
}

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "";
    int taken = 0;
    atexit(report);
    if (strcmp(what, "class") == 0) register_class();
    if (strcmp(what, "dc") == 0) taken = take_every_handle();
    init_graphics(1);
    circle(100, 100, 50, 7);
    paint(100, 100, 6, 7);
    while (taken > 0) DeleteObject(brushes[--taken]);
    return 6;
}
