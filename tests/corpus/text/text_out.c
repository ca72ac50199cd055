/* TextOutA with the DC's default font and with fonts of its own, opaque and transparent. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 128));
    /* The background mode is still the default, OPAQUE, so the dark blue fills the cells behind
       the 20 characters. */
    TextOutA(dc, 10, 10, "Default font, opaque", 20);

    /* A positive height asks for a cell 32 units tall, internal leading included; a negative one
       would set the character height. */
    HFONT big = CreateFontA(32, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old_font = SelectObject(dc, big);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 0));
    TextOutA(dc, 10, 60, "Arial 32, transparent", 21);

    RECT band = {0, 150, 640, 250};
    HBRUSH green = CreateSolidBrush(RGB(0, 96, 0));
    FillRect(dc, &band, green);
    HFONT mono = CreateFontA(24, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH,
                             "Courier New");
    /* This also takes big out of the DC. The result is not kept, because old_font already holds
       the font to put back before both are deleted. */
    SelectObject(dc, mono);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 20, 180, "Courier bold on green", 21);

    SelectObject(dc, old_font);
    DeleteObject(mono);
    DeleteObject(big);
    DeleteObject(green);
    return 0;
}
