/* Labels turned with the font's escapement: up the left side, down the right, and aslant. */
#include <vuro.h>

/* Angles run counter-clockwise in tenths of a degree. Escapement and orientation get the same
   value, as GDI's default graphics mode needs. The caller deletes the font. */
static HFONT turned_font(int tenths_of_degrees) {
    return CreateFontA(-24, 0, tenths_of_degrees, tenths_of_degrees, FW_NORMAL, 0, 0, 0,
                       ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FIXED_PITCH | FF_MODERN, "Courier New");
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 0));
    const struct {
        int angle;
        int x, y;
    } labels[] = {{900, 40, 330}, {2700, 600, 60}, {450, 200, 300}, {0, 200, 40}};
    for (int i = 0; i < 4; ++i) {
        HFONT font = turned_font(labels[i].angle);
        HGDIOBJ old = SelectObject(dc, font);
        TextOutA(dc, labels[i].x, labels[i].y, "Label", 5);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    return 0;
}
