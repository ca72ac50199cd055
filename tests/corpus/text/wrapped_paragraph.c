/* A paragraph wrapped in a framed box with DrawTextA, the frame as tall as DT_CALCRECT measures. */
#include <vuro.h>

static const char paragraph[] =
    "A learner writes a few lines of text and wants them to stay inside a box on the "
    "screen. DrawText breaks the lines at the spaces between words, so that no word "
    "runs past the right edge, and each new line starts under the last one.";

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HFONT font =
        CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));

    RECT box = {40, 40, 40 + 330, 360};
    /* DT_CALCRECT overwrites the rectangle it is given, so it works on a copy and box keeps its
       full height for the drawing. */
    RECT measured = box;
    /* Nothing is drawn here: the text is wrapped at the width of 330 and measured.bottom moves to
       the end of the last line. */
    DrawTextA(dc, paragraph, -1, &measured, DT_WORDBREAK | DT_CALCRECT);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(WHITE_PEN));
    /* Rectangle fills its inside with the current brush; the null brush leaves just the white
       outline. */
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    /* The frame stands 6 pixels outside the text box, from x = 34 to 376, with its bottom taken
       from the measured height. */
    Rectangle(dc, box.left - 6, box.top - 6, box.right + 6, measured.bottom + 6);
    DrawTextA(dc, paragraph, -1, &box, DT_WORDBREAK);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_font);
    DeleteObject(font);
    return 0;
}
