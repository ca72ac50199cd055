/* A source file in UTF-8, as a Linux user writes it, built with -fexec-charset=CP932. */
#include <stdio.h>
#include <vuro.h>

int main(void) {
    // 最後の文字は能 (its second byte is 0x5C in Shift-JIS)
    init_graphics(0);
    draw_text(20, 120, "表示ソフトの性能", 7, 2.0, 6.0);
    printf("表示ソフトの性能\n");
    return 0;
}
