#include "vuro.h"

// Without a window the rectangles stay zero, so the queries answer 0.
int client_width(void) {
    RECT client = {};
    GetClientRect(library_state.hwnd, &client);
    return client.right;
}

int client_height(void) {
    RECT client = {};
    GetClientRect(library_state.hwnd, &client);
    return client.bottom;
}

int window_width(void) {
    RECT outer = {};
    GetWindowRect(library_state.hwnd, &outer);
    return outer.right - outer.left;
}

int window_height(void) {
    RECT outer = {};
    GetWindowRect(library_state.hwnd, &outer);
    return outer.bottom - outer.top;
}
