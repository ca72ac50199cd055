/* A ball that leaves a trail, one frame every Sleep(16): each frame paints the ball out in black
 * and draws it one step on; every fourth frame a dot marks where the ball was six frames before,
 * far enough behind not to be painted out. Sleep(0) and SleepEx between the frames change
 * nothing drawn. */
#include <vuro.h>

#define FRAMES 90
#define DELAY 6

int main(void) {
    int xs[FRAMES], ys[FRAMES];
    int frame, x = 30, y = 60, dx = 5, dy = 3;
    init_graphics(0);
    for (frame = 0; frame < FRAMES; frame++) {
        xs[frame] = x;
        ys[frame] = y;
        if (frame >= DELAY && frame % 4 == 0) circle(xs[frame - DELAY], ys[frame - DELAY], 2, 5);
        circle(x, y, 12, 6);
        paint(x, y, 6, 6);
        Sleep(16);
        Sleep(0);
        SleepEx(0, FALSE);
        if (frame == FRAMES - 1) break;
        circle(x, y, 12, 0);
        paint(x, y, 0, 0);
        x += dx;
        y += dy;
        if (x > 610 || x < 30) dx = -dx;
        if (y > 370 || y < 30) dy = -dy;
    }
    return 0;
}
