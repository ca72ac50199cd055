#include "vuro.h"
#include "window_class.h"

void view_at_exit(void) {
    LibraryState& s = library_state;
    retain_picture(1);
    s.run_state = RUN_VIEWING;

    // GetMessageA answers -1 on failure; only a positive answer carries a message.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

    retain_picture(0);
    EndPaint(s.hwnd, &s.paint_info);
    UnregisterClassA(vuro::window_class_name, GetModuleHandleA(nullptr));
}
