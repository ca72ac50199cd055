// The thread's message queue: posted messages, the quit flag, input, WM_PAINT and timers, in
// that order; GetMessageA waits on the display when none is there.
#include "user/messages/queue.h"
#include "user/messages/input.h"
#include "user/messages/keyboard.h"
#include "user/painting/painting.h"
#include "user/windows/send.h"
#include "user/messages/sleeping.h"
#include "user/windows/window_manager.h"
#include "kernel/layer_lock.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

using namespace vuro::user;

struct timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    TIMERPROC procedure = nullptr;
    vuro::display::milliseconds due = 0;
};

// What the queue holds besides input that is still raw (input.h) and the paint owed by the windows.
struct queue_state {
    std::deque<MSG> posted;
    bool quit_posted = false;
    int quit_code = 0;
    std::deque<MSG> input_messages; // raw input already turned into messages
    std::vector<timer> timers;
    UINT_PTR next_timer_id = 1;
    vuro::display::milliseconds last_look = 0;
};

queue_state& queue() {
    // Never destroyed: exit handlers still run message loops.
    static queue_state& q = *new queue_state;
    return q;
}

// As many posted messages as a Win32 queue holds; a program posting in a loop that never reads
// its queue is refused beyond it rather than taking all memory.
constexpr std::size_t max_posted_messages = 10'000;

// False, with ERROR_NOT_ENOUGH_QUOTA, when the queue is full.
bool post(const MSG& message) {
    auto& posted = queue().posted;
    if (posted.size() >= max_posted_messages) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    posted.push_back(message);
    return true;
}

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

MSG message_now(HWND window, UINT code, WPARAM wparam, LPARAM lparam) {
    return stamped_message(window, code, wparam, lparam, manager().screen().now(),
                           pointer_position());
}

bool take_from(std::deque<MSG>& queue, const filter& f, bool remove, MSG& out) {
    auto found = std::find_if(queue.begin(), queue.end(), [&](const MSG& m) { return f.takes(m); });
    if (found == queue.end()) return false;
    out = *found;
    if (remove) queue.erase(found);
    return true;
}

bool take_input(const filter& f, bool remove, MSG& out) {
    auto& q = queue();
    if (take_from(q.input_messages, f, remove, out)) return true;
    MSG message;
    while (next_input_message(message)) {
        bool wanted = f.takes(message);
        if (!wanted || !remove) q.input_messages.push_back(message);
        if (wanted) {
            out = message;
            return true;
        }
    }
    return false;
}

bool take_paint(const filter& f, MSG& out) {
    if (!f.takes(WM_PAINT)) return false;
    for (auto* w : manager().in_z_order()) {
        if (paint_pending(*w) && (!f.window || f.window == w->handle)) {
            out = message_now(w->handle, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

bool take_timer(const filter& f, bool remove, MSG& out) {
    auto now = manager().screen().now();
    for (auto& t : queue().timers) {
        if (t.due > now || !f.takes(message_now(t.window, WM_TIMER, 0, 0))) continue;
        out = message_now(t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.procedure));
        if (remove) t.due = now + t.interval;
        return true;
    }
    return false;
}

TIMERPROC registered_timer_procedure(HWND window, UINT_PTR id) {
    for (const auto& t : queue().timers)
        if (t.window == window && t.id == id) return t.procedure;
    return nullptr;
}

bool take_message(const filter& f, bool remove, MSG& out) {
    auto& q = queue();
    q.last_look = manager().screen().now();
    if (take_from(q.posted, f, remove, out)) return true;
    if (q.quit_posted && f.takes(WM_QUIT)) {
        out = message_now(nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0);
        if (remove) q.quit_posted = false;
        return true;
    }
    if (take_input(f, remove, out)) return true;
    // Input may have posted a message (a close request).
    if (take_from(q.posted, f, remove, out)) return true;
    MSG due;
    if (!take_paint(f, due) && !take_timer(f, false, due)) return false;
    // Input that has reached the display server, though not the display, comes before painting
    // and timers too: a button let go just after a click is taken first.
    if (catch_up_input()) {
        if (take_input(f, remove, out)) return true;
        if (take_from(q.posted, f, remove, out)) return true;
    }
    return take_paint(f, out) || take_timer(f, remove, out);
}

std::optional<vuro::display::milliseconds> next_timer_due() {
    std::optional<vuro::display::milliseconds> due;
    for (const auto& t : queue().timers)
        if (!due || t.due < *due) due = t.due;
    return due;
}

// Windows raises shorter timer intervals to this.
constexpr UINT shortest_interval = 10;

} // namespace

namespace vuro::user {

std::optional<MSG> next_message(std::optional<display::milliseconds> deadline) {
    const filter all{nullptr, 0, 0};
    MSG message;
    for (;;) {
        if (take_message(all, true, message)) return message;
        if (deadline && manager().screen().now() >= *deadline) return std::nullopt;
        auto due = next_timer_due();
        if (deadline && (!due || *deadline < *due)) due = deadline;
        wait_for_input(due);
    }
}

void dispatch_elsewhere(const MSG& message) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

bool quit_ends_loop(const MSG& message) {
    if (message.message != WM_QUIT) return false;
    PostQuitMessage(static_cast<int>(message.wParam));
    return true;
}

display::milliseconds last_queue_look() {
    return queue().last_look;
}

void forget_queued(HWND window) {
    auto& q = queue();
    std::erase_if(q.timers, [&](const timer& t) { return t.window == window; });
    std::erase_if(q.posted, [&](const MSG& m) { return m.hwnd == window; });
    std::erase_if(q.input_messages, [&](const MSG& m) { return m.hwnd == window; });
}

} // namespace vuro::user

extern "C" BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const vuro::layer_lock::guard in_call;
    if (window && !window_of(window)) return FALSE;
    return post(message_now(window, message, wparam, lparam));
}

extern "C" void WINAPI PostQuitMessage(int exit_code) {
    const vuro::layer_lock::guard in_call;
    auto& q = queue();
    q.quit_posted = true;
    q.quit_code = exit_code;
}

extern "C" BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last) {
    const vuro::layer_lock::guard in_call;
    if (!message) return -1;
    if (window && !window_of(window)) return -1;
    filter f{window, first, last};
    while (!take_message(f, true, *message)) wait_for_input(next_timer_due());
    return message->message != WM_QUIT;
}

extern "C" BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last,
                                    UINT remove) {
    const vuro::layer_lock::guard in_call;
    if (!message) return FALSE;
    if (take_message({window, first, last}, remove & PM_REMOVE, *message)) return TRUE;
    // A loop that only peeks lets time pass now and then on a virtual clock
    // (user/messages/sleeping.h).
    polled();
    return FALSE;
}

// Nonzero for every key message, whether it gives a character or not.
extern "C" BOOL WINAPI TranslateMessage(const MSG* message) {
    const vuro::layer_lock::guard in_call;
    if (!message) return FALSE;
    if (message->message == WM_KEYUP || message->message == WM_SYSKEYUP) return TRUE;
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return FALSE;
    WPARAM character = message->wParam < 256 ? character_of(static_cast<int>(message->wParam)) : 0;
    if (character) {
        UINT code = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        post(message_now(message->hwnd, code, character, message->lParam));
    }
    return TRUE;
}

extern "C" LRESULT WINAPI DispatchMessageA(const MSG* message) {
    const vuro::layer_lock::guard in_call;
    if (!message) return 0;
    if (message->message == WM_TIMER && message->lParam) {
        // Only the procedure that SetTimer registered for this window and id is called; any other
        // value (a message posted with a made-up address) is dropped, as Win32 does.
        if (auto procedure = registered_timer_procedure(message->hwnd, message->wParam);
            procedure && reinterpret_cast<LPARAM>(procedure) == message->lParam)
            procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    if (!window_of(message->hwnd)) return 0;
    LRESULT result = deliver(message->hwnd, message->message, message->wParam, message->lParam,
                             delivery::posted);
    // What a paint handler left of an invalid frame is drawn now.
    if (message->message == WM_PAINT) send_ncpaint(message->hwnd);
    return result;
}

extern "C" UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure) {
    const vuro::layer_lock::guard in_call;
    auto& q = queue();
    if (window && !window_of(window)) return 0;
    if (!window) id = q.next_timer_id++;
    interval = std::max(interval, shortest_interval);
    std::erase_if(q.timers, [&](const timer& t) { return t.window == window && t.id == id; });
    q.timers.push_back({window, id, interval, procedure, manager().screen().now() + interval});
    return window ? (id ? id : 1) : id;
}

extern "C" BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    const vuro::layer_lock::guard in_call;
    if (window && !window_of(window)) return FALSE;
    auto& timers = queue().timers;
    auto before = timers.size();
    std::erase_if(timers, [&](const timer& t) { return t.window == window && t.id == id; });
    return timers.size() != before;
}
