/* Three hundred small random Bézier curves, one in each cell of a 20 x 15 grid: single curves
 * with PolyBezier, chains of two with PolyBezierTo from the current position, some with their
 * controls on the end points or on one another. Every curve lies inside its cell (a curve never
 * leaves the box of its points), so each case is seen alone. */
#include <vuro.h>

static unsigned long seed = 20270104UL;

/* A small linear congruential generator, so the cases are the same on every system. */
static int next_below(int n) {
    seed = seed * 1103515245UL + 12345UL;
    return (int)((seed >> 16) & 0x7fff) % n;
}

static POINT random_point(int left, int top) {
    POINT p = {left + 1 + next_below(30), top + 1 + next_below(24)};
    return p;
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    static const COLORREF colours[] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255),
                                       RGB(255, 128, 0), RGB(128, 255, 128)};
    for (int cell = 0; cell < 300; ++cell) {
        const int left = (cell % 20) * 32, top = (cell / 20) * 26;
        HPEN pen = CreatePen(PS_SOLID, 1, colours[cell % 5]);
        HGDIOBJ old = SelectObject(dc, pen);
        POINT p[7];
        for (int i = 0; i < 7; ++i) p[i] = random_point(left, top);
        switch (next_below(6)) {
        case 0: /* the first control on the start */
            p[1] = p[0];
            PolyBezier(dc, p, 4);
            break;
        case 1: /* both controls on the ends: a straight line */
            p[1] = p[0];
            p[2] = p[3];
            PolyBezier(dc, p, 4);
            break;
        case 2: /* two curves from the current position */
            MoveToEx(dc, p[0].x, p[0].y, NULL);
            PolyBezierTo(dc, p + 1, 6);
            break;
        case 3: /* two curves joined at p[3] */
            PolyBezier(dc, p, 7);
            break;
        default:
            PolyBezier(dc, p, 4);
            break;
        }
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    return 0;
}
