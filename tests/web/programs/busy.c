/* An animation paced by a busy wait on clock(): 60 frames, each a band of its own colour across
 * the client area, 16 ms apart, with no wait that yields in between. */
#include <time.h>
#include <vuro.h>

int main(void) {
    int frame;
    init_graphics(0);
    for (frame = 0; frame < 60; frame++) {
        RECT band = {0, 0, 640, 400};
        HBRUSH brush = CreateSolidBrush(RGB(frame * 4, 0x80, 0xFF - frame * 4));
        clock_t next = clock() + CLOCKS_PER_SEC * 16 / 1000;
        band.left = frame * 10;
        band.right = band.left + 40;
        FillRect(library_state.draw_dc, &band, brush);
        DeleteObject(brush);
        while (clock() < next) {
        }
    }
    return 0;
}
