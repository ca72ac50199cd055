#include "handlers.h"

// While the program draws, the window's pixels are the only copy of the picture, and a minimized
// window has none: its client area is empty, and what the screen showed is gone once it is
// restored. The picture is therefore retained as the window is minimized, and handed back to
// live drawing when the window comes back.
namespace vuro {

namespace {

bool kept_for_minimize = false;

} // namespace

void keep_picture_before_minimize() {
    if (library_state.run_state != RUN_DRAWING) return;
    retain_picture(1);
    kept_for_minimize = true;
}

// The release repaints the window from the picture before drawing goes on.
void resume_drawing_when_shown(HWND hwnd) {
    if (!kept_for_minimize || library_state.run_state != RUN_RETAINED || IsIconic(hwnd)) return;
    kept_for_minimize = false;
    retain_picture(0);
}

} // namespace vuro
