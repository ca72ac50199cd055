/* Fills its client area with one colour, computes for a while without waiting and fills it again
 * (a drawing call a frame's time after the last picture, which shows what was drawn), then
 * computes for ever. */
#include <time.h>
#include <vuro.h>

int main(void) {
    RECT client;
    HBRUSH brush;
    clock_t until;
    init_graphics(0);
    GetClientRect(library_state.hwnd, &client);
    brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    FillRect(library_state.draw_dc, &client, brush);
    until = clock() + CLOCKS_PER_SEC / 20;
    while (clock() < until) {
    }
    FillRect(library_state.draw_dc, &client, brush);
    for (;;) {
    }
}
