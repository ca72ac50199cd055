/* Destroys an X window of another program, as a misbehaving program or a session tool may. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    Display* display;
    if (argc != 2) {
        fprintf(stderr, "usage: x_destroy_window WINDOW\n");
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display) return 1;
    XDestroyWindow(display, (Window)strtoul(argv[1], NULL, 0));
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
