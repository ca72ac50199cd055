/* Catch the ball: it flies about the window, bouncing off the walls, and the paddle at the bottom,
 * moved with the left and right arrow keys, sends it back up. Every catch scores; the first ball
 * the paddle misses ends the game. A frame every 16 ms (Sleep); the keys are read as they are at
 * that moment (GetAsyncKeyState), without a message loop. */
#include <math.h>
#include <stdio.h>
#include <vuro.h>

#define WIDTH 640
#define PADDLE_Y 360 /* the paddle's top */
#define PADDLE_HALF 40
#define PADDLE_STEP 8
#define RADIUS 8
#define SPEED 7.0

static void paddle(int x, int color) {
    ellipse(x, PADDLE_Y + 6, PADDLE_HALF, 6, color);
}

static int key_down(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

int main(void) {
    double angle = 1.0; /* radians below the horizontal: down and to the right */
    double bx = 40, by = 40;
    double vx = SPEED * cos(angle), vy = SPEED * sin(angle);
    int px = WIDTH / 2, score = 0;
    char line[32];
    init_graphics(0);
    for (;;) {
        int x = (int)bx, y = (int)by;
        circle(x, y, RADIUS, 6);
        paddle(px, 4);
        Sleep(16);
        circle(x, y, RADIUS, 0);
        paddle(px, 0);
        if (key_down(VK_LEFT) && px > PADDLE_HALF) px -= PADDLE_STEP;
        if (key_down(VK_RIGHT) && px < WIDTH - PADDLE_HALF) px += PADDLE_STEP;
        bx += vx;
        by += vy;
        if (bx < RADIUS || bx > WIDTH - RADIUS) vx = -vx;
        if (by < RADIUS) vy = -vy;
        if (vy > 0 && by + RADIUS >= PADDLE_Y && by + RADIUS < PADDLE_Y + vy) {
            if (fabs(bx - px) > PADDLE_HALF + RADIUS) break; /* missed */
            vy = -vy;
            score++;
        }
    }
    paddle(px, 4);
    sprintf(line, "Game over: %d", score);
    draw_text(170, 170, line, 2, 3, 3);
    return 0;
}
