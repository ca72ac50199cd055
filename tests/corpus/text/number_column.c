/* A column of amounts aligned on their right edge, with TA_RIGHT and with DrawTextA's DT_RIGHT. */
#include <vuro.h>

#include <stdio.h>
#include <string.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    static const int amounts[] = {7, 42, 1234, 56789, 300, 1000000};
    HFONT font =
        CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 255, 0));
    /* With TA_RIGHT the x passed to TextOutA is the right edge of the text, so 7 and 1000000 both
       end at x = 240 without their widths being measured. */
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    char text[32];
    for (int i = 0; i < 6; ++i) {
        snprintf(text, sizeof text, "%d", amounts[i]);
        TextOutA(dc, 240, 40 + i * 30, text, (int)strlen(text));
    }
    /* DrawTextA expects left and top alignment: the cell's right edge comes from DT_RIGHT alone,
       so TA_RIGHT must not still be set. */
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (int i = 0; i < 6; ++i) {
        /* i * 7 gives the decimals 00, 07, 14 and so on up to 35; %02d keeps them two digits wide. */
        snprintf(text, sizeof text, "%d.%02d", amounts[i], i * 7);
        RECT cell = {300, 40 + i * 30, 500, 40 + i * 30 + 24};
        DrawTextA(dc, text, -1, &cell, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    }
    SelectObject(dc, old_font);
    DeleteObject(font);
    return 0;
}
