/* A Sierpinski triangle drawn by overlapping filled triangles in xor: each level paints a
 * triangle and the three halves inside it again, so the holes come out of the mixing. Then a
 * square spiral of polygons whose outlines are drawn with R2_NOT over the result. */
#include <vuro.h>

static void level(HDC dc, POINT a, POINT b, POINT c, int depth) {
    POINT corners[3] = {a, b, c};
    Polygon(dc, corners, 3);
    if (depth == 0) return;
    POINT ab = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    POINT bc = {(b.x + c.x) / 2, (b.y + c.y) / 2};
    POINT ca = {(c.x + a.x) / 2, (c.y + a.y) / 2};
    level(dc, a, ab, ca, depth - 1);
    level(dc, ab, b, bc, depth - 1);
    level(dc, ca, bc, c, depth - 1);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HGDIOBJ old_brush = SelectObject(dc, yellow);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    SetROP2(dc, R2_XORPEN);
    level(dc, (POINT){20, 380}, (POINT){340, 380}, (POINT){180, 20}, 5);

    /* The same figure, outlined this time, in a second colour and its winding mode. */
    HBRUSH cyan = CreateSolidBrush(RGB(0, 200, 255));
    SelectObject(dc, cyan);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SetPolyFillMode(dc, WINDING);
    level(dc, (POINT){360, 200}, (POINT){630, 200}, (POINT){495, 10}, 3);

    /* A spiral of squares, each turned a little, outlines only, in R2_NOT. */
    SetROP2(dc, R2_NOT);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    static const POINT turns[8] = {{0, 0},  {3, 1},  {6, 2},   {8, 4},
                                   {10, 6}, {11, 9}, {12, 12}, {12, 15}};
    for (int i = 0; i < 8; ++i) {
        int half = 80 - i * 9;
        int cx = 495, cy = 300;
        POINT square[4] = {{cx - half + turns[i].x, cy - half - turns[i].y},
                           {cx + half + turns[i].y, cy - half + turns[i].x},
                           {cx + half - turns[i].x, cy + half + turns[i].y},
                           {cx - half - turns[i].y, cy + half - turns[i].x}};
        Polygon(dc, square, 4);
    }
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(yellow);
    DeleteObject(cyan);
    return 0;
}
