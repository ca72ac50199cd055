/* Rectangles, ellipses, lines and filled rectangles with solid pens and brushes on draw_dc. */
#include <vuro.h>

/* Draws basic GDI figures in turn on the library's context, from a filled band to a fan of lines,
   with sizes down to a single pixel. The pen and brush selected last stay in force for the figures
   that follow, so moving a SelectObject call changes the picture. */
int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;

    RECT band = {20, 20, 300, 60};
    HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    FillRect(dc, &band, teal);

    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HGDIOBJ old_pen = SelectObject(dc, red);
    HGDIOBJ old_brush = SelectObject(dc, yellow);
    Rectangle(dc, 20, 80, 140, 160);
    Ellipse(dc, 160, 80, 300, 160);
    Ellipse(dc, 320, 80, 321, 81);
    Ellipse(dc, 330, 80, 340, 83);

    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 360, 80, 620, 160);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    /* Right and bottom are exclusive: this box is one pixel, the next two by two, with no room for
       an interior. */
    Rectangle(dc, 370, 90, 371, 91);
    Rectangle(dc, 380, 90, 382, 92);

    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    SelectObject(dc, green);
    MoveToEx(dc, 20, 200, NULL);
    /* LineTo moves the current position, so the strokes join into a zigzag: (45, 380), (95, 200)
       and so on. */
    for (int i = 0; i < 12; ++i) LineTo(dc, 20 + i * 50 + 25, i % 2 ? 200 : 380);
    MoveToEx(dc, 320, 290, NULL);
    for (int angle = 0; angle < 16; ++angle) {
        static const int dx[16] = {100,  92,  71,  38,  0, -38, -71, -92,
                                   -100, -92, -71, -38, 0, 38,  71,  92};
        static const int dy[16] = {0, 38,  71,  92,  100,  92,  71,  38,
                                   0, -38, -71, -92, -100, -92, -71, -38};
        MoveToEx(dc, 320, 290, NULL);
        /* Division truncates towards zero, so opposite spokes stay equal: 71 gives 35 and -71
           gives -35. */
        LineTo(dc, 320 + dx[angle] / 2, 290 + dy[angle] / 2);
    }

    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(green);
    DeleteObject(red);
    DeleteObject(yellow);
    DeleteObject(teal);
    return 0;
}
