/* Japanese text at several sizes. draw_text takes Shift-JIS bytes; written as escapes they mean
 * the same to every compiler, whatever the encoding of this file (see "Text encodings" in the
 * README for writing the characters themselves). */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    /* かなとカナと漢字: the base size, 7 x 15 for a Latin letter, 14 x 15 for a kana */
    draw_text(20, 20, "\x82\xA9\x82\xC8\x82\xC6\x83\x4A\x83\x69\x82\xC6\x8A\xBF\x8E\x9A", 7, 1.0,
              1.0);
    /* ソフトの表示能力: twice as wide, three times as high */
    draw_text(20, 50, "\x83\x5C\x83\x74\x83\x67\x82\xCC\x95\x5C\x8E\xA6\x94\x5C\x97\xCD", 6, 2.0,
              3.0);
    /* 表ソ能: the three whose second byte is 0x5C, a backslash in ASCII */
    draw_text(20, 120, "\x95\x5C\x83\x5C\x94\x5C", 5, 8.0, 10.0);
    /* 日本語 and Latin letters on one line, tall and narrow */
    draw_text(20, 290, "\x93\xFA\x96\x7B\x8C\xEA Japanese", 3, 3.0, 6.0);
    return 0;
}
