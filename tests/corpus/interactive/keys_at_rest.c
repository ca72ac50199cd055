/* Polls the keys and mouse buttons without any input, as a game does before the first key: a
 * green square for each key that reads up, red for down, in three rows: GetAsyncKeyState, then
 * GetKeyState, then GetKeyboardState. Codes outside 0 to 255 read as up too. */
#include <vuro.h>

static const int keys[] = {VK_LEFT,    VK_RIGHT, VK_UP,    VK_DOWN,    VK_SPACE, VK_RETURN,
                           'A',        'Z',      VK_SHIFT, VK_CONTROL, VK_MENU,  VK_LBUTTON,
                           VK_RBUTTON, 0,        300,      -1};
#define KEY_COUNT (int)(sizeof keys / sizeof keys[0])

static void square(int column, int row, int down) {
    HDC dc = library_state.draw_dc;
    RECT box = {20 + column * 36, 40 + row * 60, 48 + column * 36, 80 + row * 60};
    HBRUSH brush = CreateSolidBrush(down ? RGB(255, 0, 0) : RGB(0, 255, 0));
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

int main(void) {
    BYTE state[256];
    int i;
    init_graphics(0);
    GetKeyboardState(state);
    for (i = 0; i < KEY_COUNT; i++) {
        square(i, 0, (GetAsyncKeyState(keys[i]) & 0x8000) != 0);
        square(i, 1, GetKeyState(keys[i]) < 0);
        square(i, 2, keys[i] >= 0 && keys[i] < 256 && (state[keys[i]] & 0x80));
    }
    return 0;
}
