/* A ball thrown from the left bounces along the ground until it rolls. Every frame draws the
 * ball, waits a moment (Sleep, so that the eye can follow the ball) and paints it out again in
 * black; a dotted line stays behind it, each dot drawn once the ball has moved far enough away not
 * to paint it out. */
#include <vuro.h>

#define GROUND 340
#define RADIUS 20
#define FRAMES 130
#define DOT_DELAY 6 /* frames; the ball moves 4 pixels a frame and is 20 in radius */

static void ball(int x, int y, int color) {
    circle(x, y, RADIUS, color);
    paint(x, y, color, color);
}

int main(void) {
    int xs[FRAMES], ys[FRAMES];
    int x = 40, y = 80, speed_y = 0, frame;
    init_graphics(0);
    ellipse(320, 440, 440, 90, 4); /* grass */
    paint(320, 399, 4, 4);
    for (frame = 0; frame < FRAMES; frame++) {
        xs[frame] = x;
        ys[frame] = y;
        if (frame >= DOT_DELAY && frame % 2 == 0)
            circle(xs[frame - DOT_DELAY], ys[frame - DOT_DELAY], 1, 7);
        ball(x, y, 6);
        Sleep(16);
        if (frame == FRAMES - 1) break; /* the last frame stays */
        ball(x, y, 0);
        speed_y += 1; /* gravity */
        x += 4;
        y += speed_y;
        if (y > GROUND - RADIUS) { /* bounce, losing a quarter of the speed */
            y = GROUND - RADIUS;
            speed_y = -speed_y * 3 / 4;
        }
    }
    return 0;
}
