/* Curves drawn with PolyBezier and PolyBezierTo: a wave of smooth arches, an S, a heart of two
 * curves from the current position, a closed blob of three curves, and a dashed spiral. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;

    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old_pen = SelectObject(dc, white);
    /* A wave: four arches, each the end of the last the start of the next. */
    POINT wave[13];
    for (int i = 0; i <= 4; ++i) {
        wave[3 * i].x = 20 + 70 * i;
        wave[3 * i].y = 80;
        if (i == 4) break;
        const int up = i % 2 ? 60 : -60;
        wave[3 * i + 1].x = 20 + 70 * i + 20;
        wave[3 * i + 1].y = 80 + up;
        wave[3 * i + 2].x = 20 + 70 * i + 50;
        wave[3 * i + 2].y = 80 + up;
    }
    PolyBezier(dc, wave, 13);

    HPEN yellow = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    SelectObject(dc, yellow);
    POINT s[] = {{460, 30}, {360, 20}, {360, 110}, {430, 120}, {500, 130}, {500, 220}, {390, 210}};
    PolyBezier(dc, s, 7);

    /* A heart: from its bottom point up the left lobe to the dip, then down the right lobe. */
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    MoveToEx(dc, 570, 190, NULL);
    POINT heart[] = {{480, 120}, {540, 40}, {570, 90}, {600, 40}, {660, 120}, {570, 190}};
    PolyBezierTo(dc, heart, 6);

    /* A blob: three curves around a centre, closed on its first point. */
    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    SelectObject(dc, green);
    POINT blob[] = {{120, 250}, {190, 230}, {230, 300}, {200, 330}, {170, 360},
                    {90, 390},  {60, 340},  {30, 290},  {50, 270},  {120, 250}};
    PolyBezier(dc, blob, 10);

    /* A spiral of half turns, growing, with a dashed pen whose pattern runs on along it. */
    HPEN dashed = CreatePen(PS_DASH, 1, RGB(0, 255, 255));
    SelectObject(dc, dashed);
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 400, 300, NULL);
    POINT spiral[] = {{400, 280}, {430, 280}, {430, 300}, {430, 330}, {380, 330}, {380, 300},
                      {380, 250}, {460, 250}, {460, 300}, {460, 370}, {340, 370}, {340, 300}};
    PolyBezierTo(dc, spiral, 12);

    /* A curve pulled far off the window: only its visible part is drawn. */
    SelectObject(dc, white);
    POINT off[] = {{250, 390}, {300, 100}, {700, 700}, {630, 250}};
    PolyBezier(dc, off, 4);

    SelectObject(dc, old_pen);
    DeleteObject(white);
    DeleteObject(yellow);
    DeleteObject(red);
    DeleteObject(green);
    DeleteObject(dashed);
    return 0;
}
