/*
 * Answers GetSystemMetrics: sizes that follow the screen are worked out from the current display
 * on each call, and the rest come from the fixed table, where an unknown index gives 0.
 */
#include "display/display.h"
#include "kernel/layer_lock.h"
#include "user/windows/system_metrics.h"

#include <windows.h>

extern "C" int WINAPI GetSystemMetrics(int index) {
    const vuro::layer_lock::guard in_call;
    using vuro::user::fixed_metric;
    auto screen = [] { return vuro::display::current().screen(); };
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen().width;
    case SM_CYSCREEN:
        return screen().height;
    case SM_CYFULLSCREEN:
        // A screen 600 high gives 600 - 19 = 581.
        return screen().height - fixed_metric(SM_CYCAPTION);
    case SM_CXMAXTRACK:
        return screen().width + 12;
    case SM_CYMAXTRACK:
        return screen().height + 12;
    case SM_CXMAXIMIZED:
        return screen().width + 2 * fixed_metric(SM_CXFRAME);
    case SM_CYMAXIMIZED:
        return screen().height + 2 * fixed_metric(SM_CYFRAME);
    default:
        return fixed_metric(index);
    }
}
