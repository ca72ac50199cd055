/*
 * Reads the primary monitor's size in pixels from the system.
 */
#include "vuro.h"

int screen_width(void) {
    return GetSystemMetrics(SM_CXSCREEN);
}

int screen_height(void) {
    return GetSystemMetrics(SM_CYSCREEN);
}
