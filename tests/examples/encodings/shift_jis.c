/* A source file in Shift-JIS, as carried over from Windows, built with -finput-charset=CP932
 * -fexec-charset=CP932. The comment in main ends in a 0x5C byte, which without the flags would
 * join the next line to it. */
#include <stdio.h>
#include <vuro.h>

int main(void) {
    // 最後の文字は能
    init_graphics(0);
    draw_text(20, 120, "表示ソフトの性能", 7, 2.0, 6.0);
    printf("表示ソフトの性能\n");
    return 0;
}
