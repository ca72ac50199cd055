// Scroll bar tracking: a press on an arrow or the shaft scrolls at once and repeats while the
// button is held; a press on the thumb drags it. The pointer is captured until the release, which
// ends every tracking with SB_ENDSCROLL.
#include "user/windows/activation.h"
#include "user/frame/nonclient_paint.h"
#include "user/messages/queue.h"
#include "user/windows/send.h"
#include "user/frame/tracking.h"
#include "user/windows/window_manager.h"

#include <algorithm>

namespace vuro::user {

namespace {

constexpr display::milliseconds first_repeat = 200;
constexpr display::milliseconds repeat_interval = 50;
// On a virtual clock, a held part whose repeats have changed nothing for this long (the arrow at
// the end of its bar, the pointer off the part) pauses until the next message, so that a hold of
// any length costs what happens in it; a real clock repeats for as long as the button is held,
// as Win32 does.
constexpr int idle_repeats_before_pause = 10'000 / repeat_interval;
// A thumb dragged further than this from its bar goes back to where it was pressed.
constexpr int snap_across = 8 * scroll_bar_size;
constexpr int snap_along = 2 * scroll_bar_size;

struct tracking {
    HWND handle = nullptr;
    int bar = SB_HORZ;
    frame_part part = frame_part::nowhere;
    POINT pointer{};
    std::optional<display::milliseconds> repeat_due; // arrows and shaft only
    int idle_repeats = 0;
    bool repeat_paused = false;
    // The thumb: where the pointer holds it, the value at the press and the value now.
    int grab = 0;
    int press_along = 0;
    int last_along = 0;
    int start_value = 0;
    int value = 0;
};

bool vertical(int bar) {
    return bar == SB_VERT;
}

raster::box bar_box(const window& w, int bar) {
    return vertical(bar) ? vertical_bar(w.shape()) : horizontal_bar(w.shape());
}

int bar_length(const raster::box& box, int bar) {
    return static_cast<int>(vertical(bar) ? box.height() : box.width());
}

frame_part part_under(const window& w, POINT at) {
    return part_at(w.shape(), {at.x - w.rect.left, at.y - w.rect.top});
}

// The pointer's distance from the bar's start, along the bar.
int along_bar(const window& w, int bar, POINT at) {
    auto box = bar_box(w, bar);
    return vertical(bar) ? at.y - w.rect.top - box.top : at.x - w.rect.left - box.left;
}

bool far_from_bar(const window& w, int bar, POINT at) {
    auto box = bar_box(w, bar);
    int x = at.x - w.rect.left, y = at.y - w.rect.top;
    int reach_x = vertical(bar) ? snap_across : snap_along;
    int reach_y = vertical(bar) ? snap_along : snap_across;
    return x < box.left - reach_x || x >= box.right + reach_x || y < box.top - reach_y ||
           y >= box.bottom + reach_y;
}

bool part_of_bar(frame_part part, int bar) {
    const auto& parts = parts_of_bar(bar);
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

bool is_thumb(const tracking& t) {
    return scroll_code(t.part) < 0;
}

void send_scroll(const tracking& t, int code, int value = 0) {
    // Only the thumb's codes carry a position, cut to the 16 bits of the word.
    send(t.handle, vertical(t.bar) ? WM_VSCROLL : WM_HSCROLL,
         MAKEWPARAM(code, static_cast<WORD>(value)), 0);
}

// The pressed look: an arrow or shaft part while the pointer is over it, the thumb where it is
// dragged.
void show_tracking(HWND handle, int bar, frame_part pressed, std::optional<int> thumb) {
    auto* w = manager().find(handle);
    if (!w || (w->pressed == pressed && w->dragged_thumb == thumb)) return;
    w->pressed = pressed;
    w->dragged_thumb = thumb;
    if (w->visible()) draw_scroll_bar(*w, bar);
}

void press_thumb(tracking& t, const window& w) {
    auto layout = layout_bar(bar_length(bar_box(w, t.bar), t.bar), w.bars[t.bar]);
    t.press_along = t.last_along = along_bar(w, t.bar, t.pointer);
    t.grab = t.press_along - layout.thumb_offset;
    t.start_value = t.value = w.bars[t.bar].pos;
    show_tracking(t.handle, t.bar, t.part, layout.thumb_offset);
    send_scroll(t, SB_THUMBTRACK, t.value);
}

// A tick of the repeat: the code again while the pointer is still over the pressed part (the shaft
// part shrinks as the thumb moves towards the pointer). Only a message can change anything while
// the loop runs, so a pause after many idle ticks (see idle_repeats_before_pause) loses nothing.
void repeat(tracking& t) {
    auto& m = manager();
    t.repeat_due = m.screen().now() + repeat_interval;
    auto* w = m.find(t.handle);
    bool moved = false;
    if (w && part_under(*w, t.pointer) == t.part) {
        auto before = w->bars[t.bar];
        send_scroll(t, scroll_code(t.part));
        w = m.find(t.handle);
        moved = !w || w->bars[t.bar] != before;
    }
    t.idle_repeats = moved ? 0 : t.idle_repeats + 1;
    t.repeat_paused = m.screen().virtual_clock() && t.idle_repeats >= idle_repeats_before_pause;
}

// After a pause the repeat goes on at its first tick from now, in step with the ticks before.
void resume_repeat(tracking& t) {
    if (!t.repeat_paused) return;
    t.repeat_paused = false;
    auto now = manager().screen().now();
    auto& due = *t.repeat_due;
    if (due < now) due += (now - due + repeat_interval - 1) / repeat_interval * repeat_interval;
}

void move_thumb(tracking& t, const window& w) {
    int along = along_bar(w, t.bar, t.pointer);
    if (far_from_bar(w, t.bar, t.pointer)) along = t.press_along;
    if (along == t.last_along) return;
    t.last_along = along;
    int length = bar_length(bar_box(w, t.bar), t.bar);
    const auto& state = w.bars[t.bar];
    auto layout = layout_bar(length, state);
    int travel_end = length - 2 * layout.arrow;
    int offset = std::clamp(along - t.grab, layout.arrow, std::max(layout.arrow, travel_end));
    t.value = along == t.press_along ? t.start_value : thumb_value(length, state, offset);
    show_tracking(t.handle, t.bar, t.part, offset);
    send_scroll(t, SB_THUMBTRACK, t.value);
}

void pointer_moved(tracking& t, POINT at) {
    t.pointer = at;
    auto* w = manager().find(t.handle);
    if (!w) return;
    if (is_thumb(t)) return move_thumb(t, *w);
    show_tracking(t.handle, t.bar, part_under(*w, at) == t.part ? t.part : frame_part::nowhere,
                  std::nullopt);
}

void finish(const tracking& t) {
    auto& m = manager();
    if (capture_window() == t.handle) release_capture();
    if (!m.find(t.handle)) return;
    show_tracking(t.handle, t.bar, frame_part::nowhere, std::nullopt);
    if (is_thumb(t)) send_scroll(t, SB_THUMBPOSITION, t.value);
    send_scroll(t, SB_ENDSCROLL);
}

} // namespace

void track_scroll_bar(HWND handle, int bar, POINT at) {
    auto& m = manager();
    auto* w = m.find(handle);
    if (!w || bar_box(*w, bar).empty()) return;
    tracking t;
    t.handle = handle;
    t.bar = bar;
    t.part = part_under(*w, at);
    t.pointer = at;
    if (!part_of_bar(t.part, bar)) return;
    set_capture(handle);
    if (is_thumb(t)) {
        press_thumb(t, *w);
    } else {
        show_tracking(handle, bar, t.part, std::nullopt);
        send_scroll(t, scroll_code(t.part));
        t.repeat_due = m.screen().now() + first_repeat;
    }
    // Mouse input comes to the loop; everything else (the repaint after a scroll, timers, posted
    // messages) goes to the window procedure meanwhile.
    while (m.find(handle) && capture_window() == handle) {
        auto message = next_message(t.repeat_paused ? std::nullopt : t.repeat_due);
        if (!message) {
            repeat(t);
            continue;
        }
        if (quit_ends_loop(*message)) break;
        resume_repeat(t);
        bool mouse = message->hwnd == handle &&
                     (message->message == WM_MOUSEMOVE || message->message == WM_LBUTTONUP);
        if (!mouse) {
            dispatch_elsewhere(*message);
            continue;
        }
        pointer_moved(t, message->pt);
        if (message->message == WM_LBUTTONUP) break;
    }
    finish(t);
}

} // namespace vuro::user
