/* ExtFloodFill up to a border colour and over a surface colour, inside outlines drawn with GDI. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old_pen = SelectObject(dc, white);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 20, 20, 200, 150);
    Ellipse(dc, 60, 40, 160, 130);
    Ellipse(dc, 240, 20, 420, 180);
    MoveToEx(dc, 240, 100, NULL);
    LineTo(dc, 420, 100);
    /* A square whose outline has a gap: the fill runs out through it. */
    Rectangle(dc, 460, 20, 600, 140);
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    SelectObject(dc, black);
    MoveToEx(dc, 599, 60, NULL);
    LineTo(dc, 599, 70);

    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    SelectObject(dc, blue);
    ExtFloodFill(dc, 30, 30, RGB(255, 255, 255), FLOODFILLBORDER);
    SelectObject(dc, yellow);
    ExtFloodFill(dc, 330, 60, RGB(0, 0, 0), FLOODFILLSURFACE);
    SelectObject(dc, green);
    ExtFloodFill(dc, 500, 100, RGB(255, 255, 255), FLOODFILLBORDER);
    /* On the border colour itself: nothing is filled. */
    ExtFloodFill(dc, 20, 20, RGB(255, 255, 255), FLOODFILLBORDER);

    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(blue);
    DeleteObject(yellow);
    DeleteObject(green);
    DeleteObject(black);
    DeleteObject(white);
    return 0;
}
