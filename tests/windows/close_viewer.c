/* Waits until the drawing window of another program has left the topmost band (its viewer runs),
 * checks the window, shrinks, maximizes and restores it as the size loop and the caption buttons
 * do, and closes it. Exit status 0 when everything was as expected. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

/* Three minutes at least: Wine starts programs slowly on a loaded machine; only a viewer that
 * never comes waits that long. */
static HWND wait_for_viewer(void) {
    for (int tries = 0; tries < 1800; tries++) {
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

static int horizontal_bar_shown(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & WS_HSCROLL) != 0;
}

/* The right border dragged 120 pixels left: the horizontal bar comes into use and view. After a
 * maximize and a restore it must be in view again, with the client as before. */
static int shrink_maximize_and_restore(HWND window) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    RECT drag = {outer.left, outer.top, outer.right - 120, outer.bottom};
    SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
    SendMessageA(window, WM_SIZING, WMSZ_RIGHT, (LPARAM)&drag);
    SetWindowPos(window, NULL, 0, 0, drag.right - drag.left, drag.bottom - drag.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
    GetClientRect(window, &client);
    int ok = 1;
    if (!horizontal_bar_shown(window) || client.right != 520 || client.bottom != 400) {
        printf("shrunk: bar %d, client %ldx%ld, expected a bar and 520x400\n",
               horizontal_bar_shown(window), client.right, client.bottom);
        ok = 0;
    }
    SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    GetClientRect(window, &client);
    if (horizontal_bar_shown(window) || client.right != 640 || client.bottom != 400) {
        printf("maximized: bar %d, client %ldx%ld, expected no bar and 640x400\n",
               horizontal_bar_shown(window), client.right, client.bottom);
        ok = 0;
    }
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    GetClientRect(window, &client);
    if (!horizontal_bar_shown(window) || client.right != 520 || client.bottom != 400) {
        printf("restored: bar %d, client %ldx%ld, expected a bar and 520x400\n",
               horizontal_bar_shown(window), client.right, client.bottom);
        ok = 0;
    }
    return ok;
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
    if (!shrink_maximize_and_restore(window)) ok = 0;
    PostMessageA(window, WM_CLOSE, 0, 0);
    return ok ? 0 : 1;
}
