/* Draws a green disc; then, by its argument, what happens to the window before main returns 4:
 *   minimize   minimized as by its minimize button
 *   comeback   minimized and restored as by the user, then a red disc is drawn beside the green
 *   hide       minimized by the program itself (ShowWindow)
 *   destroy    destroyed by the program */
#include <string.h>

#include "vuro.h"

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "";
    HWND window;
    init_graphics(0);
    window = library_state.hwnd;
    circle(100, 100, 50, 7);
    paint(100, 100, 4, 7);
    if (strcmp(what, "minimize") == 0 || strcmp(what, "comeback") == 0)
        SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (strcmp(what, "comeback") == 0) {
        SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        circle(300, 100, 50, 7);
        paint(300, 100, 2, 7);
    }
    if (strcmp(what, "hide") == 0) ShowWindow(window, SW_MINIMIZE);
    if (strcmp(what, "destroy") == 0) DestroyWindow(window);
    return 4;
}
