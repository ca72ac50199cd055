/* Asks an X window to close, as a window manager does when the user closes it: the
 * WM_DELETE_WINDOW message of the WM_PROTOCOLS the window takes part in. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    Display* display;
    XEvent event = {0};
    if (argc != 2) {
        fprintf(stderr, "usage: x_close_request WINDOW\n");
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display) return 1;
    event.xclient.type = ClientMessage;
    event.xclient.window = (Window)strtoul(argv[1], NULL, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
