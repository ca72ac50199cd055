/* Waits until the drawing window of another program has left the topmost band (its viewer runs),
 * checks the window, and closes it. Exit status 0 when everything was as expected. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static HWND wait_for_viewer(void) {
    for (int tries = 0; tries < 600; tries++) {
        HWND window = FindWindowA("vuro", NULL);
        if (window && !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) return window;
        Sleep(100);
    }
    return NULL;
}

static int ends_with(const char* text, const char* tail) {
    size_t a = strlen(text), b = strlen(tail);
    return a >= b && _stricmp(text + a - b, tail) == 0;
}

int main(int argc, char** argv) {
    const char* program = argc > 1 ? argv[1] : "drawdemo.exe";
    HWND window = wait_for_viewer();
    if (!window) {
        printf("no viewer window appeared\n");
        return 1;
    }
    RECT client;
    char caption[MAX_PATH] = "";
    GetClientRect(window, &client);
    GetWindowTextA(window, caption, sizeof caption);
    int ok = 1;
    if (client.right != 640 || client.bottom != 400) {
        printf("client area %ldx%ld, expected 640x400\n", client.right, client.bottom);
        ok = 0;
    }
    if (!ends_with(caption, program) || !strchr(caption, '\\')) {
        printf("caption \"%s\" is not the full path of %s\n", caption, program);
        ok = 0;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    return ok ? 0 : 1;
}
