/* The reference: 表示ソフトの性能 as Shift-JIS byte escapes, drawn and printed. */
#include <stdio.h>
#include <vuro.h>

int main(void) {
    init_graphics(0);
    draw_text(20, 120, "\x95\x5C\x8E\xA6\x83\x5C\x83\x74\x83\x67\x82\xCC\x90\xAB\x94\x5C", 7, 2.0,
              6.0);
    printf("\x95\x5C\x8E\xA6\x83\x5C\x83\x74\x83\x67\x82\xCC\x90\xAB\x94\x5C\n");
    return 0;
}
