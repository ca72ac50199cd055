#include "vuro.h"
#include "window_class.h"

namespace {

// Ends with the quit message that closing the window posts. GetMessageA answers -1 on failure;
// only a positive answer carries a message.
void run_message_loop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

void view_at_exit(void) {
    LibraryState& s = library_state;
    retain_picture(1);
    s.run_state = RUN_VIEWING;

    // A window that the program destroyed itself can never be closed: nothing to wait for.
    if (IsWindow(s.hwnd)) run_message_loop();

    retain_picture(0);
    EndPaint(s.hwnd, &s.paint_info);
    UnregisterClassA(vuro::window_class_name, GetModuleHandleA(nullptr));
}
