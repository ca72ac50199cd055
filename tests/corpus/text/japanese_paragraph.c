/* Japanese text wrapped in a box by DrawTextA: lines break between any two characters, never
 * inside one, and a full stop never starts a line. */
#include <vuro.h>

/* 日本語の文章は、単語の間に空白がありません。それでも行は箱の中で折り返されます。
 * Shift-JIS, written as escapes. */
static const char text[] = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8f\xcd\x82\xcd\x81\x41"
                           "\x92\x50\x8c\xea\x82\xcc\x8a\xd4\x82\xc9\x8b\xf3\x94\x92\x82\xaa"
                           "\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42\x82\xbb\x82\xea"
                           "\x82\xc5\x82\xe0\x8d\x73\x82\xcd\x94\xa0\x82\xcc\x92\x86\x82\xc5"
                           "\x90\xdc\x82\xe8\x95\xd4\x82\xb3\x82\xea\x82\xdc\x82\xb7\x81\x42";

int main(void) {
    init_graphics(0);
    HDC dc = library_state.draw_dc;
    HFONT font = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "MS Mincho");
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 255, 255));
    RECT box = {60, 60, 60 + 230, 340};
    DrawTextA(dc, text, -1, &box, DT_WORDBREAK);
    SelectObject(dc, old_font);
    DeleteObject(font);
    return 0;
}
