/* The space bar, the left button and the pointer as GetAsyncKeyState and GetCursorPos give them,
 * shown in the client area. First in a loop paced by Sleep(16): red while the space bar is up,
 * green while it is down, until Escape is pressed. Then in a loop that never waits: blue while
 * the space bar is up, yellow while it is down, and a white square at the pointer while the left
 * button is held; Escape again ends main. The client area is filled only when what it shows
 * changes. */
#include <vuro.h>

static int down(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

static void fill(int left, int top, int right, int bottom, COLORREF colour) {
    RECT area = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(library_state.draw_dc, &area, brush);
    DeleteObject(brush);
}

static void show_space(int was, int now, COLORREF up, COLORREF pressed) {
    if (was != now) fill(0, 0, 640, 400, now ? pressed : up);
}

int main(void) {
    int space = -1;
    init_graphics(0);
    while (!(GetAsyncKeyState(VK_ESCAPE) & 1)) {
        int now = down(VK_SPACE);
        show_space(space, now, RGB(0xC0, 0, 0), RGB(0, 0xC0, 0));
        space = now;
        Sleep(16);
    }
    space = -1;
    while (!(GetAsyncKeyState(VK_ESCAPE) & 1)) {
        int now = down(VK_SPACE);
        POINT at;
        show_space(space, now, RGB(0, 0, 0xC0), RGB(0xC0, 0xC0, 0));
        space = now;
        if (down(VK_LBUTTON) && GetCursorPos(&at) && ScreenToClient(library_state.hwnd, &at))
            fill(at.x - 4, at.y - 4, at.x + 4, at.y + 4, RGB(0xFF, 0xFF, 0xFF));
    }
    return 0;
}
