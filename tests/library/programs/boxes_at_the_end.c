/* Message boxes around the viewer: one while the program draws, owned by the drawing window; one
 * from a timer that fires while the viewer shows the picture after main; and two from an exit
 * handler that runs after the viewer, when that window is gone. Prints the answers. */
#include <stdio.h>
#include <stdlib.h>
#include <vuro.h>

static void after_viewer(void) {
    int refused = MessageBoxA(library_state.hwnd, "The owner is gone", "End", MB_OK);
    int answer = MessageBoxA(NULL, "Bye?", "End", MB_YESNO);
    printf("%d %d\n", refused, answer);
}

static void CALLBACK in_viewer(HWND window, UINT message, UINT_PTR id, DWORD time) {
    (void)message;
    (void)time;
    KillTimer(window, id);
    printf("%d\n", MessageBoxA(library_state.hwnd, "Seen?", "Viewer", MB_YESNO));
}

int main(void) {
    atexit(after_viewer); /* registered before init_graphics: it runs after the viewer */
    init_graphics(0);
    circle(320, 200, 50, 7);
    printf("%d\n", MessageBoxA(library_state.hwnd, "Drawing", "Now", MB_OKCANCEL));
    SetTimer(NULL, 0, 100, in_viewer);
    return 0;
}
