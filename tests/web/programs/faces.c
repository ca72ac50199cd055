/* Text in the faces learners ask for by name, by family and pitch, bold, and in the stock fonts:
 * each is drawn in the face the Linux screen gives it. */
#include <string.h>
#include <vuro.h>
#include <windows.h>

static void line(HDC dc, int y, HFONT font, const char* text) {
    HGDIOBJ old = SelectObject(dc, font);
    TextOutA(dc, 10, y, text, (int)strlen(text));
    SelectObject(dc, old);
}

static HFONT font(int weight, int pitch_and_family, const char* face) {
    return CreateFontA(-20, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch_and_family, face);
}

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    line(dc, 10, font(FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New"), "Courier New 0123 WiW");
    line(dc, 40, font(FW_BOLD, FIXED_PITCH | FF_MODERN, "Courier New"), "Courier New bold");
    line(dc, 70, font(FW_NORMAL, 0, "Arial"), "Arial, any pitch");
    line(dc, 100, font(FW_NORMAL, VARIABLE_PITCH | FF_ROMAN, "Times New Roman"), "Times New Roman");
    line(dc, 130, font(FW_BOLD, VARIABLE_PITCH | FF_ROMAN, "Times New Roman"), "Times bold");
    line(dc, 160, (HFONT)GetStockObject(SYSTEM_FONT), "SYSTEM_FONT");
    line(dc, 190, (HFONT)GetStockObject(DEFAULT_GUI_FONT), "DEFAULT_GUI_FONT");
    line(dc, 220, (HFONT)GetStockObject(ANSI_FIXED_FONT), "ANSI_FIXED_FONT");
    line(dc, 250, (HFONT)GetStockObject(OEM_FIXED_FONT), "OEM_FIXED_FONT");
    return 0;
}
