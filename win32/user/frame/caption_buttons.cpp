// A caption button held down: drawn pressed while the pointer is over it, its command sent only
// when the button is released over it. Other messages wait in the queue meanwhile.
#include "user/windows/activation.h"
#include "user/messages/input.h"
#include "user/frame/nonclient_paint.h"
#include "user/windows/send.h"
#include "user/frame/tracking.h"
#include "user/windows/window_manager.h"

namespace vuro::user {

namespace {

UINT caption_button_command(const window& w, int hit) {
    if (hit == HTCLOSE) return SC_CLOSE;
    if (hit == HTMINBUTTON) return w.minimized() ? SC_RESTORE : SC_MINIMIZE;
    return w.maximized() ? SC_RESTORE : SC_MAXIMIZE;
}

frame_part caption_button_part(int hit) {
    return part_with_hit_code(hit).value_or(frame_part::maximize_button);
}

bool over_part(HWND handle, frame_part part, POINT at) {
    auto* w = manager().find(handle);
    return w && part_at(w->shape(), {at.x - w->rect.left, at.y - w->rect.top}) == part;
}

void show_pressed(HWND handle, frame_part part) {
    auto* w = manager().find(handle);
    if (!w || w->pressed == part) return;
    w->pressed = part;
    draw_caption(*w);
}

} // namespace

void track_caption_button(HWND handle, int hit, POINT at) {
    auto& m = manager();
    frame_part part = caption_button_part(hit);
    set_capture(handle);
    show_pressed(handle, part);
    MSG message;
    while (wait_mouse_message(message)) {
        at = message.pt;
        show_pressed(handle, over_part(handle, part, at) ? part : frame_part::nowhere);
        if (message.message == WM_LBUTTONUP) break;
    }
    release_capture();
    show_pressed(handle, frame_part::nowhere);
    auto* w = m.find(handle);
    if (w && over_part(handle, part, at))
        send(handle, WM_SYSCOMMAND, caption_button_command(*w, hit), pack(at.x, at.y));
}

} // namespace vuro::user
