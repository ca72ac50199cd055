/* Self-crossing stars filled in both polygon fill modes, outlined and not, and a PolyPolygon of
 * nested squares whose holes follow the fill mode and the members' direction. */
#include <vuro.h>

#include <math.h>

/* Joins every step-th of the evenly spaced points, the first at the top. The array limits points
   to 16, and step must share no factor with points, or some corners are never visited. */
static void star(HDC dc, int cx, int cy, int r, int points, int step) {
    POINT p[16];
    for (int i = 0; i < points; ++i) {
        /* The remainder is taken in integers before the division: 5 points with step 2 are visited
           as 0, 2, 4, 1, 3. */
        const double a = 6.283185307179586 * (i * step % points) / points + 1.5707963267948966;
        p[i].x = cx + (LONG)floor(r * cos(a) + 0.5);
        p[i].y = cy - (LONG)floor(r * sin(a) + 0.5);
    }
    Polygon(dc, p, points);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH gold = CreateSolidBrush(RGB(255, 200, 0));
    HGDIOBJ old_brush = SelectObject(dc, gold);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    star(dc, 90, 100, 80, 5, 2);
    SetPolyFillMode(dc, WINDING);
    star(dc, 260, 100, 80, 5, 2);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    SetPolyFillMode(dc, ALTERNATE);
    /* The middle is wound three times and the areas around it twice, so ALTERNATE fills the middle
       but leaves those areas empty. */
    star(dc, 430, 100, 80, 7, 3);
    SetPolyFillMode(dc, WINDING);
    star(dc, 570, 100, 60, 7, 3);

    POINT squares[] = {{20, 220}, {180, 220}, {180, 380}, {20, 380},
                       {60, 260}, {140, 260}, {140, 340}, {60, 340}};
    /* The inner square runs against the outer one, so its winding sums to 0 and stays a hole even
       under WINDING. */
    POINT turned[] = {{220, 220}, {380, 220}, {380, 380}, {220, 380},
                      {260, 260}, {260, 340}, {340, 340}, {340, 260}};
    INT counts[] = {4, 4};
    SetPolyFillMode(dc, ALTERNATE);
    PolyPolygon(dc, squares, counts, 2);
    SetPolyFillMode(dc, WINDING);
    PolyPolygon(dc, turned, counts, 2);
    for (int i = 0; i < 8; ++i) squares[i].x += 400;
    /* Both squares run the same way, giving a winding of 2 inside: no hole this time. */
    PolyPolygon(dc, squares, counts, 2);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(gold);
    DeleteObject(red);
    return 0;
}
