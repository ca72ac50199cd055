/* A list of system metrics in the style of the classic tutorials: each line's name, its
 * description and its value, the value formatted with wsprintf into a buffer whose length the
 * call gives straight to TextOut, the columns spaced by the font's average character width and
 * the values right-aligned. */
#include <vuro.h>

struct metric {
    int index;
    const char* name;
    const char* description;
};

static const struct metric metrics[] = {
    {SM_CXBORDER, "SM_CXBORDER", "Window border width"},
    {SM_CXDLGFRAME, "SM_CXDLGFRAME", "Dialog window frame width"},
    {SM_CXFRAME, "SM_CXFRAME", "Sizing frame width"},
    {SM_CXEDGE, "SM_CXEDGE", "3-D border width"},
    {SM_CYCAPTION, "SM_CYCAPTION", "Caption bar height"},
    {SM_CYMENU, "SM_CYMENU", "Menu bar height"},
    {SM_CXVSCROLL, "SM_CXVSCROLL", "Vertical scroll arrow width"},
    {SM_CXHTHUMB, "SM_CXHTHUMB", "Horizontal scroll thumb width"},
    {SM_CXSIZE, "SM_CXSIZE", "Caption button width"},
    {SM_CXICON, "SM_CXICON", "Icon width"},
    {SM_CXCURSOR, "SM_CXCURSOR", "Cursor width"},
    {SM_CYMINTRACK, "SM_CYMINTRACK", "Minimum tracking height"},
    {SM_CXMINIMIZED, "SM_CXMINIMIZED", "Minimized window width"},
    {SM_CXDOUBLECLK, "SM_CXDOUBLECLK", "Double click x tolerance"},
};

int main(void) {
    init_graphics(0);
    HDC hdc = library_state.draw_dc;
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int cxChar = tm.tmAveCharWidth;
    int cxCaps = (tm.tmPitchAndFamily & 1 ? 3 : 2) * cxChar / 2;
    int cyChar = tm.tmHeight + tm.tmExternalLeading;
    TCHAR szBuffer[10];

    SetBkColor(hdc, RGB(0, 0, 0));
    SetTextColor(hdc, RGB(192, 192, 192));
    int count = (int)(sizeof metrics / sizeof metrics[0]);
    for (int i = 0; i < count; ++i) {
        int y = 10 + cyChar * i;
        TextOut(hdc, 10, y, metrics[i].name, lstrlen(metrics[i].name));
        TextOut(hdc, 10 + 22 * cxCaps, y, metrics[i].description, lstrlen(metrics[i].description));
        SetTextAlign(hdc, TA_RIGHT | TA_TOP);
        TextOut(hdc, 10 + 22 * cxCaps + 40 * cxChar, y, szBuffer,
                wsprintf(szBuffer, TEXT("%5d"), GetSystemMetrics(metrics[i].index)));
        SetTextAlign(hdc, TA_LEFT | TA_TOP);
    }
    /* A total, padded with zeros, and a hex value, at the bottom. */
    int total = 0;
    for (int i = 0; i < count; ++i) total += GetSystemMetrics(metrics[i].index);
    char line[64];
    SetTextColor(hdc, RGB(255, 255, 0));
    TextOut(hdc, 10, 10 + cyChar * (count + 1), line,
            wsprintf(line, "Total %06d = %#x, %-4s|", total, total, "ok"));
    return 0;
}
