/* A house: a filled wall, a polygon roof, windows with wide frames, a door, a fence of
 * polylines and a chimney drawn with an inside-frame pen. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;

    HBRUSH wall = CreateSolidBrush(RGB(200, 160, 100));
    HPEN outline = CreatePen(PS_SOLID, 2, RGB(80, 40, 0));
    HGDIOBJ old_pen = SelectObject(dc, outline);
    HGDIOBJ old_brush = SelectObject(dc, wall);
    Rectangle(dc, 180, 180, 460, 360);

    HBRUSH tiles = CreateSolidBrush(RGB(180, 30, 30));
    SelectObject(dc, tiles);
    /* The base lies 5 pixels below the wall's top edge and overhangs it by 20 on each side, so no
       gap shows. Polygon closes the last side itself. */
    POINT roof[] = {{160, 185}, {320, 60}, {480, 185}};
    Polygon(dc, roof, 3);

    /* An inside-frame pen keeps its whole width within the box, so a 70 x 60 window keeps about 58
       x 48 of glass. */
    HPEN frame = CreatePen(PS_INSIDEFRAME, 6, RGB(255, 255, 255));
    HBRUSH glass = CreateSolidBrush(RGB(120, 200, 255));
    SelectObject(dc, frame);
    SelectObject(dc, glass);
    Rectangle(dc, 210, 210, 280, 270);
    Rectangle(dc, 360, 210, 430, 270);
    Ellipse(dc, 295, 120, 345, 165);

    HPEN chimney_pen = CreatePen(PS_INSIDEFRAME, 4, RGB(60, 60, 60));
    SelectObject(dc, chimney_pen);
    SelectObject(dc, tiles);
    /* Drawn after the roof to cover it: at x = 400 the slope is near y = 122, above the chimney's
       foot. */
    Rectangle(dc, 400, 80, 430, 140);

    HBRUSH wood = CreateSolidBrush(RGB(110, 60, 20));
    SelectObject(dc, outline);
    SelectObject(dc, wood);
    Rectangle(dc, 300, 280, 345, 360);

    HPEN fence = CreatePen(PS_SOLID, 3, RGB(230, 230, 230));
    SelectObject(dc, fence);
    /* Six pickets, at x = 20 to 145; the last ends at 161, short of the wall at 180. Polyline
       leaves their feet open. */
    for (int x = 20; x < 170; x += 25) {
        POINT picket[] = {{x, 380}, {x, 320}, {x + 8, 310}, {x + 16, 320}, {x + 16, 380}};
        Polyline(dc, picket, 5);
    }
    POINT rails[] = {{10, 335}, {175, 335}, {10, 365}, {175, 365}};
    /* The counts split the four points into two rails, with no line from (175, 335) to (10, 365). */
    DWORD rail_counts[] = {2, 2};
    PolyPolyline(dc, rails, rail_counts, 2);

    /* Pens and brushes must leave the DC before they are deleted. */
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(wall);
    DeleteObject(outline);
    DeleteObject(tiles);
    DeleteObject(frame);
    DeleteObject(glass);
    DeleteObject(chimney_pen);
    DeleteObject(wood);
    DeleteObject(fence);
    return 0;
}
