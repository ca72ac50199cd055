/* An animation paced by Sleep: 60 frames, each a band of its own colour across the client area,
 * with Sleep(16) after each. Prints how long the frames took by GetTickCount. */
#include <stdio.h>
#include <vuro.h>

int main(void) {
    int frame;
    DWORD start;
    init_graphics(0);
    start = GetTickCount();
    for (frame = 0; frame < 60; frame++) {
        RECT band = {0, 0, 640, 400};
        HBRUSH brush = CreateSolidBrush(RGB(0xFF - frame * 4, 0x40, frame * 4));
        band.left = frame * 10;
        band.right = band.left + 40;
        FillRect(library_state.draw_dc, &band, brush);
        DeleteObject(brush);
        Sleep(16);
    }
    printf("%lu ms\n", (unsigned long)(GetTickCount() - start));
    return 0;
}
