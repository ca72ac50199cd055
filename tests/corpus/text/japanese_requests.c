/* Japanese fonts asked for in the ways learners ask: by the proportional face's name, by the
 * Japanese name in Shift-JIS, with no name at all, each at a variable or default pitch; and a font
 * of the default charset, whose reported charset is written out. */
#include <stdio.h>
#include <string.h>
#include <vuro.h>

static void line(HDC dc, int y, BYTE pitch, const char* face) {
    static const char text[] =
        "iiii WWWW \x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80"; /* プログラム */
    HFONT font =
        CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, pitch, face);
    HGDIOBJ old = SelectObject(dc, font);
    TextOutA(dc, 20, y, text, (int)strlen(text));
    SelectObject(dc, old);
    DeleteObject(font);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    line(dc, 20, VARIABLE_PITCH, "MS PMincho");
    line(dc, 70, DEFAULT_PITCH, "MS PMincho");
    line(dc, 120, VARIABLE_PITCH, "\x82\x6c\x82\x72 \x96\xbe\x92\xa9"); /* ＭＳ 明朝 */
    line(dc, 170, VARIABLE_PITCH | FF_ROMAN, "");
    line(dc, 220, DEFAULT_PITCH, "");

    HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                             DEFAULT_PITCH, "IPAMincho");
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    char said[64];
    snprintf(said, sizeof said, "charset %d", metrics.tmCharSet);
    SetTextColor(dc, RGB(255, 255, 0));
    TextOutA(dc, 20, 300, said, (int)strlen(said));
    SelectObject(dc, old);
    DeleteObject(font);
    return 0;
}
