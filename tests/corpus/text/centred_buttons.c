/* A row of buttons, each label centred in its button with one DrawTextA call. */
#include <vuro.h>

/* Draws four grey buttons in a row, using each button's rectangle both for its frame and for
   centring its label, with font, pen, brush and text colours selected once before the loop. */
int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    static const char* const labels[] = {"OK", "Cancel", "&Help", "Try again"};
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ old_brush = SelectObject(dc, face);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        RECT button = {40 + i * 140, 180, 40 + i * 140 + 110, 180 + 32};
        Rectangle(dc, button.left, button.top, button.right, button.bottom);
        /* DT_VCENTER works only with DT_SINGLELINE. Without DT_NOPREFIX, "&Help" shows as Help
           with its H underlined. */
        DrawTextA(dc, labels[i], -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, old_font);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(face);
    return 0;
}
