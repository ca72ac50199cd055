/*
 * Answers GetSystemMetrics from fixed classic sizes and the current display's screen size. Metrics
 * that depend on the screen are worked out in GetSystemMetrics itself; the rest fall through to
 * fixed_metric, which also supplies the caption and frame sizes for those sums.
 */
#include "display/display.h"
#include "kernel/layer_lock.h"

#include <windows.h>

namespace {

// The classic non-client metrics: frame 4, caption 19, scroll bars 17.
int fixed_metric(int index) {
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        return 19;
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINIMIZED:
        return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    // An index not listed gives 0, and no error is set.
    default:
        return 0;
    }
}

} // namespace

extern "C" int WINAPI GetSystemMetrics(int index) {
    const vuro::layer_lock::guard in_call;
    // A lambda, so that the display is asked only for the metrics that need its size.
    auto screen = [] { return vuro::display::current().screen(); };
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen().width;
    case SM_CYSCREEN:
        return screen().height;
    case SM_CYFULLSCREEN:
        // The height left under a caption: 600 - 19 = 581 on a screen 600 high. The width loses
        // nothing.
        return screen().height - fixed_metric(SM_CYCAPTION);
    case SM_CXMAXTRACK:
        return screen().width + 12;
    case SM_CYMAXTRACK:
        return screen().height + 12;
    case SM_CXMAXIMIZED:
        // A maximized window's frame hangs over both edges: 800 + 2 * 4 = 808 on a screen 800
        // wide.
        return screen().width + 2 * fixed_metric(SM_CXFRAME);
    case SM_CYMAXIMIZED:
        return screen().height + 2 * fixed_metric(SM_CYFRAME);
    default:
        return fixed_metric(index);
    }
}
