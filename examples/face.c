/* A big face peeping in at the bottom right corner, and a small one at the top left: the window
 * cuts off whatever lies beyond its edges, and a fill stops at the edge too. */
#include <vuro.h>

static void face(int x, int y, int r) {
    circle(x, y, r, 6); /* head, yellow */
    paint(x, y, 6, 6);

    circle(x - r / 3, y - r / 4, r / 7, 7); /* eyes: white with blue pupils */
    paint(x - r / 3, y - r / 4, 7, 7);
    circle(x + r / 3, y - r / 4, r / 7, 7);
    paint(x + r / 3, y - r / 4, 7, 7);
    circle(x - r / 3, y - r / 4, r / 16, 1);
    paint(x - r / 3, y - r / 4, 1, 1);
    circle(x + r / 3, y - r / 4, r / 16, 1);
    paint(x + r / 3, y - r / 4, 1, 1);

    /* mouth: a red oval, its top half then covered by a yellow one, leaves a smile */
    ellipse(x, y + r / 3, r / 2, r / 4, 2);
    paint(x, y + r / 3, 2, 2);
    ellipse(x, y + r / 5, r / 2 + 4, r / 4, 6);
    paint(x, y + r / 5, 6, 6);

    ellipse(x - r / 2, y + r / 6, r / 10, r / 16, 3); /* rosy cheeks */
    paint(x - r / 2, y + r / 6, 3, 3);
    ellipse(x + r / 2, y + r / 6, r / 10, r / 16, 3);
    paint(x + r / 2, y + r / 6, 3, 3);
}

int main(void) {
    init_graphics(0);
    face(520, 260, 220);
    face(60, 40, 90);
    return 0;
}
