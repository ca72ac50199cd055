/* A high score table as a Windows tutorial writes it, with the names that carry no A ending:
 * a bold title font made from the GUI font's LOGFONT, rows spaced by the TEXTMETRIC height,
 * names with TextOut, scores right-aligned, a title centred with DrawText, ruled lines, and a
 * trophy outlined and then coloured in with FloodFill. */
#include <stdio.h>
#include <string.h>
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC hdc = library_state.draw_dc;
    static const char* const names[] = {"ADA", "BOB", "CYD", "DOT", "EVE", "FAY"};
    static const int scores[] = {98760, 81200, 40050, 9990, 1200, 5};

    LOGFONT lf;
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirect(&lf);
    HFONT old_font = (HFONT)SelectObject(hdc, bold);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 0));
    RECT title = {100, 20, 440, 50};
    DrawText(hdc, TEXT("HALL OF FAME"), -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, old_font);

    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int row_height = tm.tmHeight + tm.tmExternalLeading + 8;
    HPEN rule = CreatePen(PS_SOLID, 1, RGB(0, 128, 255));
    HPEN old_pen = (HPEN)SelectObject(hdc, rule);
    SetTextColor(hdc, RGB(255, 255, 255));
    for (int i = 0; i < 6; ++i) {
        int y = 70 + i * row_height;
        char line[32];
        sprintf(line, "%d.", i + 1);
        TextOut(hdc, 120, y, line, (int)strlen(line));
        TextOut(hdc, 160, y, names[i], lstrlen(names[i]));
        sprintf(line, "%d", scores[i]);
        SetTextAlign(hdc, TA_RIGHT | TA_TOP);
        TextOut(hdc, 420, y, line, (int)strlen(line));
        SetTextAlign(hdc, TA_LEFT | TA_TOP);
        MoveToEx(hdc, 110, y + row_height - 4, NULL);
        LineTo(hdc, 430, y + row_height - 4);
    }

    /* The trophy: a cup of lines and a base, closed, then filled from inside its outline. */
    HPEN gold_pen = CreatePen(PS_SOLID, 2, RGB(255, 200, 0));
    SelectObject(hdc, gold_pen);
    POINT cup[] = {{480, 80},  {580, 80},  {570, 140}, {540, 160}, {540, 190},
                   {565, 190}, {565, 205}, {495, 205}, {495, 190}, {520, 190},
                   {520, 160}, {490, 140}, {480, 80}};
    Polyline(hdc, cup, sizeof cup / sizeof cup[0]);
    HBRUSH gold = CreateSolidBrush(RGB(200, 150, 0));
    HBRUSH old_brush = (HBRUSH)SelectObject(hdc, gold);
    FloodFill(hdc, 530, 110, RGB(255, 200, 0));
    SelectObject(hdc, old_brush);

    SelectObject(hdc, old_pen);
    DeleteObject(gold);
    DeleteObject(gold_pen);
    DeleteObject(rule);
    DeleteObject(bold);
    return 0;
}
