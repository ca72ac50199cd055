// The thread's message queue: posted messages, the quit flag, input, WM_PAINT and timers, in
// that order; GetMessageA waits on the display when none is there.
#include "user/queue.h"
#include "user/input.h"
#include "user/painting.h"
#include "user/send.h"
#include "user/window_manager.h"

#include <algorithm>

namespace {

using namespace vuro::user;

// Finds the next message a caller's filter accepts, building some only when asked. GetMessageA,
// PeekMessageA and next_message all go through take_message, which tries the sources in turn and
// either takes the message or leaves it for a later call. The queues, timers and quit flag are
// shared state in manager(). TranslateMessage feeds characters back into the posted queue, and
// DispatchMessageA passes a message on to its window or to a timer's procedure.
struct filter {
    HWND window;
    UINT first;
    UINT last;

    bool takes(UINT message) const {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
    bool takes(const MSG& message) const {
        return (!window || message.hwnd == window) && takes(message.message);
    }
};

// The time and pointer are those of this call, so paint and timer messages are stamped when they
// are fetched, not when they became due.
MSG message_now(HWND window, UINT code, WPARAM wparam, LPARAM lparam) {
    auto& m = manager();
    return stamped_message(window, code, wparam, lparam, m.screen().now(), m.pointer);
}

bool take_from(std::deque<MSG>& queue, const filter& f, bool remove, MSG& out) {
    // The first match wins, and messages passed over keep their place and order.
    auto found = std::find_if(queue.begin(), queue.end(), [&](const MSG& m) { return f.takes(m); });
    if (found == queue.end()) return false;
    out = *found;
    if (remove) queue.erase(found);
    return true;
}

bool take_input(const filter& f, bool remove, MSG& out) {
    auto& m = manager();
    // Input set aside by an earlier call is older than what next_input_message gives, so it is
    // searched first.
    if (take_from(m.input_messages, f, remove, out)) return true;
    MSG message;
    while (next_input_message(message)) {
        bool wanted = f.takes(message);
        // Input that the filter rejects is kept for a later call, as is input that was only peeked
        // at. A caller wanting keys alone thus leaves the mouse messages before them in the queue.
        if (!wanted || !remove) m.input_messages.push_back(message);
        if (wanted) {
            out = message;
            return true;
        }
    }
    return false;
}

// There is no remove flag, because nothing is queued: the message is made anew on each call for as
// long as the window has painting pending. The first such window in z_order is served first.
bool take_paint(const filter& f, MSG& out) {
    if (!f.takes(WM_PAINT)) return false;
    auto& m = manager();
    for (HWND h : m.z_order) {
        auto* w = m.find(h);
        if (w && paint_pending(*w) && (!f.window || f.window == h)) {
            out = message_now(h, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

bool take_timer(const filter& f, bool remove, MSG& out) {
    auto& m = manager();
    auto now = m.screen().now();
    for (auto& t : m.timers) {
        if (t.due > now || !f.takes(message_now(t.window, WM_TIMER, 0, 0))) continue;
        out = message_now(t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.procedure));
        // The next time counts from now, so missed intervals do not pile up: a timer of 100 due at
        // 1000 but fetched at 1350 fires once and is next due at 1450. A peek leaves it due.
        if (remove) t.due = now + t.interval;
        return true;
    }
    return false;
}

TIMERPROC registered_timer_procedure(HWND window, UINT_PTR id) {
    for (const auto& t : manager().timers)
        if (t.window == window && t.id == id) return t.procedure;
    return nullptr;
}

bool take_message(const filter& f, bool remove, MSG& out) {
    auto& m = manager();
    if (take_from(m.posted, f, remove, out)) return true;
    // Only the message range is tested, so WM_QUIT also reaches a caller that filters by window.
    // Posted messages that match go out before it.
    if (m.quit_posted && f.takes(WM_QUIT)) {
        out = message_now(nullptr, WM_QUIT, static_cast<WPARAM>(m.quit_code), 0);
        if (remove) m.quit_posted = false;
        return true;
    }
    if (take_input(f, remove, out)) return true;
    // Input may have posted a message (a close request).
    if (take_from(m.posted, f, remove, out)) return true;
    // Timers come last, so they wait while any matching window still needs painting.
    return take_paint(f, out) || take_timer(f, remove, out);
}

std::optional<vuro::display::milliseconds> next_timer_due() {
    std::optional<vuro::display::milliseconds> due;
    for (const auto& t : manager().timers)
        if (!due || t.due < *due) due = t.due;
    return due;
}

// Windows raises shorter timer intervals to this.
constexpr UINT shortest_interval = 10;

} // namespace

namespace vuro::user {

// Takes any message, or gives up at the deadline. Messages are tried before the clock is read, so
// a deadline already past still allows one look.
std::optional<MSG> next_message(std::optional<display::milliseconds> deadline) {
    const filter all{nullptr, 0, 0};
    MSG message;
    for (;;) {
        if (take_message(all, true, message)) return message;
        if (deadline && manager().screen().now() >= *deadline) return std::nullopt;
        auto due = next_timer_due();
        // The wait ends at the earlier of the two times: with a deadline of 500 and a timer at 800
        // it is 500. Without timers it is the deadline.
        if (deadline && (!due || *deadline < *due)) due = deadline;
        wait_for_input(due);
    }
}

void dispatch_elsewhere(const MSG& message) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

// Fetching WM_QUIT cleared the quit flag, so it is raised again with the same code; an inner loop
// then ends without hiding the quit from the outer one.
bool quit_ends_loop(const MSG& message) {
    if (message.message != WM_QUIT) return false;
    PostQuitMessage(static_cast<int>(message.wParam));
    return true;
}

} // namespace vuro::user

extern "C" BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // A null window is allowed and posts a message that belongs to no window; a filter naming a
    // window does not take it.
    if (window && !window_of(window)) return FALSE;
    manager().posted.push_back(message_now(window, message, wparam, lparam));
    return TRUE;
}

extern "C" void WINAPI PostQuitMessage(int exit_code) {
    auto& m = manager();
    m.quit_posted = true;
    m.quit_code = exit_code;
}

extern "C" BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last) {
    // Errors give -1, which is also nonzero, so a caller's loop must tell it apart from an
    // ordinary message.
    if (!message) return -1;
    if (window && !window_of(window)) return -1;
    filter f{window, first, last};
    while (!take_message(f, true, *message)) wait_for_input(next_timer_due());
    return message->message != WM_QUIT;
}

extern "C" BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last,
                                    UINT remove) {
    if (!message) return FALSE;
    return take_message({window, first, last}, remove & PM_REMOVE, *message);
}

extern "C" BOOL WINAPI TranslateMessage(const MSG* message) {
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    WPARAM key = message->wParam;
    WPARAM character = 0;
    // Letter key codes equal the capital letters, so 'A' (65) becomes 'a' (97).
    if (key >= 'A' && key <= 'Z') character = key - 'A' + 'a';
    if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_ESCAPE ||
        key == VK_BACK || key == VK_TAB)
        character = key;
    if (character) {
        UINT code = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        // Posted messages are fetched before input, so the character arrives ahead of the next
        // key. Keys without a character post nothing, yet the call still returns TRUE.
        manager().posted.push_back(message_now(message->hwnd, code, character, message->lParam));
    }
    return TRUE;
}

extern "C" LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (!message) return 0;
    if (message->message == WM_TIMER && message->lParam) {
        // Only the procedure that SetTimer registered for this window and id is called; any other
        // value (a message posted with a made-up address) is dropped, as Win32 does.
        if (auto procedure = registered_timer_procedure(message->hwnd, message->wParam);
            procedure && reinterpret_cast<LPARAM>(procedure) == message->lParam)
            procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    // The window may have been destroyed since the message was fetched; messages without a window
    // end here too.
    if (!window_of(message->hwnd)) return 0;
    LRESULT result = deliver(message->hwnd, message->message, message->wParam, message->lParam,
                             delivery::posted);
    // What a paint handler left of an invalid frame is drawn now.
    if (message->message == WM_PAINT) send_ncpaint(message->hwnd);
    return result;
}

extern "C" UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure) {
    auto& m = manager();
    if (window && !window_of(window)) return 0;
    // Without a window the caller's id is ignored and a fresh one is handed out, which KillTimer
    // then needs.
    if (!window) id = m.next_timer_id++;
    interval = std::max(interval, shortest_interval);
    // Setting a timer again with the same window and id replaces it and restarts its interval.
    std::erase_if(m.timers, [&](const timer& t) { return t.window == window && t.id == id; });
    m.timers.push_back({window, id, interval, procedure, m.screen().now() + interval});
    return window ? (id ? id : 1) : id;
}

extern "C" BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    if (window && !window_of(window)) return FALSE;
    auto& timers = manager().timers;
    auto before = timers.size();
    // Timer messages are built when fetched, so removing the entry is enough to stop new ones. The
    // result is TRUE only if an entry was there.
    std::erase_if(timers, [&](const timer& t) { return t.window == window && t.id == id; });
    return timers.size() != before;
}
