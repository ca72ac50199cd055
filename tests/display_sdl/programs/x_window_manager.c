/* The least of a window manager, for the SDL display's tests: it maps and places windows as
 * they ask, iconifies (unmaps) a window that asks for it and keeps the desktop states a window
 * asks for in its _NET_WM_STATE, also those it set there before it was mapped. It names its check
 * window on the root window, as a window manager does for its clients to know that it runs. It
 * prints "ready", then one line per request it handled: "map WINDOW", "iconify WINDOW",
 * "above WINDOW 1" or "above WINDOW 0" (decimal window ids). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>

static Atom wm_state, wm_change_state, net_wm_state, net_above, net_hidden;

struct desktop_state {
    Window window;
    int above;
    int hidden;
};

static struct desktop_state states[64];

static struct desktop_state* state_of(Window window) {
    int i;
    for (i = 0; i < 64; i++)
        if (states[i].window == window || states[i].window == 0) {
            states[i].window = window;
            return &states[i];
        }
    return &states[63];
}

static void publish(Display* display, Window window) {
    struct desktop_state* s = state_of(window);
    long icccm[2] = {s->hidden ? IconicState : NormalState, None};
    Atom ewmh[2];
    int count = 0;
    if (s->above) ewmh[count++] = net_above;
    if (s->hidden) ewmh[count++] = net_hidden;
    XChangeProperty(display, window, wm_state, wm_state, 32, PropModeReplace, (unsigned char*)icccm,
                    2);
    XChangeProperty(display, window, net_wm_state, XA_ATOM, 32, PropModeReplace,
                    (unsigned char*)ewmh, count);
}

static void report(const char* what, Window window, int value) {
    if (value < 0)
        printf("%s %lu\n", what, (unsigned long)window);
    else
        printf("%s %lu %d\n", what, (unsigned long)window, value);
    fflush(stdout);
}

/* Before it is mapped a window sets the desktop states it wants in _NET_WM_STATE itself. */
static int asks_above(Display* display, Window window) {
    Atom type;
    int format, above = 0;
    unsigned long count, after, i;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, window, net_wm_state, 0, 32, False, XA_ATOM, &type, &format,
                           &count, &after, &data) != Success)
        return 0;
    for (i = 0; data && format == 32 && i < count; i++)
        if (((Atom*)data)[i] == net_above) above = 1;
    if (data) XFree(data);
    return above;
}

static void map(Display* display, Window window) {
    struct desktop_state* s = state_of(window);
    int above = asks_above(display, window);
    s->hidden = 0;
    XMapWindow(display, window);
    report("map", window, -1);
    if (above != s->above) report("above", window, above);
    s->above = above;
    publish(display, window);
}

static void configure(Display* display, const XConfigureRequestEvent* request) {
    XWindowChanges changes;
    changes.x = request->x;
    changes.y = request->y;
    changes.width = request->width;
    changes.height = request->height;
    changes.border_width = request->border_width;
    changes.sibling = request->above;
    changes.stack_mode = request->detail;
    XConfigureWindow(display, request->window, (unsigned)request->value_mask, &changes);
}

static void client_message(Display* display, const XClientMessageEvent* message) {
    struct desktop_state* s = state_of(message->window);
    if (message->message_type == wm_change_state && message->data.l[0] == IconicState) {
        s->hidden = 1;
        XUnmapWindow(display, message->window);
        publish(display, message->window);
        report("iconify", message->window, -1);
    } else if (message->message_type == net_wm_state &&
               ((Atom)message->data.l[1] == net_above || (Atom)message->data.l[2] == net_above)) {
        long action = message->data.l[0]; /* 0 remove, 1 add, 2 toggle */
        s->above = action == 2 ? !s->above : action == 1;
        publish(display, message->window);
        report("above", message->window, s->above);
    }
}

/* _NET_SUPPORTING_WM_CHECK on the root and on the check window, both naming the check window. */
static void announce(Display* display) {
    Window root = DefaultRootWindow(display);
    Window check = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    Atom supporting = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, check, supporting, XA_WINDOW, 32, PropModeReplace,
                    (unsigned char*)&check, 1);
    XChangeProperty(display, root, supporting, XA_WINDOW, 32, PropModeReplace,
                    (unsigned char*)&check, 1);
}

int main(void) {
    Display* display = XOpenDisplay(NULL);
    XEvent event;
    if (!display) return 1;
    wm_state = XInternAtom(display, "WM_STATE", False);
    wm_change_state = XInternAtom(display, "WM_CHANGE_STATE", False);
    net_wm_state = XInternAtom(display, "_NET_WM_STATE", False);
    net_above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    net_hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    XSelectInput(display, DefaultRootWindow(display),
                 SubstructureRedirectMask | SubstructureNotifyMask);
    announce(display);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            map(display, event.xmaprequest.window);
        } else if (event.type == ConfigureRequest) {
            configure(display, &event.xconfigurerequest);
        } else if (event.type == ClientMessage) {
            client_message(display, &event.xclient);
        }
    }
}
