/* Waits until a vuro window's viewer runs (the window has left the topmost band) and closes it
 * as its close button does. Exit status 0 when a window was found and closed. */
#include <windows.h>

int main(void) {
    for (int tries = 0; tries < 600; tries++) {
        HWND window = FindWindowA("vuro", NULL);
        if (window && !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
            PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
