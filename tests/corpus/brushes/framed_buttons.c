/* A panel of buttons: faces filled with the DC brush, frames from FrameRect, a pressed one
 * inverted, rectangles worked out with the rectangle helpers, a region painted, framed and
 * inverted, and drawing state saved and restored around each button. */
#include <vuro.h>

static void button(HDC dc, RECT r, COLORREF face, BOOL pressed) {
    SaveDC(dc);
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SelectObject(dc, GetStockObject(DC_PEN));
    SetDCBrushColor(dc, face);
    SetDCPenColor(dc, RGB(255, 255, 255));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    RECT inner = r;
    InflateRect(&inner, -4, -4);
    FrameRect(dc, &inner, (HBRUSH)GetStockObject(BLACK_BRUSH));
    if (pressed) {
        InflateRect(&inner, -2, -2);
        InvertRect(dc, &inner);
    }
    RestoreDC(dc, -1);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    RECT r = {20, 20, 120, 60};
    for (int row = 0; row < 3; ++row) {
        RECT b = r;
        for (int col = 0; col < 4; ++col) {
            button(dc, b, RGB(64 * col, 80 + 60 * row, 160), (row + col) % 3 == 0);
            OffsetRect(&b, 120, 0);
        }
        OffsetRect(&r, 0, 60);
    }

    /* Where two panels meet, and what holds both. */
    RECT left = {20, 220, 220, 380}, right = {160, 260, 400, 340}, both, around;
    IntersectRect(&both, &left, &right);
    UnionRect(&around, &left, &right);
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(dc, &around, grey);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    FillRect(dc, &left, blue);
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    FillRect(dc, &right, green);
    InvertRect(dc, &both);

    /* A region of two boxes: filled, framed 3 wide and 2 tall, then a box of it inverted. */
    HRGN shape = CreateRectRgn(440, 220, 560, 300);
    HRGN foot = CreateRectRgn(500, 280, 620, 380);
    CombineRgn(shape, shape, foot, RGN_OR);
    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(255, 0, 128));
    FillRgn(dc, shape, hatch);
    FrameRgn(dc, shape, (HBRUSH)GetStockObject(WHITE_BRUSH), 3, 2);
    RECT corner = {540, 330, 600, 360};
    HRGN box = CreateRectRgnIndirect(&corner);
    InvertRgn(dc, box);
    OffsetRgn(box, -100, -90);
    SelectObject(dc, green);
    SetROP2(dc, R2_MERGEPEN);
    PaintRgn(dc, box);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));

    DeleteObject(box);
    DeleteObject(foot);
    DeleteObject(shape);
    DeleteObject(hatch);
    DeleteObject(grey);
    DeleteObject(blue);
    DeleteObject(green);
    return 0;
}
