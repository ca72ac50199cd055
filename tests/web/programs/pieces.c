/* A line of Mincho text whose characters lie far apart in the face (Latin, Greek, kana, kanji of
 * both JIS levels), so that the page draws it from several pieces of the face's file. */
#include <vuro.h>

int main(void) {
    init_graphics(0);
    /* "Aa α あア 亜腕鑿" in Shift-JIS */
    draw_text(40, 120, "Aa \x83\xbf \x82\xa0\x83\x41 \x88\x9f\x98\x72\xe8\x77", 7, 2.0, 2.0);
    return 0;
}
