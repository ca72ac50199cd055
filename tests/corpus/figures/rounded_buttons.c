/* Rounded buttons: RoundRect with several corner sizes, filled and hollow, one pressed with a
 * darker fill, and an elliptic and a rounded region filled as highlights. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    HBRUSH pressed = CreateSolidBrush(RGB(128, 128, 128));
    HPEN edge = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old_pen = SelectObject(dc, edge);
    HGDIOBJ old_brush = SelectObject(dc, face);
    /* Width and height of the corner ellipse. {0, 0} gives square corners; {200, 200} exceeds the
       180 x 60 button and is cut to its sides, leaving a full ellipse. */
    static const int corners[6][2] = {{0, 0}, {6, 6}, {12, 12}, {20, 10}, {10, 30}, {200, 200}};
    for (int i = 0; i < 6; ++i) {
        /* Three to a row: i = 4 lands in column 1, row 1, at (225, 110). */
        const int x = 20 + (i % 3) * 205, y = 20 + (i / 3) * 90;
        SelectObject(dc, i == 4 ? pressed : face);
        RoundRect(dc, x, y, x + 180, y + 60, corners[i][0], corners[i][1]);
    }
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 200, 255));
    SelectObject(dc, wide);
    RoundRect(dc, 20, 220, 300, 300, 40, 40);
    /* PS_INSIDEFRAME keeps all 5 pixels of the line inside the box, where the 3-pixel pen above
       straddles its edge. */
    HPEN frame = CreatePen(PS_INSIDEFRAME, 5, RGB(255, 255, 0));
    SelectObject(dc, frame);
    RoundRect(dc, 340, 220, 620, 300, 24, 24);
    HRGN oval = CreateEllipticRgn(40, 320, 200, 390);
    HRGN round = CreateRoundRectRgn(240, 320, 600, 390, 30, 30);
    HBRUSH light = CreateSolidBrush(RGB(255, 160, 160));
    /* FillRgn uses the brush it is handed, so the hollow brush still selected has no effect, and
       no outline is drawn. */
    FillRgn(dc, oval, light);
    FillRgn(dc, round, pressed);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(face);
    DeleteObject(pressed);
    DeleteObject(edge);
    DeleteObject(wide);
    DeleteObject(frame);
    DeleteObject(oval);
    DeleteObject(round);
    DeleteObject(light);
    return 0;
}
